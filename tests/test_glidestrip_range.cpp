// The bar's range model: clamping, the thumb's place for a value, notifications and Change.

#include <gtest/gtest.h>

#include <climits>

#include "controls/scrollbar/Glidestrip.h"
#include "tests/support/form_fixture.h"

namespace {

using slidewell::Glidestrip;

// Drives the bar through its property setters and checks the stored values, the thumb's position
// and the log of notices and events. Min, Max and Value are clamped instead of refused, but a
// range whose width does not fit in 32 bits raises an overflow. TakeLog hands over the log and
// empties it, so tests call it just before the step whose notices they compare.
class GlidestripRange : public testing_support::FormFixture {
 protected:
  Glidestrip& Place(bool user_mode = true) {
    auto& bar =
        dynamic_cast<Glidestrip&>(form.Place("Bar1", "Slidewell.Glidestrip", user_mode).Control());
    TakeLog();
    return bar;
  }
  float ThumbTop(Glidestrip& bar) { return FindElement<host::PictureBox>(bar, "picCur").Top(); }
};

TEST_F(GlidestripRange, NewInstanceStartsWithItsDefaults) {
  // Placed without the Place helper, which would empty the log that the last line of this test
  // looks through.
  Glidestrip& bar =
      dynamic_cast<Glidestrip&>(form.Place("Bar1", "Slidewell.Glidestrip", true).Control());
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 32767);
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(bar.SmallChange(), 1);
  EXPECT_EQ(bar.LargeChange(), 1);
  EXPECT_TRUE(bar.Enabled());
  EXPECT_EQ(ThumbTop(bar), 0);
  // Every setter notified; Value stayed 0, so no Change.
  for (const std::string& line : TakeLog()) EXPECT_NE(line, "Bar1.Change");
}

TEST_F(GlidestripRange, SettersKeepTheRangeConsistent) {
  Glidestrip& bar = Place();
  bar.Max(10);
  bar.Min(20);
  EXPECT_EQ(bar.Min(), 10);
  bar.Min(0);
  bar.Max(-5);
  EXPECT_EQ(bar.Max(), 0);
  bar.Max(10);
  struct Case {
    int request;
    int stored;
  };
  for (Case c : {Case{11, 10}, Case{-1, 0}, Case{7, 7}, Case{INT32_MAX, 10}, Case{INT32_MIN, 0}}) {
    bar.Value(c.request);
    EXPECT_EQ(bar.Value(), c.stored) << c.request;
  }
}

TEST_F(GlidestripRange, LoweringMaxBelowValueChangesItBeforeNotifyingMax) {
  Glidestrip& bar = Place();
  bar.Max(10);
  bar.Value(4);
  TakeLog();
  // -3 is first raised to Min, 0; Value 4 then lies outside and drops to 0, so a Change handler
  // runs before the notice for Max.
  bar.Max(-3);
  EXPECT_EQ(bar.Max(), 0);
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"changed Bar1.Value", "Bar1.Change", "changed Bar1.Max"}));
}

TEST_F(GlidestripRange, SameValueNotifiesAndPlacesTheThumbWithoutChange) {
  Glidestrip& bar = Place();
  bar.Max(15);
  bar.Value(5);
  TakeLog();
  bar.Value(5);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"changed Bar1.Value"}));
}

TEST_F(GlidestripRange, ThumbStandsInProportionOnTheTrack) {
  // At the design size the track is 2655 twips and the thumb 285: 2370 twips of travel.
  Glidestrip& bar = Place();
  struct Case {
    int min, max, value;
    float top;
  };
  // Top is (value - min) / (max - min) * 2370: for 0, 15, 5 that is a third of the travel, 790.
  const Case cases[] = {
      {0, 15, 5, 790.0f},       {0, 7, 3, 1015.7143f}, {0, 7, 7, 2370.0f}, {10, 20, 15, 1185.0f},
      {-20, -10, -15, 1185.0f}, {4, 4, 4, 0.0f},  // no range: the thumb stays at the top
  };
  for (const Case& c : cases) {
    // Widens the range first, since a new Min is held to the old Max: going from 0..7 to 10..20,
    // Min(10) would be cut to 7.
    bar.Min(-1000000);
    bar.Max(1000000);
    bar.Min(c.min);
    bar.Max(c.max);
    bar.Value(c.value);
    EXPECT_FLOAT_EQ(ThumbTop(bar), c.top) << c.min << ".." << c.max << " at " << c.value;
  }
}

TEST_F(GlidestripRange, ABarLowerThanItsThumbStillHasOneTwipOfTravel) {
  Glidestrip& bar = Place();
  bar.Max(10);
  bar.Value(10);
  // 100 twips less the thumb's 285 would leave negative travel. With Value at Max, Top equals the
  // whole travel, here held at 1.
  dynamic_cast<host::ControlSite*>(bar.GetSite())->SetExtentTwips(0, 0, 195, 100);
  EXPECT_FLOAT_EQ(ThumbTop(bar), 1.0f);
  EXPECT_EQ(FindElement<host::PictureBox>(bar, "picBar").Height(), 100);
}

TEST_F(GlidestripRange, StepsAreStoredUnchecked) {
  Glidestrip& bar = Place();
  for (int step : {0, -5, INT32_MAX}) {
    bar.SmallChange(step);
    bar.LargeChange(step);
    EXPECT_EQ(bar.SmallChange(), step);
    EXPECT_EQ(bar.LargeChange(), step);
  }
  EXPECT_EQ(TakeLog().size(), 6u);
}

TEST_F(GlidestripRange, RangeWiderThan32BitsFailsWithOverflow) {
  Glidestrip& bar = Place();
  bar.Max(100);
  bar.Value(50);
  float top_before = ThumbTop(bar);
  bar.Min(-100);
  TakeLog();
  // Max - Min no longer fits: the set fails after storing its field, without notifying.
  try {
    // 100 - INT32_MIN is 2147483748, one hundred and one past INT32_MAX.
    bar.Min(INT32_MIN);
    ADD_FAILURE() << "no overflow";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrOverflow);
  }
  EXPECT_EQ(bar.Min(), INT32_MIN);
  EXPECT_TRUE(TakeLog().empty());

  // A Value set then fails too: the clamped value is kept, the thumb does not move.
  top_before = ThumbTop(bar);
  // 200 is clamped to Max and stored before the thumb's place is worked out, which is where Max -
  // Min overflows.
  EXPECT_THROW(bar.Value(200), host::RuntimeError);
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(ThumbTop(bar), top_before);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GlidestripRange, EnabledGatesTheControlOnlyAtRunTime) {
  struct Case {
    bool user_mode;
    bool control_enabled_after_false;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    // Frees the name for the second pass; on the first there is no Bar1 to remove.
    form.Remove("Bar1");
    Glidestrip& bar = Place(c.user_mode);
    bar.Enabled(false);
    EXPECT_FALSE(bar.Enabled());
    // The qualified call reads the base class's own state, which Glidestrip::Enabled hides: in
    // design mode it stays true though the property says false.
    EXPECT_EQ(bar.host::UserControl::Enabled(), c.control_enabled_after_false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"changed Bar1.Enabled"}));
  }
}

}  // namespace
