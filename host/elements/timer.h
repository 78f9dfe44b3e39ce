#pragma once
// A timer element: fires its Timer notification every Interval milliseconds while enabled.
// Interval 0 never fires; changing Interval or Enabled restarts the count.

#include <cstdint>
#include <string>

#include "host/elements/element.h"

namespace host {

class Timer : public Element {
 public:
  using Element::Element;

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

  NotifyHandler OnTimer;

 private:
  int32_t interval_ = 0;
  bool enabled_ = false;
  int64_t elapsed_ = 0;
  std::string tag_;
};

}  // namespace host
