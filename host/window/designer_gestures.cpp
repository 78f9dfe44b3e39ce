/*
 * Turns left-button drags and arrow keys, given in form pixels, into calls on the FormDesigner,
 * which takes twips. Press picks the kind of drag from what lies under the pointer and keeps the
 * press point and, for a move or resize, the starting extent. Motion applies the offset from that
 * point to that extent, and Release ends the drag and places a new control if a tool was armed.
 */
#include "host/window/designer_gestures.h"

#include <algorithm>
#include <cstdlib>

#include "host/container/control_site.h"
#include "host/container/runtime.h"
#include "host/elements/geometry.h"
#include "host/form/form.h"
#include "host/view/overlays.h"
#include "host/view/placement.h"

namespace host::designer {
namespace {

// A drag shorter than this places a control at its design size.
constexpr int kLeastDragPixels = 4;

}  // namespace

// Goes from last to first, the last control being the front-most, so where two overlap the upper
// one is hit.
ControlSite* CanvasGestures::ControlAt(int x, int y) const {
  const auto& sites = form_.Controls();
  for (auto it = sites.rbegin(); it != sites.rend(); ++it) {
    if (Contains(ControlRect(**it, form_.Services()), x, y)) return it->get();
  }
  return nullptr;
}

void CanvasGestures::Press(int x, int y, bool armed) {
  drag_x_ = x;
  drag_y_ = y;
  if (armed) {
    drag_ = Drag::Place;
    return;
  }
  // The selection's handles are tried before the controls, so a handle lying over a neighbour
  // still resizes.
  if (ControlSite* selected = designer_.Selection()) {
    if (auto handle = HandleAt(ControlRect(*selected, form_.Services()), x, y)) {
      drag_ = Drag::Resize;
      drag_handle_ = *handle;
      drag_from_ = designer_.SelectionExtent();
      designer_.BeginGesture();
      return;
    }
  }
  if (ControlSite* site = ControlAt(x, y)) {
    // Selecting comes first, since the extent saved next is that of the selection.
    designer_.Select(site->Name());
    drag_ = Drag::Move;
    drag_from_ = designer_.SelectionExtent();
    designer_.BeginGesture();
  } else {
    designer_.ClearSelection();
  }
}

void CanvasGestures::Motion(int x, int y) {
  // Offsets count from the press, not the last motion, so repeated calls do not add up: at 15
  // twips a pixel, 10 pixels give 150.
  const float dx = static_cast<float>(x - drag_x_) * runtime_.TwipsPerPixelX();
  const float dy = static_cast<float>(y - drag_y_) * runtime_.TwipsPerPixelY();
  if (drag_ == Drag::Move) designer_.MoveFrom(drag_from_, dx, dy);
  if (drag_ == Drag::Resize) designer_.ResizeFrom(drag_from_, drag_handle_, dx, dy);
}

bool CanvasGestures::Release(int x, int y, const std::string* armed, Status& status) {
  const Drag drag = drag_;
  drag_ = Drag::None;
  designer_.EndGesture();
  if (drag != Drag::Place || armed == nullptr) return false;
  const float tx = runtime_.TwipsPerPixelX();
  const float ty = runtime_.TwipsPerPixelY();
  const int left = std::min(x, drag_x_);
  const int top = std::min(y, drag_y_);
  const int width = std::abs(x - drag_x_);
  const int height = std::abs(y - drag_y_);
  // Both sides must reach 4 pixels: a drag from (50, 40) to (20, 38) is 30 by 2, so the control
  // goes at (20, 38) with 0 by 0 passed for its size.
  const bool sized = width >= kLeastDragPixels && height >= kLeastDragPixels;
  try {
    designer_.Place(*armed, left * tx, top * ty, sized ? width * tx : 0, sized ? height * ty : 0);
    status.Say(designer_.Selection()->Name() + " placed");
  } catch (const RuntimeError& error) {
    status.Fail(error);
  }
  return true;
}

bool CanvasGestures::Nudge(const SDL_Keysym& key) {
  float dx = 0;
  float dy = 0;
  if (key.sym == SDLK_LEFT) dx = -runtime_.TwipsPerPixelX();
  if (key.sym == SDLK_RIGHT) dx = runtime_.TwipsPerPixelX();
  if (key.sym == SDLK_UP) dy = -runtime_.TwipsPerPixelY();
  if (key.sym == SDLK_DOWN) dy = runtime_.TwipsPerPixelY();
  if (dx == 0 && dy == 0) return false;
  if ((key.mod & KMOD_SHIFT) != 0) {
    designer_.ResizeBy(Handle::BottomRight, dx, dy);
  } else {
    designer_.MoveBy(dx, dy);
  }
  return true;
}

}  // namespace host::designer
