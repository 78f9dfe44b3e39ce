/*
 * Keeps the value between its bounds and the thumb picture at the place that value stands for.
 * Steps, new bounds, defaults and layout all end in the Value setter, which clamps, moves the
 * thumb and reports the change. Loading saved state writes the fields directly and leaves the
 * thumb where it is. The measured travel ties layout to the range, so it has to be current before
 * a Value set places the thumb. For C++ hosts, ConnectEvents turns the numbered events back into
 * typed calls.
 */
#include "controls/scrollbar/Glidestrip.h"

#include "controls/scrollbar/glidestrip_skin.h"
#include "host/container/event_args.h"
#include "host/server/first_use.h"

namespace slidewell {
namespace {

constexpr const char* kApplicationTitle = "Slidewell";

host::PicturePtr PictureOf(const SkinPixels& skin) {
  return std::make_shared<host::Picture>(skin.width, skin.height, skin.rgb);
}

}  // namespace

Glidestrip::Glidestrip(host::Runtime& runtime)
    : UserControl(runtime),
      picBar(*this, "picBar"),
      picCur(*this, "picCur"),
      picArrUp(*this, "picArrUp"),
      picArrDn(*this, "picArrDn"),
      tmrDelay(*this, "tmrDelay") {
  SetBackColor(static_cast<int32_t>(0x80000005));
  picBar.Move(0, 0, 210, 2655);
  picBar.SetBorderStyle(0);
  picBar.SetPicture(PictureOf(TrackPixels()));

  picCur.SetBorderStyle(0);
  picCur.SetBackColor(0x000000FF);
  picCur.SetAutoSize(true);
  picCur.SetPicture(PictureOf(ThumbPixels()));
  // Only a position is given: the size follows the picture through AutoSize, and
  // MeasureTrackTravel depends on the resulting height.
  picCur.Move(30, 210);

  picArrUp.Move(0, 90, 135, 75);
  picArrUp.SetVisible(false);
  picArrDn.Move(30, 2640, 120, 75);
  picArrDn.SetVisible(false);

  // Stays off until AutoRepeat::Arm gives it an interval and starts it.
  tmrDelay.SetEnabled(false);
  tmrDelay.SetInterval(0);

  BindPointerHandlers();
  BindKeyHandlers();
}

void Glidestrip::StepValue(int32_t step, bool up) {
  // Widened before the arithmetic, so neither the negation nor the sum can overflow. From
  // 2147483000, a step of 1000 down gives 2147484000, which is then cut to 2147483647. Up
  // subtracts, because Min is at the top.
  int64_t target = static_cast<int64_t>(value_) + (up ? -static_cast<int64_t>(step) : step);
  // Detected, never wrapped: the value goes to the end of the 32-bit range, then the setter
  // clamps it into Min..Max.
  if (target > INT32_MAX) target = INT32_MAX;
  if (target < INT32_MIN) target = INT32_MIN;
  Value(static_cast<int32_t>(target));
}

// Serves the events without arguments. Key events carry by-reference arguments and are raised
// through RaiseKeyEvent and RaiseKeyAsciiEvent instead.
void Glidestrip::Fire(GlidestripEvent event) {
  RaiseEvent(static_cast<host::DispId>(event), {});
}

void Glidestrip::Value(int32_t value) {
  int32_t old_value = value_;
  value_ = value;
  // Max is applied before Min, so Min wins if the bounds are crossed, which loaded state can bring
  // about.
  if (value_ > max_) value_ = max_;
  if (value_ < min_) value_ = min_;
  // Done even when the value is unchanged: a new range or a new travel gives the same value
  // another place.
  picCur.SetTop(static_cast<float>(ThumbTopOf(CurrentTrack(), value_)));
  PropertyChanged("Value");
  if (value_ != old_value && !moved_while_grabbed_) Fire(GlidestripEvent::Change);
}

void Glidestrip::Min(int32_t value) {
  // A bound that would cross the other stops at it: with Max at 100, Min(150) stores 100. The
  // Value call then pulls the value into the new range, so Change can fire before the property
  // notification for Min.
  min_ = value > max_ ? max_ : value;
  Value(value_);
  PropertyChanged("Min");
}

void Glidestrip::Max(int32_t value) {
  max_ = value < min_ ? min_ : value;
  Value(value_);
  PropertyChanged("Max");
}

void Glidestrip::LargeChange(int32_t value) {
  large_change_ = value;
  PropertyChanged("LargeChange");
}

void Glidestrip::SmallChange(int32_t value) {
  small_change_ = value;
  PropertyChanged("SmallChange");
}

void Glidestrip::Enabled(bool value) {
  enabled_flag_ = value;
  // In a designer the control itself stays usable whatever the stored flag says.
  if (Ambient().UserMode) SetEnabled(value);
  PropertyChanged("Enabled");
}

Track Glidestrip::CurrentTrack() const {
  return Track{picBar.Top(), track_travel_, min_, max_};
}

int32_t Glidestrip::MeasureTrackTravel() const {
  // The thumb's top can go down by the track's height less its own: 2655 with a thumb of 285 gives
  // 2370. A control shorter than its thumb still gets 1.
  int32_t travel = host::RoundToInt32(static_cast<double>(picBar.Height()) - picCur.Height());
  return travel < 1 ? 1 : travel;
}

void Glidestrip::UserControl_InitProperties() {
  // Measured first, because the Max, Min and Value setters below each place the thumb with it.
  track_travel_ = MeasureTrackTravel();
  Max(32767);
  Min(0);
  Value(0);
  SmallChange(1);
  LargeChange(1);
  Enabled(true);
  host::RecordFirstUse(GetRuntime().Settings(), kApplicationTitle);
}

// Bypassing the setters keeps loading free of notifications and of clamping against bounds not yet
// read. Through the setter, a saved Min of 500 would be cut to a Max that is still 0.
void Glidestrip::UserControl_ReadProperties(host::PropertyBag& bag) {
  // Stored as read: the next layout pass or Value set restores the range.
  min_ = host::ToI4(bag.ReadProperty("Min", int16_t{0}));
  max_ = host::ToI4(bag.ReadProperty("Max", int16_t{32767}));
  small_change_ = host::ToI4(bag.ReadProperty("SmallChange", int16_t{1}));
  large_change_ = host::ToI4(bag.ReadProperty("LargeChange", int16_t{1}));
  value_ = host::ToI4(bag.ReadProperty("Value", int16_t{0}));
  enabled_flag_ = host::ToBool(bag.ReadProperty("Enabled", host::Variant::Bool(true)));
  SetEnabled(Ambient().UserMode ? enabled_flag_ : true);
}

// The defaults here must stay equal to those in UserControl_ReadProperties, or a value the bag
// leaves out as default would load as something else.
void Glidestrip::UserControl_WriteProperties(host::PropertyBag& bag) {
  bag.WriteProperty("Min", min_, int16_t{0});
  bag.WriteProperty("Max", max_, int16_t{32767});
  bag.WriteProperty("SmallChange", small_change_, int16_t{1});
  bag.WriteProperty("LargeChange", large_change_, int16_t{1});
  bag.WriteProperty("Value", value_, int16_t{0});
  bag.WriteProperty("Enabled", host::Variant::Bool(enabled_flag_), host::Variant::Bool(true));
}

void Glidestrip::UserControl_Resize() {
  picArrUp.SetTop(0);
  picBar.SetTop(0);
  // The order matters: the travel is measured from this new height, and Value then uses the
  // travel. Halving the travel from 2000 to 1000 moves a mid-range thumb from 1000 to 500.
  picBar.SetHeight(Height());
  picArrDn.SetTop(picBar.Top() + picBar.Height());
  track_travel_ = MeasureTrackTravel();
  Value(value_);
}

void ConnectEvents(host::ControlSite& site, GlidestripEvents& sink) {
  // The sink is held by reference, so it must outlive its connection to the site. Event numbers
  // outside the switch are ignored.
  site.SetEventSink([&sink](host::DispId number, std::span<host::Variant> args) {
    switch (static_cast<GlidestripEvent>(number)) {
      case GlidestripEvent::KeyDown:
        host::WithKeyArguments(args,
                               [&](int16_t& key, int16_t& shift) { sink.KeyDown(key, shift); });
        break;
      case GlidestripEvent::KeyUp:
        host::WithKeyArguments(args, [&](int16_t& key, int16_t& shift) { sink.KeyUp(key, shift); });
        break;
      case GlidestripEvent::KeyPress:
        host::WithKeyAsciiArgument(args, [&](int16_t& ascii) { sink.KeyPress(ascii); });
        break;
      case GlidestripEvent::Change:
        sink.Change();
        break;
      case GlidestripEvent::Scroll:
        sink.Scroll();
        break;
    }
  });
}

}  // namespace slidewell
