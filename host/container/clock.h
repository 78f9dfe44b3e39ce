#pragma once
// The runtime's clock: seconds since midnight, as the controls read it.

#include <cstdint>

namespace host {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual float SecondsSinceMidnight() const = 0;
  // Milliseconds from an arbitrary start, for measuring intervals.
  virtual int64_t Milliseconds() const = 0;
};

// A clock that moves only when told to; what tests and scripts use.
class VirtualClock : public Clock {
 public:
  float SecondsSinceMidnight() const override {
    return static_cast<float>(static_cast<double>(milliseconds_ % kDayMs) / 1000.0);
  }
  void Advance(int64_t milliseconds) { milliseconds_ += milliseconds; }
  void SetMilliseconds(int64_t milliseconds) { milliseconds_ = milliseconds; }
  int64_t Milliseconds() const override { return milliseconds_; }

 private:
  static constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
  int64_t milliseconds_ = 0;
};

}  // namespace host
