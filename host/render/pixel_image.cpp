/*
 * Takes over a pixel buffer once its count is shown to match the stated size.
 */
#include "host/render/pixel_image.h"

#include "host/automation/runtime_error.h"

namespace host {

PixelImage::PixelImage(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // Signs come first: a negative side cast to size_t would turn huge.
  if (width_ < 0 || height_ < 0 ||
      pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    Raise(kErrInvalidCall);
  }
}

}  // namespace host
