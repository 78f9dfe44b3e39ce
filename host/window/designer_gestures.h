#pragma once
// What the pointer and the arrows do on the form in the designer: a drag with a tool armed places
// a control of its class, a drag on a handle of the selection resizes it, a drag on a control
// selects and moves it, a press elsewhere clears the selection; arrows nudge the selection by a
// pixel and Shift+arrows resize it. Positions are pixels of the form.

#include <SDL2/SDL.h>

#include <string>

#include "host/form/form_designer.h"
#include "host/window/designer_parts.h"

namespace host {
class Form;
class Runtime;
}  // namespace host

namespace host::designer {

class CanvasGestures {
 public:
  CanvasGestures(Runtime& runtime, Form& form, FormDesigner& designer)
      : runtime_(runtime), form_(form), designer_(designer) {}

  // A left press; `armed` when a tool of the toolbox is armed.
  void Press(int x, int y, bool armed);
  void Motion(int x, int y);
  // Ends the drag. A placing one places a control of `armed` (the programmatic id of the tool
  // still armed, or null), saying so in `status`, and gives true: the tool is used up.
  bool Release(int x, int y, const std::string* armed, Status& status);
  bool Dragging() const { return drag_ != Drag::None; }
  // Arrows move the selection by a pixel, with Shift they resize it; false for other keys.
  bool Nudge(const SDL_Keysym& key);

 private:
  enum class Drag { None, Place, Move, Resize };

  // The front-most control under a pixel of the form.
  ControlSite* ControlAt(int x, int y) const;

  Runtime& runtime_;
  Form& form_;
  FormDesigner& designer_;

  Drag drag_ = Drag::None;
  int drag_x_ = 0;
  int drag_y_ = 0;
  DesignExtent drag_from_{};
  Handle drag_handle_ = Handle::BottomRight;
};

}  // namespace host::designer
