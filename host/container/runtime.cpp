#include "host/container/runtime.h"

#include "host/automation/runtime_error.h"
#include "host/platform/user_paths.h"

namespace host {

RuntimeFiles RuntimeFiles::Default() {
  return {DefaultRegistryPath(), DefaultSettingsPath()};
}

Runtime::Runtime(const RuntimeFiles& files) : classes_(files.registry), settings_(files.settings) {
  auto clock = std::make_unique<VirtualClock>();
  virtual_clock_ = clock.get();
  clock_ = std::move(clock);
}

void Runtime::UseClock(std::unique_ptr<Clock> clock) {
  virtual_clock_ = dynamic_cast<VirtualClock*>(clock.get());
  clock_ = std::move(clock);
}

int Runtime::AdvanceTime(int64_t milliseconds) {
  if (virtual_clock_ == nullptr || milliseconds < 0) Raise(kErrInvalidCall);
  return timers_.Advance(milliseconds, [this](int64_t step) { virtual_clock_->Advance(step); });
}

void Runtime::SetTwipsPerPixel(float x, float y) {
  if (!(x > 0) || !(y > 0)) Raise(kErrInvalidCall);
  twips_per_pixel_x_ = x;
  twips_per_pixel_y_ = y;
}

}  // namespace host
