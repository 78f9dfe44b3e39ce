// The bar's pointer input: dragging the thumb, paging on presses of the track, stepping on the
// arrow elements, and repeating a page or a step while the button is held. Every position is
// in twips of the control.

#include "controls/scrollbar/Glidestrip.h"

namespace slidewell {

void Glidestrip::BindPointerHandlers() {
  host::ElementEvents& thumb = picCur.Events();
  thumb.MouseDown = [this](int, const host::PointerEvent& e) { picCur_MouseDown(e.y); };
  thumb.MouseMove = [this](int, const host::PointerEvent& e) { picCur_MouseMove(e.y); };
  thumb.MouseUp = [this](int, const host::PointerEvent&) { picCur_MouseUp(); };
  host::ElementEvents& track = picBar.Events();
  track.MouseDown = [this](int, const host::PointerEvent& e) { picBar_MouseDown(e.y); };
  track.DblClick = [this](int) { picBar_DblClick(); };
  track.MouseMove = [this](int, const host::PointerEvent& e) { picBar_MouseMove(e.y); };
  track.MouseUp = [this](int, const host::PointerEvent&) { repeat_.Stop(); };
  // Plain names rather than a structured binding: lambdas take these on every compiler.
  for (const auto& arrow_mode :
       {std::pair{&picArrUp, RepeatMode::ArrowUp}, std::pair{&picArrDn, RepeatMode::ArrowDown}}) {
    const RepeatMode mode = arrow_mode.second;
    host::ElementEvents& events = arrow_mode.first->Events();
    events.MouseDown = [this, mode](int, const host::PointerEvent&) { StepByArrow(mode); };
    events.DblClick = [this, mode](int) { StepByArrow(mode); };
    events.MouseUp = [this](int, const host::PointerEvent&) { repeat_.Stop(); };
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
  const Track track = CurrentTrack();
  const double new_top =
      ThumbTopOnTrack(track, static_cast<double>(picCur.Top()) + y - grab_offset_);
  value_ = ValueAtThumbTop(track, new_top);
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
    repeat_.SetMode(RepeatMode::TrackUp);
  } else if (picCur.Top() + picCur.Height() < static_cast<float>(track_pointer_y_)) {
    StepValue(large_change_, false);
    repeat_.SetMode(RepeatMode::TrackDown);
  }
  // Level with the thumb: the repeat is armed with whatever mode it had.
  repeat_.Arm();
}

void Glidestrip::StepByArrow(RepeatMode mode) {
  StepValue(small_change_, mode == RepeatMode::ArrowUp);
  repeat_.Arm();
  repeat_.SetMode(mode);
}

void Glidestrip::tmrDelay_Timer() {
  switch (repeat_.Tick()) {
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
