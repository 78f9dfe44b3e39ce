#pragma once
// Every live timer of a runtime, and the passing of time for them: time moves on in steps to
// the next due timer, which fires before time goes further, so handlers see timers (and the
// clock) exactly as they stand at their tick.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace host {

class Timer;

class TimerQueue {
 public:
  void Add(Timer* timer) { timers_.push_back(timer); }
  void Remove(Timer* timer);

  // Moves time on by `milliseconds`; `move_clock` is called with each step before timers due at
  // its end fire. Returns how many ticks fired.
  int Advance(int64_t milliseconds, const std::function<void(int64_t)>& move_clock);
  // Milliseconds until the next running timer falls due; none while no timer runs.
  std::optional<int64_t> UntilNextDue() const;

 private:
  std::vector<Timer*> timers_;
};

}  // namespace host
