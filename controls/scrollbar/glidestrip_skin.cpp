/*
 * Computes the two pictures from one row of column colours each, repeated down the height. The end
 * rows are overridden with a single colour, and the thumb also blends its neighbouring rows
 * towards that colour. Pixels are appended row by row from the left, so the loops must yield
 * exactly width times height entries to agree with the size stored beside them.
 */
#include "controls/scrollbar/glidestrip_skin.h"

#include <array>
#include <cstddef>

namespace slidewell {

namespace {

// Each part must be 0 to 255: nothing is masked, so a larger one would spill into the next
// channel.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return (r << 16) | (g << 8) | b;
}

// Mixes two colours channel by channel; end_quarters (0-4) is how many quarters come from `end`.
uint32_t Blend(uint32_t colour, uint32_t end, uint32_t end_quarters) {
  uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t a = (colour >> shift) & 0xFF;
    uint32_t b = (end >> shift) & 0xFF;
    // Adding 2 rounds to the nearest whole number. Mixing 137 with three quarters of 24 gives (137
    // + 72 + 2) / 4 = 52. A count above 4 would wrap the unsigned subtraction.
    uint32_t channel = (a * (4 - end_quarters) + b * end_quarters + 2) / 4;
    mixed |= channel << shift;
  }
  return mixed;
}

}  // namespace

SkinPixels ThumbPixels() {
  constexpr int kWidth = 8;
  constexpr int kHeight = 19;
  constexpr std::array<uint32_t, kWidth> kColumns = {
      Rgb(137, 146, 158),  // grey-blue frame
      Rgb(228, 221, 118),  // khaki
      Rgb(255, 255, 255),  // highlight
      Rgb(78, 88, 51),     // dark olive
      Rgb(121, 130, 85),   // olive
      Rgb(209, 205, 118),  // light khaki
      Rgb(70, 80, 93),     // dark slate
      Rgb(11, 15, 22),     // near-black frame
  };
  constexpr uint32_t kTopEnd = Rgb(24, 28, 56);
  constexpr uint32_t kBottomEnd = Rgb(20, 20, 24);

  SkinPixels skin{kWidth, kHeight, {}};
  skin.rgb.reserve(static_cast<size_t>(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    // Three rows at each end fade toward the end colour, strongest next to it.
    int from_top = y;
    int from_bottom = kHeight - 1 - y;
    for (uint32_t column : kColumns) {
      uint32_t pixel = column;
      if (from_top == 0) {
        pixel = kTopEnd;
      } else if (from_bottom == 0) {
        pixel = kBottomEnd;
      } else if (from_top <= 3) {
        // Row 1 takes three quarters of the end colour, row 2 half and row 3 one quarter. With 19
        // rows, rows 4 to 14 keep the plain column colours and the two fades never meet.
        pixel = Blend(column, kTopEnd, static_cast<uint32_t>(4 - from_top));
      } else if (from_bottom <= 3) {
        pixel = Blend(column, kBottomEnd, static_cast<uint32_t>(4 - from_bottom));
      }
      skin.rgb.push_back(pixel);
    }
  }
  return skin;
}

SkinPixels TrackPixels() {
  constexpr int kWidth = 13;
  constexpr int kHeight = 177;
  constexpr uint32_t kSteelBlue = Rgb(127, 144, 160);
  constexpr uint32_t kNavy = Rgb(31, 31, 48);
  constexpr uint32_t kViolet = Rgb(31, 24, 47);
  constexpr std::array<uint32_t, kWidth> kColumns = {
      kSteelBlue, kNavy,   kNavy,   kNavy,   Rgb(0, 0, 0), kViolet,         kViolet,
      kViolet,    kViolet, kViolet, kViolet, kSteelBlue,   Rgb(47, 47, 64),
  };

  SkinPixels skin{kWidth, kHeight, {}};
  skin.rgb.reserve(static_cast<size_t>(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (uint32_t column : kColumns) {
      if (y == 0) {
        skin.rgb.push_back(Rgb(0, 0, 0));
      } else if (y == kHeight - 1) {
        skin.rgb.push_back(kSteelBlue);
      } else {
        skin.rgb.push_back(column);
      }
    }
  }
  return skin;
}

}  // namespace slidewell
