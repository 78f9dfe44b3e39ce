#pragma once
// A timer element: fires its Timer notification every Interval milliseconds while enabled.
// Interval 0 never fires; changing Interval or Enabled restarts the count. Time reaches timers
// through the runtime's timer queue.

#include <cstdint>
#include <functional>
#include <string>

#include "host/elements/element.h"

namespace host {

class Timer : public Element {
 public:
  Timer(ElementHost& parent, std::string name);
  Timer(const Timer& other);
  ~Timer() override;

  int32_t Interval() const { return interval_; }
  void SetInterval(int32_t milliseconds) {
    interval_ = milliseconds;
    elapsed_ = 0;
  }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) {
    enabled_ = value;
    elapsed_ = 0;
  }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  std::function<void()> OnTimer;

  // For the timer queue: whether the timer counts, how far it has counted, and counting on.
  bool Running() const { return enabled_ && interval_ > 0; }
  int64_t UntilDue() const { return interval_ - elapsed_; }
  void Count(int64_t milliseconds) { elapsed_ += milliseconds; }
  void Restart() { elapsed_ = 0; }

 private:
  int32_t interval_ = 0;
  bool enabled_ = false;
  int64_t elapsed_ = 0;
  std::string tag_;
};

}  // namespace host
