/*
 * Turns element places from host units into whole pixels, and pixels back into pointer positions.
 * A place goes through twips to rounded pixels, is clamped to a fixed range, and then gives up its
 * border to leave the inner area. Pointer positions count from that inner corner, so PointerOn can
 * test what PointerPointOf produced. Nothing is stored: each call reads the element, its parent's
 * scale and the services afresh.
 */
#include "host/elements/geometry.h"

#include <algorithm>
#include <cmath>

#include "host/automation/rounding.h"
#include "host/elements/element.h"

namespace host {
namespace {

// Edges are held this far from the origin: far past any canvas, and sums of them stay in range.
constexpr int64_t kFarPixels = int64_t{1} << 28;

PixelScale ScaleOf(const ElementHost& host) {
  const ElementServices& services = host.Services();
  return {host.TwipsPerUnitX(), host.TwipsPerUnitY(), services.TwipsPerPixelX(),
          services.TwipsPerPixelY()};
}

// The pixel a pointer position falls in. A position made from a whole pixel may come back a hair
// short of it through the float arithmetic; it still counts as that pixel.
double PixelOfPosition(float position, float twips_per_unit, float twips_per_pixel) {
  // At 15 twips a pixel and 1 twip a unit, 44.99999 divides to just under 3 and the margin lifts
  // it to pixel 3, while 44.9 stays in pixel 2.
  return std::floor(static_cast<double>(position) * twips_per_unit / twips_per_pixel + 1e-6);
}

}  // namespace

int BorderPixels(int16_t border_style) {
  return border_style == 0 ? 0 : kBorderPixels;
}

float BorderTwips(int16_t border_style, float twips_per_pixel) {
  return static_cast<float>(BorderPixels(border_style)) * twips_per_pixel;
}

float InnerTwips(float outer_twips, int16_t border_style, float twips_per_pixel) {
  const float inner = outer_twips - 2 * BorderTwips(border_style, twips_per_pixel);
  // At 15 twips a pixel the border takes 60 in all: 100 leaves 40, and 50 leaves 0. NaN fails the
  // comparison and gives 0 too.
  return inner > 0 ? inner : 0;
}

int64_t PixelsOfTwips(double twips, double twips_per_pixel) {
  const double pixels = RoundHalfEven(twips / twips_per_pixel);
  if (std::isnan(pixels)) return 0;
  // Clamped before the cast, because converting a double outside the int64_t range is undefined.
  // Clamping would let NaN through, hence the test above.
  return static_cast<int64_t>(std::clamp(pixels, -1e15, 1e15));
}

int PixelEdge(int64_t pixels) {
  return static_cast<int>(std::clamp(pixels, -kFarPixels, kFarPixels));
}

PixelRect ElementRect(const UnitRect& place, const PixelScale& scale, int origin_x, int origin_y) {
  const int64_t left =
      origin_x + PixelsOfTwips(place.left * scale.twips_per_unit_x, scale.twips_per_pixel_x);
  const int64_t top =
      origin_y + PixelsOfTwips(place.top * scale.twips_per_unit_y, scale.twips_per_pixel_y);
  const int64_t width =
      PixelsOfTwips(place.width * scale.twips_per_unit_x, scale.twips_per_pixel_x);
  const int64_t height =
      PixelsOfTwips(place.height * scale.twips_per_unit_y, scale.twips_per_pixel_y);
  // Each term is at most about 1e15 in size, so the 64-bit sums cannot overflow. The size is taken
  // between clamped edges, which keeps x + width in int range, and a negative extent becomes 0.
  const int x = PixelEdge(left);
  const int y = PixelEdge(top);
  return PixelRect{x, y, std::max(0, PixelEdge(left + width) - x),
                   std::max(0, PixelEdge(top + height) - y)};
}

PixelRect InnerRect(const PixelRect& rect, int16_t border_style) {
  const int border = BorderPixels(border_style);
  // May come out negative: a width of 3 inside a border of 2 gives -1, and Contains then finds no
  // pixel in it.
  return PixelRect{rect.x + border, rect.y + border, rect.width - 2 * border,
                   rect.height - 2 * border};
}

// The right and bottom edges are outside: x 10 with width 5 holds 10 to 14.
bool Contains(const PixelRect& rect, int x, int y) {
  return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

PixelRect ElementRect(const Element& element, int origin_x, int origin_y) {
  const UnitRect place{element.Left(), element.Top(), element.Width(), element.Height()};
  return ElementRect(place, ScaleOf(element.Parent()), origin_x, origin_y);
}

PixelRect InnerRect(const Element& element, const PixelRect& rect) {
  return InnerRect(rect, element.BorderStyle());
}

PointerPoint PointerPointOf(const Element& element, const PixelRect& rect, int x, int y) {
  const ElementServices& services = element.Parent().Services();
  const PixelRect inner = InnerRect(element, rect);
  // Three pixels right of the inner corner at 15 twips a pixel is 45 in twips; left of the corner
  // is negative.
  return {(x - inner.x) * services.TwipsPerPixelX() / element.PointerTwipsPerUnitX(),
          (y - inner.y) * services.TwipsPerPixelY() / element.PointerTwipsPerUnitY()};
}

bool PointerOn(const Element& element, float x, float y) {
  const ElementServices& services = element.Parent().Services();
  // Only the size of this rectangle is used, so any origin near zero would serve.
  const PixelRect inner = InnerRect(element, ElementRect(element, 0, 0));
  // Counted from the corner inside the border.
  const double column =
      PixelOfPosition(x, element.PointerTwipsPerUnitX(), services.TwipsPerPixelX());
  const double row = PixelOfPosition(y, element.PointerTwipsPerUnitY(), services.TwipsPerPixelY());
  if (!(column >= 0 && row >= 0)) return false;  // NaN too
  return column < inner.width && row < inner.height;
}

}  // namespace host
