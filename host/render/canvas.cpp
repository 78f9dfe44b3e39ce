#include "host/render/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "host/automation/runtime_error.h"

namespace host {
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  if (a.Empty() || b.Empty()) return PixelRect{};
  // Far edges in 64 bits: a rectangle near the end of the int range would overflow them.
  const int64_t left = std::max(a.x, b.x);
  const int64_t top = std::max(a.y, b.y);
  const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  if (right <= left || bottom <= top) return PixelRect{};
  return PixelRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)};
}

Canvas::Canvas(int width, int height, uint32_t fill) {
  Resize(width, height);
  std::fill(pixels_.begin(), pixels_.end(), fill);
}

void Canvas::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > kMaxSide || height > kMaxSide || int64_t{width} * height > kMaxPixels) {
    throw RuntimeError(kErrInvalidCall, "Drawing surface too large");
  }
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  ResetClip();
}

void Canvas::SetClip(const PixelRect& rect) {
  clip_ = Intersect(rect, PixelRect{0, 0, width_, height_});
}

void Canvas::SetPixel(int x, int y, uint32_t colour) {
  if (x < clip_.x || y < clip_.y || x - clip_.x >= clip_.width || y - clip_.y >= clip_.height) {
    return;
  }
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

uint32_t Canvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Canvas::FillRect(int x, int y, int width, int height, uint32_t colour) {
  Fill(Intersect(PixelRect{x, y, width, height}, clip_), colour);
}

void Canvas::Fill(const PixelRect& area, uint32_t colour) {
  if (area.Empty()) return;
  // The first row filled, the others copied from it: a block copy is much faster than storing
  // one word at a time.
  uint32_t* first = pixels_.data() + static_cast<ptrdiff_t>(area.y) * width_ + area.x;
  std::fill_n(first, area.width, colour);
  uint32_t* row = first;
  for (int count = 1; count < area.height; ++count) {
    row += width_;
    std::copy_n(first, area.width, row);
  }
}

void Canvas::DrawLine(int x0, int y0, int x1, int y1, uint32_t colour) {
  if (clip_.Empty()) return;
  // A level or upright line is the span between its ends, clipped.
  if (y0 == y1 || x0 == x1) {
    const int64_t left = std::max<int64_t>(std::min(x0, x1), clip_.x);
    const int64_t right = std::min<int64_t>(std::max(x0, x1), int64_t{clip_.x} + clip_.width - 1);
    const int64_t top = std::max<int64_t>(std::min(y0, y1), clip_.y);
    const int64_t bottom = std::min<int64_t>(std::max(y0, y1), int64_t{clip_.y} + clip_.height - 1);
    if (left > right || top > bottom) return;
    Fill(PixelRect{static_cast<int>(left), static_cast<int>(top),
                   static_cast<int>(right - left + 1), static_cast<int>(bottom - top + 1)},
         colour);
    return;
  }
  // Step along the longer axis one pixel at a time; the other axis takes the nearest pixel to the
  // true line, halves rounding away from the start: step i is (i * rise + steps / 2) / steps
  // pixels off the start, kept as a quotient and a remainder that each step moves on by `rise`.
  // Only the steps whose long-axis coordinate is inside the clip are visited, so a line reaching
  // far off the canvas costs no more than one across it.
  const int64_t dx = int64_t{x1} - x0;
  const int64_t dy = int64_t{y1} - y0;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const int64_t major_start = x_major ? x0 : y0;
  const int64_t minor_start = x_major ? y0 : x0;
  const int64_t major_delta = x_major ? dx : dy;
  const int64_t minor_delta = x_major ? dy : dx;
  const int64_t major_sign = major_delta < 0 ? -1 : 1;
  const int64_t minor_sign = minor_delta < 0 ? -1 : 1;
  const uint64_t steps = static_cast<uint64_t>(std::llabs(major_delta));
  const uint64_t rise = static_cast<uint64_t>(std::llabs(minor_delta));

  const int64_t clip_low = x_major ? clip_.x : clip_.y;
  const int64_t clip_high = clip_low + (x_major ? clip_.width : clip_.height) - 1;
  const int64_t minor_low = x_major ? clip_.y : clip_.x;
  const int64_t minor_high = minor_low + (x_major ? clip_.height : clip_.width) - 1;
  const int64_t span = static_cast<int64_t>(steps);
  const int64_t first =
      std::max<int64_t>(0, major_sign > 0 ? clip_low - major_start : major_start - clip_high);
  const int64_t last =
      std::min<int64_t>(span, major_sign > 0 ? clip_high - major_start : major_start - clip_low);
  if (first > last) return;
  // Both factors are below 2^32, so the product and the added half step fit in 64 bits. Steps is
  // at least 1 here, and rise at most steps, so a remainder passes steps at most once a step.
  const uint64_t start = static_cast<uint64_t>(first) * rise + steps / 2;
  uint64_t offset = start / steps;
  uint64_t remainder = start % steps;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t major = major_start + major_sign * i;
    const int64_t minor = minor_start + minor_sign * static_cast<int64_t>(offset);
    if (minor >= minor_low && minor <= minor_high) {
      const int64_t px = x_major ? major : minor;
      const int64_t py = x_major ? minor : major;
      pixels_[static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)] =
          colour;
    }
    remainder += rise;
    if (remainder >= steps) {
      remainder -= steps;
      ++offset;
    }
  }
}

void Canvas::DrawPicture(const PixelImage& picture, int x, int y) {
  Copy(picture.Pixels().data(), picture.PixelWidth(), picture.PixelHeight(), x, y);
}

void Canvas::Blit(const Canvas& source, int x, int y) {
  Copy(source.pixels_.data(), source.width_, source.height_, x, y);
}

void Canvas::Copy(const uint32_t* source, int source_width, int source_height, int x, int y) {
  const PixelRect area = Intersect(PixelRect{x, y, source_width, source_height}, clip_);
  for (int row = area.y; row < area.y + area.height; ++row) {
    const uint32_t* from = source + static_cast<ptrdiff_t>(row - y) * source_width + (area.x - x);
    std::copy_n(from, area.width, pixels_.data() + static_cast<ptrdiff_t>(row) * width_ + area.x);
  }
}

}  // namespace host
