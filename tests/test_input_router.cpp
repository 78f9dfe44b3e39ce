// The container's input rules, seen from a small control with one picture box and one image:
// the pressed element keeps the pointer, double-clicks replace the second press, a release
// outside raises no Click, disabled controls get nothing, and an element destroyed by its own
// handler is let go safely.

#include <gtest/gtest.h>

#include <algorithm>

#include "host/automation/member_table.h"
#include "host/container.h"
#include "host/elements.h"
#include "host/elements/geometry.h"
#include "host/form/form.h"
#include "host/form/input_router.h"

namespace {

class Pad : public host::UserControl {
 public:
  explicit Pad(host::Runtime& runtime)
      : UserControl(runtime), box(*this, "box"), spot(*this, "spot") {
    box.Move(0, 0, 1500, 1500);
    box.SetBorderStyle(0);
    spot.Move(0, 0, 300, 300);
    auto note = [this](const char* what) {
      return [this, what](int, const host::PointerEvent& e) {
        log.push_back(std::string(what) + " " + std::to_string(int(e.x)) + "," +
                      std::to_string(int(e.y)));
      };
    };
    box.Events().MouseDown = note("box down");
    box.Events().MouseMove = note("box move");
    box.Events().MouseUp = note("box up");
    box.Events().Click = [this](int) { log.push_back("box click"); };
    box.Events().DblClick = [this](int) { log.push_back("box dblclick"); };
    spot.Events().MouseDown = note("spot down");
    spot.Events().MouseUp = note("spot up");
  }

  const host::InterfaceInfo& Interface() const override { return Table().Interface(); }
  const host::EventInterfaceInfo& Events() const override {
    static const host::EventInterfaceInfo events{"__Pad", {}, true, {}};
    return events;
  }
  float DesignWidth() const override { return 1500; }
  float DesignHeight() const override { return 1500; }
  host::Variant Invoke(host::DispId id, host::InvokeKind kind,
                       std::span<host::Variant> args) override {
    return Table().Invoke(*this, id, kind, args);
  }

  host::PictureBox box;
  host::Image spot;
  std::vector<std::string> log;

 private:
  using PadTable = host::MemberTable<Pad>;
  static const PadTable& Table() {
    static const PadTable table(host::InterfaceInfo{"_Pad", {}, false, false, false, {}}, {});
    return table;
  }
};

class InputRules : public ::testing::Test {
 protected:
  InputRules()
      : form(runtime),
        pad(std::make_shared<Pad>(runtime)),
        site(pad, "Pad1", form, [] { return true; }),
        input(runtime) {
    site.SetExtentTwips(0, 0, 1500, 1500);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(pad->log);
    return taken;
  }

  host::Runtime runtime;
  host::Form form;
  std::shared_ptr<Pad> pad;
  host::ControlSite site;
  host::InputRouter input;
};

TEST_F(InputRules, ThePressedElementKeepsThePointerUntilTheRelease) {
  input.Press(pad->box, 1, 0, 10, 10);
  input.Move(&pad->spot, 1, 0, 5000, -40);  // far outside, over another element
  input.Release(1, 0, 5000, -40);           // outside: no Click
  input.Move(&pad->spot, 0, 0, 3, 3);       // no button: spot has no move handler
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"box down 10,10", "box move 5000,-40", "box up 5000,-40"}));
}

TEST_F(InputRules, ASecondPressInTimeIsADoubleClick) {
  input.Press(pad->box, 1, 0, 10, 10);
  input.Release(1, 0, 10, 10);
  runtime.AdvanceTime(runtime.DoubleClickTime());
  input.Press(pad->box, 1, 0, 10, 10);
  input.Release(1, 0, 10, 10);
  // A third press starts afresh.
  input.Press(pad->box, 1, 0, 10, 10);
  input.Release(1, 0, 10, 10);
  EXPECT_EQ(Take(), (std::vector<std::string>{"box down 10,10", "box up 10,10", "box click",
                                              "box dblclick", "box up 10,10", "box down 10,10",
                                              "box up 10,10", "box click"}));
}

TEST_F(InputRules, PressesTooFarApartOrOnOtherElementsAreOrdinary) {
  input.Press(pad->box, 1, 0, 10, 10);
  input.Release(1, 0, 10, 10);
  runtime.AdvanceTime(runtime.DoubleClickTime() + 1);
  input.Press(pad->box, 1, 0, 10, 10);
  input.Release(1, 0, 10, 10);
  input.Press(pad->spot, 1, 0, 10, 10);  // another element at once
  input.Release(1, 0, 10, 10);
  // An element without a double-click handler sees nothing in place of the second press.
  input.Press(pad->spot, 1, 0, 10, 10);
  input.Release(1, 0, 10, 10);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"box down 10,10", "box up 10,10", "box click",
                                      "box down 10,10", "box up 10,10", "box click",
                                      "spot down 10,10", "spot up 10,10", "spot up 10,10"}));
}

TEST_F(InputRules, AReleaseClicksOnExactlyThePixelsInsideTheBorder) {
  // 1507 twips is 100.47 pixels: the box covers pixels 0-99, its border 0-1 and 98-99.
  pad->box.Move(0, 0, 1507, 1500);
  pad->box.SetBorderStyle(1);
  const host::PixelRect rect = host::ElementRect(pad->box, 0, 0);
  ASSERT_EQ(rect.width, 100);
  const struct {
    int column;
    bool clicks;
  } cases[] = {{1, false}, {2, true}, {97, true}, {98, false}};
  for (const auto& c : cases) {
    // Where the hit test puts that pixel of the box, in the box's own units.
    const host::PointerPoint point = host::PointerPointOf(pad->box, rect, c.column, 50);
    input.Press(pad->box, 1, 0, point.x, point.y);
    input.Release(1, 0, point.x, point.y);
    runtime.AdvanceTime(runtime.DoubleClickTime() + 1);
    const std::vector<std::string> log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "box click"), c.clicks ? 1 : 0) << c.column;
  }
}

TEST_F(InputRules, ADisabledControlGetsNothing) {
  pad->SetEnabled(false);
  input.Press(pad->box, 1, 0, 10, 10);
  input.Release(1, 0, 10, 10);
  input.SetFocus(*pad, &pad->box);
  input.KeyDown(40, 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(InputRules, AnElementGoneDuringItsOwnPressIsLetGo) {
  auto doomed = std::make_unique<host::PictureBox>(*pad, "doomed");
  doomed->Move(0, 0, 100, 100);
  doomed->Events().MouseDown = [&](int, const host::PointerEvent&) { doomed.reset(); };
  input.Press(*doomed, 1, 0, 1, 1);
  input.Move(nullptr, 1, 0, 2, 2);
  input.Release(1, 0, 2, 2);
  EXPECT_FALSE(input.ButtonHeld());
}

}  // namespace
