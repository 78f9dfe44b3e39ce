// The form engine as a front end sees it: a frame is painted only when something it shows
// changed, the pixel size rounds half to even, Tab moves the focus without reaching a control,
// and members are found by name on the control, then on its extender.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine.h"

namespace {

class Engine : public ::testing::Test {
 protected:
  Engine() : engine(runtime) {
    engine.SetEventObserver(
        [this](host::ControlSite& site, host::DispId number, std::span<host::Variant>) {
          const host::EventInfo* info = site.Control().Events().FindByNumber(number);
          events.push_back(site.Name() + "." + (info != nullptr ? info->name : "?"));
        });
    list = &engine.GetForm().Place("List1", "Songdeck.Tunelane", true);
    bar = &engine.GetForm().Place("Bar1", "Slidewell.Glidestrip", true);
    bar->SetExtentTwips(4500, 0, 255, 2400);
    for (const char* song : {"one", "two", "three"})
      Call(*list, "AddItem", host::Variant::Text(song));
  }

  static host::Variant Call(host::ControlSite& site, const char* member, host::Variant arg) {
    host::Variant args[] = {std::move(arg)};
    return host::InvokeByName(site, member, host::InvokeKind::Method, args);
  }
  static host::Variant Get(host::ControlSite& site, const char* member) {
    return host::InvokeByName(site, member, host::InvokeKind::Get, {});
  }
  static void Let(host::ControlSite& site, const char* member, host::Variant value) {
    host::Variant args[] = {std::move(value)};
    host::InvokeByName(site, member, host::InvokeKind::Let, args);
  }

  host::Runtime runtime;
  host::FormEngine engine;
  host::ControlSite* list = nullptr;
  host::ControlSite* bar = nullptr;
  std::vector<std::string> events;
};

TEST_F(Engine, PaintsOnlyWhatChangedAndNothingWhenNothingDid) {
  const host::PixelRect first = engine.Paint();
  EXPECT_EQ(first.width, engine.WidthPixels());
  EXPECT_EQ(first.height, engine.HeightPixels());
  EXPECT_FALSE(engine.NeedsPaint());
  EXPECT_TRUE(engine.Paint().Empty());

  // A timer that changes nothing leaves nothing to paint.
  host::Timer idle(engine.GetForm(), "tmrIdle");
  int ticks = 0;
  idle.OnTimer = [&] { ++ticks; };
  idle.SetInterval(30);
  idle.SetEnabled(true);
  runtime.AdvanceTime(300);
  EXPECT_EQ(ticks, 10);
  EXPECT_FALSE(engine.NeedsPaint());

  // A new selection paints again, inside the list and nowhere else.
  Let(*list, "ListIndex", host::Variant(int32_t{1}));
  EXPECT_TRUE(engine.NeedsPaint());
  const host::PixelRect changed = engine.Paint();
  ASSERT_FALSE(changed.Empty());
  const int list_right = static_cast<int>(list->ExtentWidth() / runtime.TwipsPerPixelX());
  const int list_bottom = static_cast<int>(list->ExtentHeight() / runtime.TwipsPerPixelY());
  EXPECT_LE(changed.x + changed.width, list_right + 1);
  EXPECT_LE(changed.y + changed.height, list_bottom + 1);
  EXPECT_TRUE(engine.Paint().Empty());

  // So do a moved control, the focus mark, a new form size and a font changed in place.
  const std::vector<std::function<void()>> changes = {
      [&] { bar->SetExtentTwips(3000, 0, 255, 2400); },
      [&] { engine.Focus(*bar); },
      [&] { engine.ResizeToPixels(300, 200); },
      [&] {
        host::Variant font = Get(*list, "Font");
        host::Variant bold[] = {host::Variant::Bool(true)};
        font.Object()->Invoke(font.Object()->IdOfName("Bold"), host::InvokeKind::Let, bold);
      },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    EXPECT_TRUE(engine.NeedsPaint()) << i;
    engine.Paint();
    EXPECT_FALSE(engine.NeedsPaint()) << i;
  }
}

TEST_F(Engine, PixelSizeRoundsHalfToEven) {
  const struct {
    float twips;
    int pixels;
  } cases[] = {{6000, 400}, {6007.5f, 400}, {6022.5f, 402}, {6014, 401}, {1, 1}};
  for (const auto& c : cases) {
    engine.GetForm().SetSize(c.twips, c.twips);
    EXPECT_EQ(engine.WidthPixels(), c.pixels) << c.twips;
    EXPECT_EQ(engine.HeightPixels(), c.pixels) << c.twips;
    EXPECT_EQ(engine.Render().width(), c.pixels) << c.twips;
  }
}

TEST_F(Engine, TabMovesTheFocusAndNoControlSeesIt) {
  engine.Focus(*list);
  events.clear();
  engine.KeyDown(host::kTabKey, 0);
  EXPECT_EQ(engine.FocusedControl(), bar);
  engine.KeyUp(host::kTabKey, 0);
  engine.KeyDown(host::kTabKey, 1);
  EXPECT_EQ(engine.FocusedControl(), list);
  EXPECT_TRUE(events.empty());
  // Any other key reaches the control with the focus.
  engine.KeyDown(40, 0);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "List1.KeyDown");
}

TEST_F(Engine, MembersByNameOnTheControlThenItsExtender) {
  list->SetExtentTwips(120, 240, list->ExtentWidth(), list->ExtentHeight());
  EXPECT_EQ(host::ToI4(Get(*list, "left")), 120);
  EXPECT_EQ(host::ToI4(Get(*list, "Top")), 240);
  EXPECT_EQ(host::ToBool(Get(*list, "TabStop")), true);
  EXPECT_EQ(host::ToI4(Get(*list, "LISTCOUNT")), 3);
  try {
    Get(*list, "Colour");
    FAIL() << "no error";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrNoSuchMember);
    EXPECT_EQ(error.Description(), "List1 (Songdeck.Tunelane) has no member named 'Colour'");
  }
  EXPECT_NE(host::FindEvent(*list, "dblclick"), nullptr);
  EXPECT_EQ(host::FindEvent(*list, "Change"), nullptr);
}

}  // namespace
