#pragma once
// The scroll bar's built-in pictures for its thumb and its track.

#include <cstdint>
#include <vector>

namespace slidewell {

struct SkinPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB, top row first
};

// 8 x 19: a small glossy capsule, rounded off at both ends.
SkinPixels ThumbPixels();

// 13 x 177: a dark vertical groove, black along the top and closed by a steel-blue bottom row.
SkinPixels TrackPixels();

}  // namespace slidewell
