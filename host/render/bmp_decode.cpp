/*
 * Turns the bytes of an uncompressed BMP into a PixelImage of 0xRRGGBB values, top row first.
 * DecodeBmp checks the headers, the picture size, the palette and the extent of the pixel data
 * before it reads a pixel, because U16, U32 and Rgb check no bounds themselves. A failed check
 * leaves through Bad, which throws, so the code after it can rely on the condition.
 */
#include "host/render/bmp_decode.h"

#include <string>

#include "host/automation/runtime_error.h"
#include "host/render/canvas.h"

namespace host {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kMinInfoHeaderSize = 40;

[[noreturn]] void Bad(const std::string& why) {
  throw RuntimeError(kErrBadFileFormat, "Bad BMP file: " + why);
}

uint32_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

// Palette entries and 24-bit pixels both start with blue, green, red; a palette entry's fourth
// byte is not used.
uint32_t Rgb(const uint8_t* bgr) {
  return static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
}

}  // namespace

bool LooksLikeBmp(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

PixelImage DecodeBmp(const std::vector<uint8_t>& bytes) {
  // These 54 bytes cover the fixed header fields read below, the last of which ends at byte 50.
  if (!LooksLikeBmp(bytes) || bytes.size() < kFileHeaderSize + kMinInfoHeaderSize) {
    Bad("too short");
  }
  // Offsets and sizes are widened to 64 bits so that the sums in the checks below cannot wrap.
  const uint64_t pixel_offset = U32(bytes, 10);
  const uint64_t header_size = U32(bytes, 14);
  if (header_size < kMinInfoHeaderSize || kFileHeaderSize + header_size > bytes.size()) {
    Bad("unsupported info header");
  }
  const int64_t width = static_cast<int32_t>(U32(bytes, 18));
  const int64_t signed_height = static_cast<int32_t>(U32(bytes, 22));
  const uint32_t planes = U16(bytes, 26);
  const uint32_t bits = U16(bytes, 28);
  const uint32_t compression = U32(bytes, 30);
  const uint64_t colours_used = U32(bytes, 46);

  // A negative height stores the top row first.
  const bool top_down = signed_height < 0;
  // In 64 bits even the lowest 32-bit height can be negated without overflow.
  const int64_t height = top_down ? -signed_height : signed_height;
  if (width <= 0 || height <= 0 || width > Canvas::kMaxSide || height > Canvas::kMaxSide ||
      width * height > Canvas::kMaxPixels) {
    Bad("size out of range");
  }
  if (planes != 1 || compression != 0) Bad("compressed or multi-plane");
  if (bits != 4 && bits != 8 && bits != 24) Bad(std::to_string(bits) + " bits a pixel");

  const uint8_t* palette = nullptr;
  uint64_t palette_size = 0;
  if (bits <= 8) {
    // Zero stands for a full palette: 16 entries at 4 bits, 256 at 8.
    palette_size = colours_used == 0 ? uint64_t{1} << bits : colours_used;
    if (palette_size > uint64_t{1} << bits) Bad("palette too long");
    const uint64_t palette_offset = kFileHeaderSize + header_size;
    if (palette_offset + palette_size * 4 > bytes.size()) Bad("palette truncated");
    palette = bytes.data() + palette_offset;
  }

  // Each row is padded to a multiple of four bytes.
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  // The padded last row must fit too: 3 pixels of 24 bits are 72 bits, so each row takes (72 + 31)
  // / 32 * 4 = 12 bytes.
  if (pixel_offset < kFileHeaderSize + header_size ||
      pixel_offset + stride * static_cast<uint64_t>(height) > bytes.size()) {
    Bad("pixel data truncated");
  }

  std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
  for (int64_t y = 0; y < height; ++y) {
    // In a bottom-up file of height 3, output row 0 comes from stored row 2.
    const int64_t stored_row = top_down ? y : height - 1 - y;
    const uint8_t* row = bytes.data() + pixel_offset + static_cast<uint64_t>(stored_row) * stride;
    uint32_t* out = pixels.data() + y * width;
    for (int64_t x = 0; x < width; ++x) {
      if (bits == 24) {
        out[x] = Rgb(row + x * 3);
        continue;
      }
      // Four-bit pixels: the left one of each pair in the high nibble.
      const uint32_t index =
          bits == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
      // A palette may be shorter than the index range: with 10 colours, four-bit indices 10 to 15
      // have no entry to read.
      if (index >= palette_size) Bad("pixel outside the palette");
      out[x] = Rgb(palette + index * 4);
    }
  }
  return PixelImage(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

}  // namespace host
