// Draws the sample skin of the playlist example: the list's background and its selection bar,
// as PNG files in the folder given. The pictures are made here, from code, so the repository
// holds their recipe as well as the files.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "host/render/pixel_image.h"
#include "host/render/png_codec.h"

namespace {

uint32_t Mix(uint32_t from, uint32_t to, double amount) {
  uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    mixed |= static_cast<uint32_t>(std::lround(a + (b - a) * amount)) << shift;
  }
  return mixed;
}

// Night blue fading to plum, with faint lines every other row like an old display.
host::PixelImage Background(int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    uint32_t row = Mix(0x101830, 0x301838, static_cast<double>(y) / (height - 1));
    if (y % 2 == 1) row = Mix(row, 0x000000, 0.25);
    for (int x = 0; x < width; ++x) {
      // A soft glow from the left edge.
      pixels[static_cast<size_t>(y) * width + x] = Mix(row, 0x284878, 0.5 * std::exp(-x / 40.0));
    }
  }
  return host::PixelImage(width, height, std::move(pixels));
}

// An amber bar, lighter at the top like glass, with a bright line along its top edge.
host::PixelImage SelectionBar(int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const double t = static_cast<double>(y) / (height - 1);
    uint32_t row =
        t < 0.5 ? Mix(0xF8C060, 0xE08820, t * 2) : Mix(0xC06810, 0xD88828, (t - 0.5) * 2);
    if (y == 0) row = 0xFFE8B0;
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = row;
  }
  return host::PixelImage(width, height, std::move(pixels));
}

bool Write(const std::filesystem::path& file, const host::PixelImage& picture) {
  const std::vector<uint8_t> png = host::EncodePictureAsPng(picture);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_skin FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!Write(folder / "back.png", Background(240, 400)) ||
      !Write(folder / "select.png", SelectionBar(240, 24))) {
    std::cerr << "make_skin: cannot write into " << folder.string() << "\n";
    return 1;
  }
  return 0;
}
