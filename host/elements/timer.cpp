#include "host/elements/timer.h"

#include "host/container/runtime.h"

namespace host {

Timer::Timer(ElementHost& parent, std::string name) : Element(parent, std::move(name)) {
  Parent().HostRuntime().Timers().Add(this);
}

Timer::Timer(const Timer& other)
    : Element(other),
      OnTimer(other.OnTimer),
      interval_(other.interval_),
      enabled_(other.enabled_),
      tag_(other.tag_) {
  Parent().HostRuntime().Timers().Add(this);
}

Timer::~Timer() {
  Parent().HostRuntime().Timers().Remove(this);
}

}  // namespace host
