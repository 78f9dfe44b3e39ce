/*
 * Draws the designer's selection frame with its handles and the run-time focus mark, and finds
 * which handle lies under a point. One table places the handles, and both drawing and hit testing
 * get their squares from HandleRect, so what is seen is what can be grabbed. Everything is worked
 * out from the control's rectangle on each call, with no state kept between calls.
 */
#include "host/view/overlays.h"

#include "host/elements/geometry.h"

namespace host {
namespace {

constexpr uint32_t kFrameColour = 0x3060C0;
constexpr uint32_t kHandleColour = 0x202020;
constexpr uint32_t kHandleFill = 0xFFFFFF;
constexpr uint32_t kFocusMarkColour = 0x000000;

// Each handle with where it sits on the frame: 0 the left (or top) edge, 1 the middle, 2 the right
// (or bottom) edge.
struct HandlePlace {
  Handle handle;
  int column;
  int row;
};
// The order counts: on a small control the squares overlap, and HandleAt returns the first one
// listed here that holds the point.
constexpr HandlePlace kHandles[] = {
    {Handle::TopLeft, 0, 0},    {Handle::Top, 1, 0},         {Handle::TopRight, 2, 0},
    {Handle::Right, 2, 1},      {Handle::BottomRight, 2, 2}, {Handle::Bottom, 1, 2},
    {Handle::BottomLeft, 0, 2}, {Handle::Left, 0, 1},
};

// 0, 1 or 2 of the way from `low` to `high`, as above.
int Along(int low, int high, int place) {
  return place == 0 ? low : place == 2 ? high : (low + high) / 2;
}

}  // namespace

PixelRect HandleRect(const PixelRect& control, Handle handle) {
  // The fallback for a handle the table does not list is the first entry, the top left.
  const HandlePlace* place = &kHandles[0];
  for (const HandlePlace& candidate : kHandles) {
    if (candidate.handle == handle) place = &candidate;
  }
  // The frame's lines run one pixel outside the control. With x 10 and width 20 the control covers
  // 10 to 29, so the handles centre on 9, 19 (39 / 2, rounded down) and 30.
  const int x = Along(control.x - 1, control.x + control.width, place->column);
  const int y = Along(control.y - 1, control.y + control.height, place->row);
  // Half of 7 is 3 in whole numbers, so a square centred on 9 covers 6 to 12, three pixels to
  // either side.
  return PixelRect{x - kHandlePixels / 2, y - kHandlePixels / 2, kHandlePixels, kHandlePixels};
}

std::optional<Handle> HandleAt(const PixelRect& control, int x, int y) {
  for (const HandlePlace& place : kHandles) {
    if (Contains(HandleRect(control, place.handle), x, y)) return place.handle;
  }
  return std::nullopt;
}

void DrawSelection(Canvas& canvas, const PixelRect& control) {
  // Two pixels larger each way: x 10 and width 20 give a frame from 9 to 30, 22 wide.
  const PixelRect frame{control.x - 1, control.y - 1, control.width + 2, control.height + 2};
  canvas.FillRect(frame.x, frame.y, frame.width, 1, kFrameColour);
  canvas.FillRect(frame.x, frame.y + frame.height - 1, frame.width, 1, kFrameColour);
  canvas.FillRect(frame.x, frame.y, 1, frame.height, kFrameColour);
  canvas.FillRect(frame.x + frame.width - 1, frame.y, 1, frame.height, kFrameColour);
  // Drawn after the frame, so the squares cover its lines.
  for (const HandlePlace& place : kHandles) {
    const PixelRect square = HandleRect(control, place.handle);
    canvas.FillRect(square.x, square.y, square.width, square.height, kHandleColour);
    // Filling one pixel in on every side leaves the darker square showing as an outline round a 5
    // by 5 centre.
    canvas.FillRect(square.x + 1, square.y + 1, square.width - 2, square.height - 2, kHandleFill);
  }
}

void DrawFocusMark(Canvas& canvas, const PixelRect& control) {
  const int left = control.x - 1;
  const int top = control.y - 1;
  const int right = control.x + control.width;
  const int bottom = control.y + control.height;
  // Both ends are included, but a step of 2 can miss the far one: from 9 to 30 the last dot is at
  // 29, and the corner at 30 comes from the vertical loop, which starts at the top.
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
