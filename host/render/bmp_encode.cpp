/*
 * Writes uncompressed BMP files into a byte vector, from hex palette indices at 4 bits a pixel or
 * from RGB values at 24. Both encoders check the dimensions and counts, let Headers start the
 * vector, then append the palette, if any, and the rows, bottom row first. Headers states the file
 * size and pixel offset in advance, so what follows must match: four bytes for each palette colour
 * and RowStride bytes for each row. Bad input raises std::invalid_argument.
 */
#include "host/render/bmp_encode.h"

#include <stdexcept>

namespace host {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Low byte first, as BMP stores numbers: 0x1234 goes out as 0x34, 0x12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Rows are stored bottom-up and each one is padded to a multiple of four bytes.
uint32_t RowStride(int width, int bits_per_pixel) {
  uint32_t bits = static_cast<uint32_t>(width) * static_cast<uint32_t>(bits_per_pixel);
  // Rounds up to whole 32-bit words: 5 pixels of 4 bits are 20 bits and take 4 bytes.
  return ((bits + 31) / 32) * 4;
}

// The limit of 16384 a side keeps the 32-bit size sums from wrapping: the largest 24-bit picture
// has 49152 * 16384 = 805,306,368 bytes of pixels.
void CheckSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > 0x4000 || height > 0x4000) {
    throw std::invalid_argument("bmp: picture size out of range");
  }
}

// Both headers; the caller appends the palette (if any) and the pixel rows.
std::vector<uint8_t> Headers(int width, int height, int bits_per_pixel, uint32_t colours_used) {
  uint32_t image_size = RowStride(width, bits_per_pixel) * static_cast<uint32_t>(height);
  // With 16 colours the pixels start at 14 + 40 + 64 = 118, with no palette at 54.
  uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + colours_used * 4;
  std::vector<uint8_t> out;
  out.reserve(pixel_offset + image_size);
  out.push_back('B');
  out.push_back('M');
  Put32(out, pixel_offset + image_size);
  Put32(out, 0);  // two reserved words
  Put32(out, pixel_offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));  // positive: bottom-up
  Put16(out, 1);                              // planes
  Put16(out, static_cast<uint32_t>(bits_per_pixel));
  Put32(out, 0);  // no compression
  Put32(out, image_size);
  Put32(out, 0);  // no preferred horizontal resolution
  Put32(out, 0);  // no preferred vertical resolution
  Put32(out, colours_used);
  Put32(out, 0);  // every colour is important
  return out;
}

// Called while the rows are being written, so a bad digit abandons a half-built picture; the
// caller gets the exception and no bytes.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw std::invalid_argument("bmp: row holds a character that is not a hex digit");
}

}  // namespace

std::vector<uint8_t> EncodeBmp4(int width, int height, const std::array<uint32_t, 16>& palette_rgb,
                                const std::vector<std::string>& rows_of_hex_indices) {
  CheckSize(width, height);
  if (rows_of_hex_indices.size() != static_cast<size_t>(height)) {
    throw std::invalid_argument("bmp: row count does not match the height");
  }
  // Row lengths are checked before encoding, since the pixel loop indexes each row up to the width
  // unchecked.
  for (const std::string& row : rows_of_hex_indices) {
    if (row.size() != static_cast<size_t>(width)) {
      throw std::invalid_argument("bmp: row length does not match the width");
    }
  }
  std::vector<uint8_t> out = Headers(width, height, 4, 16);
  // Each entry is blue, green, red and a zero byte, 64 bytes in all, as the pixel offset counts
  // on.
  for (uint32_t rgb : palette_rgb) {
    out.push_back(static_cast<uint8_t>(rgb & 0xFF));
    out.push_back(static_cast<uint8_t>((rgb >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>((rgb >> 16) & 0xFF));
    out.push_back(0);
  }
  uint32_t stride = RowStride(width, 4);
  for (int y = height - 1; y >= 0; --y) {
    const std::string& row = rows_of_hex_indices[static_cast<size_t>(y)];
    size_t row_start = out.size();
    // The row starts as zeros because the nibbles are OR-ed in; the spare nibble of an odd width
    // and the padding stay zero.
    out.resize(row_start + stride, 0);
    // The left pixel of each pair goes in the high nibble.
    for (int x = 0; x < width; ++x) {
      int index = HexValue(row[static_cast<size_t>(x)]);
      size_t at = row_start + static_cast<size_t>(x / 2);
      // The row "A3F" becomes the bytes 0xA3, 0xF0 and two of padding.
      out[at] = static_cast<uint8_t>(out[at] | (x % 2 == 0 ? index << 4 : index));
    }
  }
  return out;
}

std::vector<uint8_t> EncodeBmp24(int width, int height,
                                 const std::vector<uint32_t>& rgb_pixels_top_first) {
  CheckSize(width, height);
  if (rgb_pixels_top_first.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw std::invalid_argument("bmp: pixel count does not match the size");
  }
  std::vector<uint8_t> out = Headers(width, height, 24, 0);
  uint32_t stride = RowStride(width, 24);
  for (int y = height - 1; y >= 0; --y) {
    size_t row_start = out.size();
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = rgb_pixels_top_first[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                          static_cast<size_t>(x)];
      out.push_back(static_cast<uint8_t>(rgb & 0xFF));
      out.push_back(static_cast<uint8_t>((rgb >> 8) & 0xFF));
      out.push_back(static_cast<uint8_t>((rgb >> 16) & 0xFF));
    }
    // Pads the row to the stride: 3 pixels fill 9 bytes and gain 3 zeros, while 4 pixels fill 12
    // and gain none.
    out.resize(row_start + stride, 0);
  }
  return out;
}

}  // namespace host
