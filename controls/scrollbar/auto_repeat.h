#pragma once
// The auto-repeat of a held arrow or track press, on the bar's timer: the first repeat comes
// 400 ms after the press, the next ones every 50 ms of the runtime's clock, until the release.
// What is repeated is kept in the timer's Tag ("ArrUp", "ArrDn", "BarUp", "BarDn").

#include <string>

#include "host/elements/timer.h"

namespace slidewell {

enum class RepeatMode { None, ArrowUp, ArrowDown, TrackUp, TrackDown };

class AutoRepeat {
 public:
  explicit AutoRepeat(host::Timer& timer) : timer_(timer) {}

  // Starts the count to the first repeat; the mode stays as it was.
  void Arm();
  void SetMode(RepeatMode mode);
  void Stop();
  // At a tick of the timer: the repeats go on at the faster rate; returns what to repeat.
  RepeatMode Tick();

 private:
  static RepeatMode ModeOfTag(const std::string& tag);
  static const char* TagOf(RepeatMode mode);

  host::Timer& timer_;
};

}  // namespace slidewell
