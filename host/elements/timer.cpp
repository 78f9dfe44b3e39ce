/*
 * Keeps the runtime's timer queue, which holds plain pointers, in step with the timers that exist.
 */
#include "host/elements/timer.h"

#include "host/elements/timer_queue.h"

namespace host {

Timer::Timer(ElementHost& parent, std::string name) : Element(parent, std::move(name)) {
  Parent().Services().Timers().Add(this);
}

// elapsed_ is not taken over, so the copy counts from zero.
Timer::Timer(const Timer& other)
    : Element(other),
      OnTimer(other.OnTimer),
      interval_(other.interval_),
      enabled_(other.enabled_),
      tag_(other.tag_) {
  Parent().Services().Timers().Add(this);
}

Timer::~Timer() {
  Parent().Services().Timers().Remove(this);
}

}  // namespace host
