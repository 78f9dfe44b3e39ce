#pragma once
// The designer's property panel: a row for each property of the selected control, from its type
// information, one of them edited in place; under them the description of the one edited and
// the status line.

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "host/form/form_designer.h"
#include "host/render/canvas.h"
#include "host/window/designer_parts.h"

namespace host {
class FormEngine;
}

namespace host::designer {

class PropertyPanel {
 public:
  // Reads the rows again from the selected control; none without a selection. An error reading
  // them goes by the engine's policy for handler errors.
  void Refresh(const FormDesigner& designer, const FormEngine& engine);
  // The panel in `area` of the window; while the form runs, only its background.
  void Draw(Canvas& frame, const PixelRect& area, const ControlSite* selected, const Status& status,
            bool running) const;

  // A press at height `y` of the window starts editing the row there.
  void Press(int y, Status& status);
  bool Editing() const { return editing_ >= 0; }
  void StopEditing() { editing_ = -1; }
  // Text typed into the row edited.
  void Type(const char* utf8) { edit_text_ += utf8; }
  // Escape leaves the row, Backspace takes off a character, Enter sets the property.
  void EditKey(const SDL_Keysym& key, FormDesigner& designer, const FormEngine& engine,
               Status& status);

 private:
  void StartEditing(int row, Status& status);

  std::vector<PropertyRow> rows_;
  int editing_ = -1;
  std::string edit_text_;
};

}  // namespace host::designer
