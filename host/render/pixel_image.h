#pragma once
// A decoded picture as plain pixels: 0x00RRGGBB, top row first.

#include <cstdint>
#include <vector>

namespace host {

class PixelImage {
 public:
  // Raises the runtime's invalid call error when the pixels do not fill width by height.
  PixelImage(int width, int height, std::vector<uint32_t> pixels);

  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace host
