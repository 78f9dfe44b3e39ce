/*
 * Sets up the runtime's stores and clock, and moves virtual time on by letting the timer queue
 * step the clock.
 */
#include "host/container/runtime.h"

#include "host/automation/runtime_error.h"
#include "host/platform/user_paths.h"

namespace host {

RuntimeFiles RuntimeFiles::Default() {
  return {DefaultRegistryPath(), DefaultSettingsPath()};
}

Runtime::Runtime(const RuntimeFiles& files) : classes_(files.registry), settings_(files.settings) {
  auto clock = std::make_unique<VirtualClock>();
  // A second, non-owning view of the clock, taken before ownership moves.
  virtual_clock_ = clock.get();
  clock_ = std::move(clock);
}

void Runtime::UseClock(std::unique_ptr<Clock> clock) {
  // Null for any other kind of clock, which makes AdvanceTime raise an error.
  virtual_clock_ = dynamic_cast<VirtualClock*>(clock.get());
  clock_ = std::move(clock);
}

TimeAdvanced Runtime::AdvanceTime(int64_t milliseconds, int64_t max_timer_runs) {
  if (virtual_clock_ == nullptr || milliseconds < 0) Raise(kErrInvalidCall);
  int64_t end = 0;
  // Checked before any timer fires, so a refused call changes nothing.
  if (__builtin_add_overflow(virtual_clock_->Milliseconds(), milliseconds, &end)) {
    Raise(kErrOverflow);
  }
  return timers_.Advance(
      milliseconds, [this](int64_t step) { virtual_clock_->Advance(step); }, max_timer_runs);
}

void Runtime::SetTwipsPerPixel(float x, float y) {
  // Written as a negation so that NaN is refused too.
  if (!(x > 0) || !(y > 0)) Raise(kErrInvalidCall);
  twips_per_pixel_x_ = x;
  twips_per_pixel_y_ = y;
}

}  // namespace host
