/*
 * Runs a two-speed repeat on one timer, with the mode stored as text in the timer itself. Arming
 * sets the long wait, and a tick shortens it and reports the mode. Stopping only disables the
 * timer, so the last mode remains until another is set.
 */
#include "controls/scrollbar/auto_repeat.h"

namespace slidewell {
namespace {

constexpr int32_t kFirstRepeatMs = 400;
constexpr int32_t kRepeatMs = 50;

}  // namespace

void AutoRepeat::Arm() {
  timer_.SetInterval(kFirstRepeatMs);
  timer_.SetEnabled(true);
}

void AutoRepeat::SetMode(RepeatMode mode) {
  timer_.SetTag(TagOf(mode));
}

void AutoRepeat::Stop() {
  timer_.SetEnabled(false);
}

RepeatMode AutoRepeat::Tick() {
  timer_.SetInterval(kRepeatMs);
  return ModeOfTag(timer_.Tag());
}

// Must mirror TagOf: a text changed in only one of them would read back as None.
RepeatMode AutoRepeat::ModeOfTag(const std::string& tag) {
  if (tag == "ArrUp") return RepeatMode::ArrowUp;
  if (tag == "ArrDn") return RepeatMode::ArrowDown;
  if (tag == "BarUp") return RepeatMode::TrackUp;
  if (tag == "BarDn") return RepeatMode::TrackDown;
  return RepeatMode::None;
}

const char* AutoRepeat::TagOf(RepeatMode mode) {
  switch (mode) {
    case RepeatMode::ArrowUp:
      return "ArrUp";
    case RepeatMode::ArrowDown:
      return "ArrDn";
    case RepeatMode::TrackUp:
      return "BarUp";
    case RepeatMode::TrackDown:
      return "BarDn";
    case RepeatMode::None:
      break;
  }
  return "";
}

}  // namespace slidewell
