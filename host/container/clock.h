#pragma once
// The runtime's clock: seconds since midnight, as the controls read it.

namespace host {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual float SecondsSinceMidnight() const = 0;
};

// A clock that moves only when told to; what tests and scripts use.
class VirtualClock : public Clock {
 public:
  float SecondsSinceMidnight() const override {
    return static_cast<float>(static_cast<double>(milliseconds_ % kDayMs) / 1000.0);
  }
  void Advance(long long milliseconds) { milliseconds_ += milliseconds; }
  void SetMilliseconds(long long milliseconds) { milliseconds_ = milliseconds; }
  long long Milliseconds() const { return milliseconds_; }

 private:
  static constexpr long long kDayMs = 24LL * 60 * 60 * 1000;
  long long milliseconds_ = 0;
};

}  // namespace host
