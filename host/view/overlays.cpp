#include "host/view/overlays.h"

#include "host/elements/geometry.h"

namespace host {
namespace {

constexpr uint32_t kFrameColour = 0x3060C0;
constexpr uint32_t kHandleColour = 0x202020;
constexpr uint32_t kHandleFill = 0xFFFFFF;
constexpr uint32_t kFocusMarkColour = 0x000000;

constexpr Handle kHandles[] = {Handle::TopLeft,    Handle::Top,         Handle::TopRight,
                               Handle::Right,      Handle::BottomRight, Handle::Bottom,
                               Handle::BottomLeft, Handle::Left};

}  // namespace

PixelRect HandleRect(const PixelRect& control, Handle handle) {
  const int left = control.x - 1;
  const int top = control.y - 1;
  const int right = control.x + control.width;
  const int bottom = control.y + control.height;
  const int middle_x = (left + right) / 2;
  const int middle_y = (top + bottom) / 2;
  int x = middle_x;
  int y = middle_y;
  switch (handle) {
    case Handle::TopLeft:
      x = left, y = top;
      break;
    case Handle::Top:
      y = top;
      break;
    case Handle::TopRight:
      x = right, y = top;
      break;
    case Handle::Right:
      x = right;
      break;
    case Handle::BottomRight:
      x = right, y = bottom;
      break;
    case Handle::Bottom:
      y = bottom;
      break;
    case Handle::BottomLeft:
      x = left, y = bottom;
      break;
    case Handle::Left:
      x = left;
      break;
  }
  return PixelRect{x - kHandlePixels / 2, y - kHandlePixels / 2, kHandlePixels, kHandlePixels};
}

std::optional<Handle> HandleAt(const PixelRect& control, int x, int y) {
  for (Handle handle : kHandles) {
    if (Contains(HandleRect(control, handle), x, y)) return handle;
  }
  return std::nullopt;
}

void DrawSelection(Canvas& canvas, const PixelRect& control) {
  const PixelRect frame{control.x - 1, control.y - 1, control.width + 2, control.height + 2};
  canvas.FillRect(frame.x, frame.y, frame.width, 1, kFrameColour);
  canvas.FillRect(frame.x, frame.y + frame.height - 1, frame.width, 1, kFrameColour);
  canvas.FillRect(frame.x, frame.y, 1, frame.height, kFrameColour);
  canvas.FillRect(frame.x + frame.width - 1, frame.y, 1, frame.height, kFrameColour);
  for (Handle handle : kHandles) {
    const PixelRect square = HandleRect(control, handle);
    canvas.FillRect(square.x, square.y, square.width, square.height, kHandleColour);
    canvas.FillRect(square.x + 1, square.y + 1, square.width - 2, square.height - 2, kHandleFill);
  }
}

void DrawFocusMark(Canvas& canvas, const PixelRect& control) {
  const int left = control.x - 1;
  const int top = control.y - 1;
  const int right = control.x + control.width;
  const int bottom = control.y + control.height;
  for (int x = left; x <= right; x += 2) {
    canvas.SetPixel(x, top, kFocusMarkColour);
    canvas.SetPixel(x, bottom, kFocusMarkColour);
  }
  for (int y = top; y <= bottom; y += 2) {
    canvas.SetPixel(left, y, kFocusMarkColour);
    canvas.SetPixel(right, y, kFocusMarkColour);
  }
}

}  // namespace host
