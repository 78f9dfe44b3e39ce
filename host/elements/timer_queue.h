#pragma once
// Every live timer of a runtime, and the passing of time for them: time moves on in steps to
// the next due timer, which fires before time goes further, so handlers see timers (and the
// clock) exactly as they stand at their tick.

#include <cstdint>
#include <functional>
#include <vector>

namespace host {

class Timer;

class TimerQueue {
 public:
  void Add(Timer* timer) { timers_.push_back(timer); }
  void Remove(Timer* timer);

  // Moves time on by `milliseconds`; `move_clock` is called with each step before timers due at
  // its end fire. After `max_runs` timer runs time stops at the next one due, and the result is
  // false; it is true when all the time has passed.
  bool Advance(int64_t milliseconds, const std::function<void(int64_t)>& move_clock,
               int64_t max_runs = INT64_MAX);

 private:
  std::vector<Timer*> timers_;
};

}  // namespace host
