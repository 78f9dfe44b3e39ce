#include "host/elements/timer_queue.h"

#include <algorithm>

#include "host/elements/timer.h"

namespace host {

void TimerQueue::Remove(Timer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

std::optional<int64_t> TimerQueue::UntilNextDue() const {
  std::optional<int64_t> soonest;
  for (const Timer* timer : timers_) {
    if (timer->Running() && (!soonest || timer->UntilDue() < *soonest)) soonest = timer->UntilDue();
  }
  if (soonest && *soonest < 0) soonest = 0;
  return soonest;
}

int TimerQueue::Advance(int64_t milliseconds, const std::function<void(int64_t)>& move_clock) {
  int fired = 0;
  int64_t remaining = milliseconds;
  while (true) {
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
    // The handler may change, stop or destroy timers; the next pass looks at them afresh.
    next->Restart();
    ++fired;
    if (next->OnTimer) {
      std::function<void()> handler = next->OnTimer;
      handler();
    }
  }
  return fired;
}

}  // namespace host
