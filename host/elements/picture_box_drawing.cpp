// PictureBox's drawing methods: Cls, Line and Print on the box's persistent image.

#include <algorithm>
#include <cmath>

#include "host/automation/rounding.h"
#include "host/elements/font_style.h"
#include "host/elements/picture_box.h"
#include "host/render/colours.h"
#include "host/render/text_metrics.h"

namespace host {
namespace {

// Pixel coordinates are held within this of the origin: far past any canvas, and the line
// arithmetic stays exact.
constexpr double kFarPixels = 1 << 30;

// A length in `twips_per_unit` units as whole pixels, half to even.
int ToPixels(double units, double twips_per_unit, double twips_per_pixel) {
  const double pixels = RoundHalfEven(units * twips_per_unit / twips_per_pixel);
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::clamp(pixels, -kFarPixels, kFarPixels));
}

}  // namespace

Canvas& PictureBox::DrawingSurface() {
  const ElementServices& services = Services();
  int width = std::clamp(ToPixels(ScaleWidth(), TwipsPerUnitX(), services.TwipsPerPixelX()), 0,
                         Canvas::kMaxSide);
  int height = std::clamp(ToPixels(ScaleHeight(), TwipsPerUnitY(), services.TwipsPerPixelY()), 0,
                          Canvas::kMaxSide);
  if (width > 0) height = static_cast<int>(std::min<int64_t>(height, Canvas::kMaxPixels / width));
  if (drawing_ && drawing_->width() == width && drawing_->height() == height) {
    if (cleared_) {
      // Background and picture again, in the image already there.
      drawing_->ResetClip();
      drawing_->FillRect(0, 0, width, height, ResolveColour(back_color_));
      if (picture_) drawing_->DrawPicture(*picture_, 0, 0);
      cleared_ = false;
    }
    return *drawing_;
  }

  Canvas fresh(width, height, ResolveColour(back_color_));
  if (picture_) fresh.DrawPicture(*picture_, 0, 0);
  // After a resize, what was drawn stays where it was.
  if (drawing_ && !cleared_) fresh.Blit(*drawing_, 0, 0);
  drawing_ = std::move(fresh);
  cleared_ = false;
  return *drawing_;
}

void PictureBox::Cls() {
  cleared_ = true;
  current_x_ = 0;
  current_y_ = 0;
}

void PictureBox::Line(float x0, float y0, float x1, float y1, int32_t ole_colour) {
  const ElementServices& services = Services();
  const float tx = TwipsPerUnitX();
  const float ty = TwipsPerUnitY();
  const float px = services.TwipsPerPixelX();
  const float py = services.TwipsPerPixelY();
  DrawingSurface().DrawLine(ToPixels(x0, tx, px), ToPixels(y0, ty, py), ToPixels(x1, tx, px),
                            ToPixels(y1, ty, py), ResolveColour(ole_colour));
  current_x_ = x1;
  current_y_ = y1;
}

void PictureBox::Print(std::u16string_view text) {
  const ElementServices& services = Services();
  const float twips_per_pixel = services.TwipsPerPixelY();
  const double pixels_per_inch = 1440.0 / twips_per_pixel;
  const FontStyle& font = StyleOf(font_);
  DrawingSurface().DrawText(font, text,
                            ToPixels(current_x_, TwipsPerUnitX(), services.TwipsPerPixelX()),
                            ToPixels(current_y_, TwipsPerUnitY(), twips_per_pixel),
                            ResolveColour(fore_color_), pixels_per_inch);
  const double line_pixels = TextHeightPixels(font, text, pixels_per_inch);
  current_x_ = 0;
  current_y_ += static_cast<float>(line_pixels * twips_per_pixel / TwipsPerUnitY());
}

}  // namespace host
