#pragma once
// What the pieces of the designer window share: its layout, its colours, the small text it draws
// with, and the status line that says what happened last.

#include <cstdint>
#include <string>

#include "host/automation/runtime_error.h"
#include "host/render/canvas.h"

namespace host::designer {

inline constexpr int kToolboxHeight = 30;
inline constexpr int kPanelWidth = 320;
inline constexpr int kRowHeight = 18;
inline constexpr int kNameColumn = 130;

inline constexpr uint32_t kChrome = 0xD8D4CC;
inline constexpr uint32_t kToolboxBack = 0xE8E4DC;
inline constexpr uint32_t kArmedTool = 0xB0C4E8;
inline constexpr uint32_t kPanelBack = 0xFFFFFF;
inline constexpr uint32_t kEditBack = 0xFFF4C0;
inline constexpr uint32_t kInk = 0x202020;
inline constexpr uint32_t kQuietInk = 0x606060;
inline constexpr uint32_t kErrorInk = 0xC02020;

// Text in the window's own font, kept within `clip`.
void DrawUiText(Canvas& canvas, const std::string& text, int x, int y, uint32_t colour,
                const PixelRect& clip);
int UiTextWidth(const std::string& text);

// What happened last, shown at the foot of the property panel.
struct Status {
  std::string text;
  bool is_error = false;

  void Say(std::string said);
  void Fail(const RuntimeError& error);
};

}  // namespace host::designer
