#pragma once
// The track the thumb travels, and the two mappings between a value and the thumb's top. The
// top of the track stands for Min, the lowest thumb position (top + travel) for Max. Positions
// are twips of the control.

#include <cstdint>

namespace slidewell {

struct Track {
  double top;
  // Twips the thumb's top can move; 0 for a bar restored from saved state before its first
  // layout, which places every value at the top.
  int32_t travel;
  int32_t min, max;
};

// Value -> thumb top: where the thumb stands for `value`, which lies in min..max.
double ThumbTopOf(const Track& track, int32_t value);
// Thumb top -> value: the value a thumb standing at `thumb_top` on the track stands for, rounded
// half to even and kept in min..max.
int32_t ValueAtThumbTop(const Track& track, double thumb_top);

// A dragged thumb top in whole twips, kept on the track.
double ThumbTopOnTrack(const Track& track, double wanted_top);

}  // namespace slidewell
