#pragma once
// Laying a colour over pixels at a coverage, as antialiased text is drawn.

#include <cstdint>

namespace host {

// `over` laid on `under` at `coverage` out of 255, channel by channel, rounded to nearest: each
// channel is (over * coverage + under * (255 - coverage) + 127) / 255, and the top byte comes out
// 0. Red and blue are worked out together, 16 bits apart: each one's sum stays below 2^16, where
// (sum + 1 + (sum >> 8)) >> 8 divides by 255 exactly and carries nothing into the other.
inline uint32_t BlendPixel(uint32_t under, uint32_t over, uint32_t coverage) {
  const uint32_t uncovered = 255 - coverage;
  uint32_t red_blue = (over & 0xFF00FF) * coverage + (under & 0xFF00FF) * uncovered + 0x7F007F;
  red_blue = ((red_blue + 0x10001 + ((red_blue >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t green = ((over >> 8) & 0xFF) * coverage + ((under >> 8) & 0xFF) * uncovered + 127;
  green = (green + 1 + (green >> 8)) >> 8;
  return red_blue | (green << 8);
}

// `count` pixels, each with `colour` blended over it at the coverage below it, exactly as
// BlendPixel does: full coverage stores the colour (without its top byte, as blending gives it),
// none leaves the pixel as it is.
void BlendRow(uint32_t* pixels, const uint8_t* coverage, int count, uint32_t colour);

}  // namespace host
