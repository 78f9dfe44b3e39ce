// PictureBox's drawing methods: Cls, Line and Print on the box's persistent image, and painting
// that image.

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

// Past this many operations the drawing is turned into pixels, so that painting a box drawn on
// again and again without Cls stays cheap.
constexpr size_t kMaxRecorded = 256;

// A length in `twips_per_unit` units as whole pixels, half to even. In a pixel scale the units are
// the pixels: the product of two floats is exact in a double, so dividing it again gives the
// units back exactly, and the division is skipped.
int ToPixels(float units, float twips_per_unit, float twips_per_pixel) {
  const double exact = twips_per_unit == twips_per_pixel
                           ? static_cast<double>(units)
                           : static_cast<double>(units) * twips_per_unit / twips_per_pixel;
  const double pixels = RoundHalfEven(exact);
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::clamp(pixels, -kFarPixels, kFarPixels));
}

}  // namespace

std::pair<int, int> PictureBox::DrawingSize() {
  const ElementServices& services = Services();
  const SizeInputs inputs{Width(),
                          Height(),
                          Parent().TwipsPerUnitX(),
                          Parent().TwipsPerUnitY(),
                          services.TwipsPerPixelX(),
                          services.TwipsPerPixelY(),
                          border_style_,
                          scale_mode_};
  if (inputs == size_inputs_) return {size_width_, size_height_};
  int width = std::clamp(ToPixels(ScaleWidth(), TwipsPerUnitX(), services.TwipsPerPixelX()), 0,
                         Canvas::kMaxSide);
  int height = std::clamp(ToPixels(ScaleHeight(), TwipsPerUnitY(), services.TwipsPerPixelY()), 0,
                          Canvas::kMaxSide);
  if (width > 0) height = static_cast<int>(std::min<int64_t>(height, Canvas::kMaxPixels / width));
  size_inputs_ = inputs;
  size_width_ = width;
  size_height_ = height;
  return {width, height};
}

void PictureBox::PrepareDrawing() {
  const auto [width, height] = DrawingSize();
  Changed();
  if (!has_drawing_) {
    // A fresh image: the background colour and the picture as they are now.
    flattened_.reset();
    recording_.Clear();
    drawing_back_ = ResolveColour(back_color_);
    drawing_picture_ = picture_;
    drawing_width_ = width;
    drawing_height_ = height;
    has_drawing_ = true;
  } else if (width != drawing_width_ || height != drawing_height_ ||
             recording_.Count() >= kMaxRecorded) {
    FlattenDrawing(width, height);
  }
}

void PictureBox::FlattenDrawing(int width, int height) {
  // After a resize, what was drawn stays where it was, over the background and picture of now.
  Canvas image(width, height, ResolveColour(back_color_));
  if (picture_) image.DrawPicture(*picture_, 0, 0);
  PaintDrawing(image, 0, 0);
  flattened_ = std::move(image);
  recording_.Clear();
  drawing_width_ = width;
  drawing_height_ = height;
}

void PictureBox::PaintDrawing(Canvas& canvas, int x, int y) const {
  if (!has_drawing_) return;
  const PixelRect outer = canvas.Clip();
  canvas.SetClip(Intersect(outer, PixelRect{x, y, drawing_width_, drawing_height_}));
  if (flattened_) {
    canvas.Blit(*flattened_, x, y);
  } else {
    canvas.FillRect(x, y, drawing_width_, drawing_height_, drawing_back_);
    if (drawing_picture_) canvas.DrawPicture(*drawing_picture_, x, y);
  }
  recording_.Replay(canvas, x, y);
  canvas.SetClip(outer);
}

const Canvas* PictureBox::Drawing() const {
  if (!has_drawing_) return nullptr;
  if (!image_) {
    image_.emplace(drawing_width_, drawing_height_, 0);
    PaintDrawing(*image_, 0, 0);
  }
  return &*image_;
}

void PictureBox::Cls() {
  has_drawing_ = false;
  Changed();
  Damaged();
  current_x_ = 0;
  current_y_ = 0;
}

void PictureBox::Line(float x0, float y0, float x1, float y1, int32_t ole_colour) {
  const ElementServices& services = Services();
  const float tx = TwipsPerUnitX();
  const float ty = TwipsPerUnitY();
  const float px = services.TwipsPerPixelX();
  const float py = services.TwipsPerPixelY();
  PrepareDrawing();
  recording_.Line(ToPixels(x0, tx, px), ToPixels(y0, ty, py), ToPixels(x1, tx, px),
                  ToPixels(y1, ty, py), ResolveColour(ole_colour));
  current_x_ = x1;
  current_y_ = y1;
  Damaged();
}

void PictureBox::Print(std::u16string_view text) {
  const ElementServices& services = Services();
  const float twips_per_pixel = services.TwipsPerPixelY();
  const double pixels_per_inch = 1440.0 / twips_per_pixel;
  const FontStyle& font = StyleOf(font_);
  PrepareDrawing();
  // Measured before anything is recorded: a font that cannot be found fails here, as drawing
  // would.
  const double line_pixels = TextHeightPixels(font, text, pixels_per_inch);
  if (!text.empty()) {
    recording_.Text(font, text, ToPixels(current_x_, TwipsPerUnitX(), services.TwipsPerPixelX()),
                    ToPixels(current_y_, TwipsPerUnitY(), twips_per_pixel),
                    ResolveColour(fore_color_), pixels_per_inch);
  }
  current_x_ = 0;
  current_y_ += static_cast<float>(line_pixels * twips_per_pixel / TwipsPerUnitY());
  Damaged();
}

}  // namespace host
