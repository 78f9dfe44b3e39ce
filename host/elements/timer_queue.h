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

// What a passing of time did: how many timer ticks fired, and whether all the time passed.
struct TimeAdvanced {
  int64_t ticks = 0;
  bool finished = true;
};

class TimerQueue {
 public:
  void Add(Timer* timer) { timers_.push_back(timer); }
  void Remove(Timer* timer);

  // Moves time on by `milliseconds`; `move_clock` is called with each step before timers due at
  // its end fire. After `max_runs` timer runs time stops at the next one due, unfinished.
  TimeAdvanced Advance(int64_t milliseconds, const std::function<void(int64_t)>& move_clock,
                       int64_t max_runs = INT64_MAX);
  // Milliseconds until the next running timer falls due; none while no timer runs.
  std::optional<int64_t> UntilNextDue() const;

 private:
  std::vector<Timer*> timers_;
};

}  // namespace host
