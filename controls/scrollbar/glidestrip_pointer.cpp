// The bar's pointer input: dragging the thumb, paging on presses of the track, stepping on the
// arrow elements, and repeating a page or a step while the button is held. Every position is
// in twips of the control.

#include "controls/scrollbar/Glidestrip.h"

namespace slidewell {
namespace {

constexpr int32_t kFirstRepeatMs = 400;
constexpr int32_t kRepeatMs = 50;

}  // namespace

Glidestrip::RepeatMode Glidestrip::RepeatModeOfTag(const std::string& tag) {
  if (tag == "ArrUp") return RepeatMode::ArrowUp;
  if (tag == "ArrDn") return RepeatMode::ArrowDown;
  if (tag == "BarUp") return RepeatMode::TrackUp;
  if (tag == "BarDn") return RepeatMode::TrackDown;
  return RepeatMode::None;
}

const char* Glidestrip::TagOf(RepeatMode mode) {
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

void Glidestrip::BindPointerHandlers() {
  host::ElementEvents& thumb = picCur.Events();
  thumb.MouseDown = [this](int, const host::PointerEvent& e) { picCur_MouseDown(e.y); };
  thumb.MouseMove = [this](int, const host::PointerEvent& e) { picCur_MouseMove(e.y); };
  thumb.MouseUp = [this](int, const host::PointerEvent&) { picCur_MouseUp(); };
  host::ElementEvents& track = picBar.Events();
  track.MouseDown = [this](int, const host::PointerEvent& e) { picBar_MouseDown(e.y); };
  track.DblClick = [this](int) { picBar_DblClick(); };
  track.MouseMove = [this](int, const host::PointerEvent& e) { picBar_MouseMove(e.y); };
  track.MouseUp = [this](int, const host::PointerEvent&) { StopRepeat(); };
  for (auto [arrow, mode] :
       {std::pair{&picArrUp, RepeatMode::ArrowUp}, std::pair{&picArrDn, RepeatMode::ArrowDown}}) {
    host::ElementEvents& events = arrow->Events();
    events.MouseDown = [this, mode](int, const host::PointerEvent&) { StepByArrow(mode); };
    events.DblClick = [this, mode](int) { StepByArrow(mode); };
    events.MouseUp = [this](int, const host::PointerEvent&) { StopRepeat(); };
  }
  tmrDelay.OnTimer = [this] { tmrDelay_Timer(); };
}

void Glidestrip::picCur_MouseDown(float y) {
  grab_offset_ = host::RoundToInt32(y);
  thumb_grabbed_ = true;
  GetRuntime().SetCapture(picCur.HWnd());
}

void Glidestrip::picCur_MouseMove(float y) {
  if (!thumb_grabbed_) return;
  if (y - static_cast<float>(grab_offset_) == 0) return;
  if (max_ <= min_) return;
  int32_t old_value = value_;
  moved_while_grabbed_ = true;

  // The drag is measured from where the thumb stands, in whole twips.
  const double track_top = picBar.Top();
  // A bar restored from saved state has not measured its travel before its first layout.
  const int32_t travel = track_travel_ < 1 ? 1 : track_travel_;
  double new_top = host::RoundHalfEven(static_cast<double>(picCur.Top()) + y - grab_offset_);
  if (track_top > new_top) new_top = host::RoundHalfEven(track_top);
  if (track_top + travel < new_top) new_top = host::RoundHalfEven(track_top + travel);
  float fraction = static_cast<float>((new_top - track_top) / travel);
  int32_t range = host::CheckedSub(max_, min_);
  value_ = host::CheckedAdd(min_, host::RoundToInt32(static_cast<double>(fraction) * range));
  if (value_ < min_) value_ = min_;
  if (value_ > max_) value_ = max_;
  picCur.SetTop(static_cast<float>(new_top));
  picBar.Refresh();
  if (value_ != old_value) Fire(GlidestripEvent::Scroll);
}

void Glidestrip::picCur_MouseUp() {
  GetRuntime().SetCapture(0);
  thumb_grabbed_ = false;
  if (moved_while_grabbed_) {
    // The host's Change handler still sees the drag as under way.
    Fire(GlidestripEvent::Change);
    moved_while_grabbed_ = false;
  }
  // Snaps the thumb to the exact place of Value.
  Value(value_);
}

void Glidestrip::picBar_MouseDown(float y) {
  track_pointer_y_ = host::RoundToInt32(static_cast<double>(picBar.Top()) + y);
  PageTowardsPointer();
}

void Glidestrip::picBar_DblClick() {
  PageTowardsPointer();
}

void Glidestrip::picBar_MouseMove(float y) {
  track_pointer_y_ = host::RoundToInt32(static_cast<double>(picBar.Top()) + y);
}

void Glidestrip::PageTowardsPointer() {
  if (picCur.Top() > static_cast<float>(track_pointer_y_)) {
    StepValue(large_change_, true);
    tmrDelay.SetTag(TagOf(RepeatMode::TrackUp));
  } else if (picCur.Top() + picCur.Height() < static_cast<float>(track_pointer_y_)) {
    StepValue(large_change_, false);
    tmrDelay.SetTag(TagOf(RepeatMode::TrackDown));
  }
  // Level with the thumb: the timer is armed with whatever mode it had.
  ArmRepeat();
}

void Glidestrip::StepByArrow(RepeatMode mode) {
  StepValue(small_change_, mode == RepeatMode::ArrowUp);
  ArmRepeat();
  tmrDelay.SetTag(TagOf(mode));
}

void Glidestrip::ArmRepeat() {
  tmrDelay.SetInterval(kFirstRepeatMs);
  tmrDelay.SetEnabled(true);
}

void Glidestrip::StopRepeat() {
  tmrDelay.SetEnabled(false);
}

void Glidestrip::tmrDelay_Timer() {
  tmrDelay.SetInterval(kRepeatMs);
  switch (RepeatModeOfTag(tmrDelay.Tag())) {
    case RepeatMode::ArrowDown:
      StepValue(small_change_, false);
      break;
    case RepeatMode::ArrowUp:
      StepValue(small_change_, true);
      break;
    case RepeatMode::TrackDown:
      if (picCur.Top() + picCur.Height() < static_cast<float>(track_pointer_y_)) {
        StepValue(large_change_, false);
      }
      break;
    case RepeatMode::TrackUp:
      if (picCur.Top() > static_cast<float>(track_pointer_y_)) StepValue(large_change_, true);
      break;
    case RepeatMode::None:
      break;
  }
}

}  // namespace slidewell
