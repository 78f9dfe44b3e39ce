/*
 * Lays out one button per control class from left to right and keeps which one is armed as an
 * index into tools_, -1 for none. Load fixes the button rectangles, which Draw and Press then
 * share, so what is seen and what is hit agree. Armed hands out the id for placing a control.
 */
#include "host/window/designer_toolbox.h"

#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"
#include "host/elements/geometry.h"
#include "host/render/png_codec.h"
#include "host/window/designer_parts.h"

namespace host::designer {

void Toolbox::Load(Runtime& runtime) {
  tools_.clear();
  // The index would point at another tool, or past the end, once the list is rebuilt.
  armed_ = -1;
  int x = 4;
  for (const ClassEntry& entry : runtime.Classes().File().Classes()) {
    if (!entry.control) continue;
    Tool tool;
    tool.prog_id = entry.prog_id;
    try {
      const std::vector<uint8_t> bytes = runtime.Classes().ToolboxBitmapOf(entry.prog_id);
      if (!bytes.empty()) tool.bitmap = DecodeImage(bytes);
    } catch (const RuntimeError&) {
      // A class whose library will not give its bitmap still gets a button.
    }
    // The text starts 24 pixels in, so 28 leaves 4 after it: a 60 pixel id makes a button 88 wide,
    // and the next one starts 92 further on.
    tool.button = PixelRect{x, 3, 28 + UiTextWidth(entry.prog_id), kToolboxHeight - 6};
    x += tool.button.width + 4;
    tools_.push_back(std::move(tool));
  }
}

void Toolbox::Draw(Canvas& frame, bool running) const {
  const PixelRect strip{0, 0, frame.width(), kToolboxHeight};
  frame.FillRect(strip.x, strip.y, strip.width, strip.height, kToolboxBack);
  if (running) {
    DrawUiText(frame, "Running the form as saved: F5 returns to the designer", 8, 7, kInk, strip);
    return;
  }
  for (size_t i = 0; i < tools_.size(); ++i) {
    const Tool& tool = tools_[i];
    const PixelRect& b = tool.button;
    frame.FillRect(b.x, b.y, b.width, b.height,
                   static_cast<int>(i) == armed_ ? kArmedTool : kPanelBack);
    if (tool.bitmap) {
      frame.SetClip(b);
      // Centred in the button's 24 pixels of height: a bitmap 16 high starts 4 down, and a taller
      // one is cut by the clip.
      frame.DrawPicture(*tool.bitmap, b.x + 5, b.y + (b.height - tool.bitmap->PixelHeight()) / 2);
      frame.ResetClip();
    }
    DrawUiText(frame, tool.prog_id, b.x + 24, b.y + 4, kInk, b);
  }
}

void Toolbox::Press(int x, int y) {
  for (size_t i = 0; i < tools_.size(); ++i) {
    if (Contains(tools_[i].button, x, y)) {
      // A press that hits no button never gets here, so the armed tool stays armed.
      armed_ = armed_ == static_cast<int>(i) ? -1 : static_cast<int>(i);
    }
  }
}

const std::string* Toolbox::Armed() const {
  // The pointer goes into tools_, so it must not be kept across a Load.
  return armed_ >= 0 ? &tools_[armed_].prog_id : nullptr;
}

}  // namespace host::designer
