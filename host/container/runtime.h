#pragma once
// The control runtime of one process: the class registry, the settings store, the clock, the
// screen's twips per pixel and the system's double-click time. Everything runs on one thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "host/container/clock.h"
#include "host/elements/element_services.h"
#include "host/elements/timer_queue.h"
#include "host/persist/settings_store.h"
#include "host/server/class_registry.h"

namespace host {

struct RuntimeFiles {
  std::filesystem::path registry;
  std::filesystem::path settings;
  // The per-user files under the XDG config folder.
  static RuntimeFiles Default();
};

class Runtime final : public ElementServices {
 public:
  explicit Runtime(const RuntimeFiles& files = RuntimeFiles::Default());

  ClassRegistry& Classes() { return classes_; }
  SettingsStore& Settings() { return settings_; }

  const Clock& GetClock() const { return *clock_; }
  // The headless clock, when the runtime runs on one (the default); null otherwise.
  VirtualClock* Virtual() { return virtual_clock_; }
  void UseClock(std::unique_ptr<Clock> clock);

  // The timers of every control in this runtime.
  TimerQueue& Timers() override { return timers_; }
  // Moves the virtual clock on, firing timers as they fall due; after `max_timer_runs` runs it
  // stops at the next timer due, unfinished. A clock that would pass the largest time it can
  // hold raises the overflow error and does not move.
  TimeAdvanced AdvanceTime(int64_t milliseconds, int64_t max_timer_runs = INT64_MAX);

  // The window holding the pointer capture (0 for none), as SetCapture leaves it.
  intptr_t CaptureWindow() const { return capture_window_; }
  void SetCapture(intptr_t window) { capture_window_ = window; }

  float TwipsPerPixelX() const override { return twips_per_pixel_x_; }
  float TwipsPerPixelY() const override { return twips_per_pixel_y_; }
  void SetTwipsPerPixel(float x, float y);

  int32_t DoubleClickTime() const { return double_click_ms_; }
  void SetDoubleClickTime(int32_t milliseconds) { double_click_ms_ = milliseconds; }

  // Diagnostics a front end may show: repaints, notifications of embedded controls.
  void SetTraceSink(std::function<void(std::string_view)> sink) { trace_ = std::move(sink); }
  bool Tracing() const override { return static_cast<bool>(trace_); }
  void Trace(std::string_view line) const override {
    if (trace_) trace_(line);
  }

  // Counts the changes elements report to what they show; a window compares it with the count
  // it painted at, so a frame with nothing changed costs nothing.
  void Damage() override { ++damage_count_; }
  uint64_t DamageCount() const { return damage_count_; }

 private:
  ClassRegistry classes_;
  SettingsStore settings_;
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtual_clock_ = nullptr;
  float twips_per_pixel_x_ = 15;
  float twips_per_pixel_y_ = 15;
  int32_t double_click_ms_ = 500;
  std::function<void(std::string_view)> trace_;
  TimerQueue timers_;
  intptr_t capture_window_ = 0;
  uint64_t damage_count_ = 0;
};

}  // namespace host
