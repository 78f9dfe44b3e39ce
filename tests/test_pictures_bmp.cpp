/*
 * Checks BMP encoding, two toolbox icons and the scroll bar skin down to single bytes and pixels.
 * The helpers read header fields at their fixed offsets instead of using a decoder, so the file
 * layout itself is tested. Pixel checks then follow the stored order: rows from the bottom up,
 * each padded to four bytes. The skin pictures are plain pixel arrays, stored from the top down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/list/tunelane_toolbox_bitmap.h"
#include "controls/scrollbar/glidestrip_skin.h"
#include "controls/scrollbar/glidestrip_toolbox_bitmap.h"
#include "host/render/bmp_encode.h"

namespace {

// Little-endian: the bytes 18 00 (hex) give 24. The checked at() throws for a picture that is too
// short.
uint32_t Read16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes.at(at)) | static_cast<uint32_t>(bytes.at(at + 1)) << 8;
}

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
  return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

// Palette index of pixel (x, y), y counted from the top, in a bottom-up 4-bit picture.
int Pixel4(const std::vector<uint8_t>& bmp, int x, int y) {
  uint32_t offset = Read32(bmp, 10);
  int width = static_cast<int>(Read32(bmp, 18));
  int height = static_cast<int>(Read32(bmp, 22));
  // Rows are padded to whole 32-bit words. A width of 16 gives (64 + 31) / 32 * 4 = 8 bytes, and a
  // width of 3 gives 4.
  size_t stride = static_cast<size_t>((width * 4 + 31) / 32 * 4);
  // The bottom row is stored first. In a 16 by 15 icon, the top row starts at 118 + 14 * 8 = 230.
  size_t at = offset + static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x / 2);
  uint8_t pair = bmp.at(at);
  // The left pixel of each pair is in the high four bits.
  return x % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

uint32_t At(const slidewell::SkinPixels& skin, int x, int y) {
  return skin.rgb.at(static_cast<size_t>(y * skin.width + x));
}

// Holds the function, not its result, so each picture is made inside the test, under that case's
// trace.
struct ToolboxCase {
  const char* name;
  std::vector<uint8_t> (*make)();
  int top_left_index;
};

const ToolboxCase kToolboxCases[] = {
    {"tunelane", songdeck::TunelaneToolboxBitmap, 8},
    {"glidestrip", slidewell::GlidestripToolboxBitmap, 7},
};

TEST(ToolboxBitmap, ParsesAsSixteenColourBmp) {
  for (const ToolboxCase& c : kToolboxCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bmp = c.make();
    // Must come first: the checks below index without bounds checking.
    ASSERT_GE(bmp.size(), 54u + 64u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Read32(bmp, 2), bmp.size());
    EXPECT_EQ(Read32(bmp, 6), 0u);
    // File header, info header, then 16 palette entries of 4 bytes: the pixels start at 118.
    EXPECT_EQ(Read32(bmp, 10), 14u + 40u + 64u);
    EXPECT_EQ(Read32(bmp, 14), 40u);
    EXPECT_EQ(Read32(bmp, 18), 16u);
    // A positive height means that rows are stored bottom-up, as Pixel4 assumes.
    EXPECT_EQ(Read32(bmp, 22), 15u);
    EXPECT_EQ(Read16(bmp, 26), 1u);
    EXPECT_EQ(Read16(bmp, 28), 4u);
    EXPECT_EQ(Read32(bmp, 30), 0u);
    EXPECT_EQ(Read32(bmp, 34), 8u * 15u);
    EXPECT_EQ(Read32(bmp, 46), 16u);
    EXPECT_EQ(bmp.size(), 14u + 40u + 64u + 8u * 15u);
    // Palette entries are blue, green, red, zero: black first, white last.
    EXPECT_EQ(Read32(bmp, 54), 0x00000000u);
    EXPECT_EQ(Read32(bmp, 54 + 15 * 4), 0x00FFFFFFu);
    EXPECT_EQ(Read32(bmp, 54 + 12 * 4), 0x000000FFu);  // blue, stored B G R 0
    EXPECT_EQ(Pixel4(bmp, 0, 0), c.top_left_index);
  }
}

TEST(ToolboxBitmap, ListIconHasBlueSelectedRowAndWhiteBackground) {
  std::vector<uint8_t> bmp = songdeck::TunelaneToolboxBitmap();
  EXPECT_EQ(Pixel4(bmp, 1, 1), 0xF);
  EXPECT_EQ(Pixel4(bmp, 1, 4), 0xC);
  EXPECT_EQ(Pixel4(bmp, 3, 5), 0xF);
  EXPECT_EQ(Pixel4(bmp, 3, 2), 0x0);
  // The bottom right corner of the 16 by 15 icon.
  EXPECT_EQ(Pixel4(bmp, 15, 14), 0x8);
}

TEST(BmpEncode, Bmp24RoundTripsTwoByTwo) {
  const std::vector<uint32_t> pixels = {0x112233, 0x445566, 0x778899, 0xAABBCC};
  std::vector<uint8_t> bmp = host::EncodeBmp24(2, 2, pixels);
  // Each row is 6 bytes of pixels padded to 8.
  ASSERT_EQ(bmp.size(), 54u + 16u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(Read32(bmp, 2), bmp.size());
  EXPECT_EQ(Read32(bmp, 10), 54u);
  EXPECT_EQ(Read32(bmp, 18), 2u);
  EXPECT_EQ(Read32(bmp, 22), 2u);
  EXPECT_EQ(Read16(bmp, 28), 24u);
  EXPECT_EQ(Read32(bmp, 34), 16u);
  EXPECT_EQ(Read32(bmp, 46), 0u);

  std::vector<uint32_t> back;
  for (int y = 0; y < 2; ++y) {
    // Row y = 0 is stored last, at 54 + 8 = 62; row 1 is at 54.
    size_t row = 54 + static_cast<size_t>(1 - y) * 8;
    for (int x = 0; x < 2; ++x) {
      size_t at = row + static_cast<size_t>(x) * 3;
      // Each pixel is stored blue, green, red, so 0x112233 lies in the file as 33 22 11.
      back.push_back(static_cast<uint32_t>(bmp[at + 2]) << 16 |
                     static_cast<uint32_t>(bmp[at + 1]) << 8 | bmp[at]);
    }
    EXPECT_EQ(bmp[row + 6], 0);
    EXPECT_EQ(bmp[row + 7], 0);
  }
  EXPECT_EQ(back, pixels);
}

TEST(BmpEncode, Bmp4PacksHighNibbleFirstAndPadsRows) {
  // One hex digit per pixel in either case, top row first. The odd width leaves half a byte over,
  // which is filled with zero: "12a" becomes 12 A0.
  std::vector<uint8_t> bmp = host::EncodeBmp4(3, 2, host::kVgaPalette, {"12a", "F0c"});
  // 3 pixels take 2 bytes, padded to 4.
  ASSERT_EQ(bmp.size(), 54u + 64u + 8u);
  const size_t pixels = 54 + 64;
  EXPECT_EQ(bmp[pixels + 0], 0xF0);  // bottom row first
  EXPECT_EQ(bmp[pixels + 1], 0xC0);
  EXPECT_EQ(bmp[pixels + 2], 0);
  EXPECT_EQ(bmp[pixels + 3], 0);
  EXPECT_EQ(bmp[pixels + 4], 0x12);
  EXPECT_EQ(bmp[pixels + 5], 0xA0);
}

TEST(BmpEncode, Bmp4RejectsMismatchedRows) {
  // In order: a row missing, a row too long, a character that is no hex digit, and three pixels
  // for a picture of four.
  EXPECT_THROW(host::EncodeBmp4(2, 2, host::kVgaPalette, {"00"}), std::invalid_argument);
  EXPECT_THROW(host::EncodeBmp4(2, 1, host::kVgaPalette, {"000"}), std::invalid_argument);
  EXPECT_THROW(host::EncodeBmp4(2, 1, host::kVgaPalette, {"0g"}), std::invalid_argument);
  EXPECT_THROW(host::EncodeBmp24(2, 2, {0, 0, 0}), std::invalid_argument);
}

struct ColumnCase {
  int x;
  uint32_t rgb;
};

TEST(GlidestripSkin, ThumbIsCapsuleWithNamedColumns) {
  slidewell::SkinPixels thumb = slidewell::ThumbPixels();
  ASSERT_EQ(thumb.width, 8);
  ASSERT_EQ(thumb.height, 19);
  ASSERT_EQ(thumb.rgb.size(), 8u * 19u);
  const ColumnCase kMiddle[] = {
      {0, 0x89929E}, {1, 0xE4DD76}, {2, 0xFFFFFF}, {3, 0x4E5833},
      {4, 0x798255}, {5, 0xD1CD76}, {6, 0x46505D}, {7, 0x0B0F16},
  };
  for (const ColumnCase& c : kMiddle) {
    SCOPED_TRACE(c.x);
    // Row 9 is the middle of 19. Rows 4 and 14 must match it, so the caps lie outside them, and
    // each end row has one colour across its full width.
    EXPECT_EQ(At(thumb, c.x, 9), c.rgb);
    EXPECT_EQ(At(thumb, c.x, 4), c.rgb);
    EXPECT_EQ(At(thumb, c.x, 14), c.rgb);
    EXPECT_EQ(At(thumb, c.x, 0), 0x181C38u);
    EXPECT_EQ(At(thumb, c.x, 18), 0x141418u);
  }
  // The highlight column fades toward the navy top: row 1 is closest to navy, row 3 to white.
  uint32_t red1 = At(thumb, 2, 1) >> 16;
  uint32_t red2 = At(thumb, 2, 2) >> 16;
  uint32_t red3 = At(thumb, 2, 3) >> 16;
  // 24 is 0x18, the red of the top row's 0x181C38.
  EXPECT_LT(24u, red1);
  EXPECT_LT(red1, red2);
  EXPECT_LT(red2, red3);
  EXPECT_LT(red3, 255u);
  EXPECT_LT(At(thumb, 2, 17) >> 16, At(thumb, 2, 15) >> 16);
}

TEST(GlidestripSkin, TrackIsDarkGrooveClosedAtBothEnds) {
  slidewell::SkinPixels track = slidewell::TrackPixels();
  ASSERT_EQ(track.width, 13);
  ASSERT_EQ(track.height, 177);
  ASSERT_EQ(track.rgb.size(), 13u * 177u);
  // Only selected columns are listed; 2 and 6 to 9 are not checked.
  const ColumnCase kMiddle[] = {
      {0, 0x7F90A0}, {1, 0x1F1F30},  {3, 0x1F1F30},  {4, 0x000000},
      {5, 0x1F182F}, {10, 0x1F182F}, {11, 0x7F90A0}, {12, 0x2F2F40},
  };
  for (const ColumnCase& c : kMiddle) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(At(track, c.x, 88), c.rgb);
  }
  for (int x = 0; x < 13; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(At(track, x, 0), 0x000000u);
    EXPECT_EQ(At(track, x, 176), 0x7F90A0u);
  }
}

}  // namespace
