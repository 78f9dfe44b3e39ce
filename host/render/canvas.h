#pragma once
// A picture being drawn: 0x00RRGGBB pixels, top row first, with a clip rectangle that every
// drawing operation keeps inside.

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/render/pixel_image.h"
#include "host/render/text_metrics.h"

namespace host {

// Pixels; an empty rectangle has no width or no height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The part both share; empty when they do not overlap.
PixelRect Intersect(const PixelRect& a, const PixelRect& b);

class Canvas {
 public:
  // Each side at most kMaxSide pixels, and at most kMaxPixels in all.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t{64} * 1024 * 1024;

  // A negative side is taken as 0. Throws RuntimeError(kErrInvalidCall) past the limits.
  Canvas(int width, int height, uint32_t fill);

  // Gives the canvas another size, keeping its storage when that is large enough; the pixels are
  // left as they fall, for the caller to paint over, and the clip becomes the whole canvas.
  // Limits as for the constructor.
  void Resize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

  // Starts as the whole canvas. SetClip keeps the part of `rect` on the canvas.
  const PixelRect& Clip() const { return clip_; }
  void SetClip(const PixelRect& rect);
  void ResetClip() { clip_ = PixelRect{0, 0, width_, height_}; }

  // Outside the clip, setting does nothing; outside the canvas, getting gives 0.
  void SetPixel(int x, int y, uint32_t colour);
  uint32_t GetPixel(int x, int y) const;

  void FillRect(int x, int y, int width, int height, uint32_t colour);
  // Every pixel nearest the straight line, both end points included.
  void DrawLine(int x0, int y0, int x1, int y1, uint32_t colour);
  // Copies at (x, y), unscaled.
  void DrawPicture(const PixelImage& picture, int x, int y);
  void Blit(const Canvas& source, int x, int y);
  // One line of text, the top of the line at `y` and its baseline the font's ascender below it,
  // glyph coverage blended over what is there. Throws like TextHeightPixels.
  void DrawText(const FontStyle& font, std::u16string_view text, int x, int y, uint32_t colour,
                double pixels_per_inch);

 private:
  // `area` lies inside the canvas.
  void Fill(const PixelRect& area, uint32_t colour);
  void Copy(const uint32_t* source, int source_width, int source_height, int x, int y);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  PixelRect clip_;
};

}  // namespace host
