#include "host/elements/timer_queue.h"

#include <algorithm>

#include "host/elements/timer.h"

namespace host {

void TimerQueue::Remove(Timer* timer) {
  // Each timer is here once. The newest are at the back, and controls go newest first (a form
  // takes its controls down last first), so the search from the back ends at once.
  auto found = std::find(timers_.rbegin(), timers_.rend(), timer);
  if (found != timers_.rend()) timers_.erase(std::next(found).base());
}

std::optional<int64_t> TimerQueue::UntilNextDue() const {
  std::optional<int64_t> soonest;
  for (const Timer* timer : timers_) {
    if (timer->Running() && (!soonest || timer->UntilDue() < *soonest)) soonest = timer->UntilDue();
  }
  if (soonest && *soonest < 0) soonest = 0;
  return soonest;
}

TimeAdvanced TimerQueue::Advance(int64_t milliseconds,
                                 const std::function<void(int64_t)>& move_clock, int64_t max_runs) {
  TimeAdvanced advanced;
  int64_t remaining = milliseconds;
  for (int64_t runs = 0;; ++runs) {
    Timer* next = nullptr;
    for (Timer* timer : timers_) {
      if (timer->Running() && (next == nullptr || timer->UntilDue() < next->UntilDue())) {
        next = timer;
      }
    }
    int64_t step = next == nullptr ? remaining : std::min(remaining, next->UntilDue());
    if (step < 0) step = 0;
    move_clock(step);
    for (Timer* timer : timers_) {
      if (timer->Running()) timer->Count(step);
    }
    remaining -= step;
    if (next == nullptr || next->UntilDue() > 0) break;
    if (runs >= max_runs) {
      advanced.finished = false;
      return advanced;
    }
    // The handler may change, stop or destroy timers; the next pass looks at them afresh.
    next->Restart();
    ++advanced.ticks;
    if (next->OnTimer) {
      std::function<void()> handler = next->OnTimer;
      handler();
    }
  }
  return advanced;
}

}  // namespace host
