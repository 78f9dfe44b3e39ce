#pragma once
// The designer's toolbox: a strip of buttons, one a registered control class, each with the
// class's toolbox bitmap and programmatic id. A press arms a tool for placing on the form.

#include <optional>
#include <string>
#include <vector>

#include "host/render/canvas.h"
#include "host/render/pixel_image.h"

namespace host {
class Runtime;
}

namespace host::designer {

class Toolbox {
 public:
  // A button for every control class the runtime has registered.
  void Load(Runtime& runtime);
  // The strip along the top of the window; while the form runs, a line saying how to come back.
  void Draw(Canvas& frame, bool running) const;
  // Arms the tool under (x, y) of the strip, or disarms it when it was armed already.
  void Press(int x, int y);
  // The programmatic id of the armed tool, or null.
  const std::string* Armed() const;
  void Disarm() { armed_ = -1; }

 private:
  struct Tool {
    std::string prog_id;
    std::optional<PixelImage> bitmap;
    PixelRect button;
  };

  std::vector<Tool> tools_;
  int armed_ = -1;
};

}  // namespace host::designer
