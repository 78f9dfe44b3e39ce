/*
 * Converts linearly between values and thumb positions, and keeps a dragged thumb within its
 * travel. Placing a thumb accepts zero travel, while the two drag functions divide by or clamp to
 * at least one twip.
 */
#include "controls/scrollbar/track.h"

#include "host/automation/checked_math.h"
#include "host/automation/rounding.h"

namespace slidewell {
namespace {

// A drag measures against at least one twip of travel.
int32_t DragTravel(const Track& track) {
  return track.travel < 1 ? 1 : track.travel;
}

}  // namespace

double ThumbTopOf(const Track& track, int32_t value) {
  // Stays 0 for an empty range, which puts the thumb at the top and avoids a division by zero.
  double scale = 0;
  if (track.max > track.min) {
    scale = track.travel / static_cast<double>(host::CheckedSub(track.max, track.min));
  }
  return track.top + static_cast<double>(host::CheckedSub(value, track.min)) * scale;
}

int32_t ValueAtThumbTop(const Track& track, double thumb_top) {
  // With top 0, travel 2000 and a range of 0 to 100, a thumb at 500 gives 0.25 and so the value
  // 25.
  const float fraction = static_cast<float>((thumb_top - track.top) / DragTravel(track));
  const int32_t range = host::CheckedSub(track.max, track.min);
  int32_t value =
      host::CheckedAdd(track.min, host::RoundToInt32(static_cast<double>(fraction) * range));
  if (value < track.min) value = track.min;
  if (value > track.max) value = track.max;
  return value;
}

double ThumbTopOnTrack(const Track& track, double wanted_top) {
  const double travel = DragTravel(track);
  double top = host::RoundHalfEven(wanted_top);
  if (track.top > top) top = host::RoundHalfEven(track.top);
  if (track.top + travel < top) top = host::RoundHalfEven(track.top + travel);
  return top;
}

}  // namespace slidewell
