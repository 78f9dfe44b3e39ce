// The container services a control relies on, seen from a small probe control: life-cycle
// order, resizing from inside the resize handling, scale, events with by-reference arguments,
// ambient mode, the extender and the property bag's default rule.

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/automation/member_builders.h"
#include "host/automation/member_table.h"
#include "host/container.h"
#include "host/form/form.h"
#include "host/server/server.h"

namespace {

using host::Variant;
using host::VarType;

// Snaps its height to whole steps of 300 twips on every resize, as a list snaps to whole rows.
class Probe : public host::UserControl {
 public:
  explicit Probe(host::Runtime& runtime) : UserControl(runtime) {}

  std::vector<std::string> calls;
  std::function<void()> on_resize;

  const host::InterfaceInfo& Interface() const override { return Table().Interface(); }
  const host::EventInterfaceInfo& Events() const override {
    static const host::EventInterfaceInfo events{
        "__Probe", {}, true, {{"KeyDown", 1, {host::ByRef("KeyCode", host::Type(VarType::I2))}}}};
    return events;
  }
  float DesignWidth() const override { return 1500; }
  float DesignHeight() const override { return 1000; }
  Variant Invoke(host::DispId id, host::InvokeKind kind, std::span<Variant> args) override {
    return Table().Invoke(*this, id, kind, args);
  }

  // Raises KeyDown and gives back the key code as the host's handler left it.
  int16_t RaiseKey(int16_t key_code) {
    Variant args[] = {Variant(key_code)};
    RaiseEvent(1, args);
    return host::ToI2(args[0]);
  }
  void SetHeightFromHost(float twips) { SetHeight(twips); }
  float Scale() const { return ScaleHeight(); }
  void UsePixels() { SetScaleMode(host::ScaleMode::Pixels); }
  bool UserMode() const { return Ambient().UserMode; }
  host::Dispatch& ExtenderObject() { return Extender(); }

 protected:
  void UserControl_Initialize() override { calls.push_back("Initialize"); }
  void UserControl_InitProperties() override { calls.push_back("InitProperties"); }
  void UserControl_ReadProperties(host::PropertyBag& bag) override {
    calls.push_back("ReadProperties Steps=" + host::ToUtf8(bag.ReadProperty("Steps", int16_t{3})));
  }
  void UserControl_Resize() override {
    calls.push_back("Resize " + std::to_string(static_cast<int>(Height())));
    float snapped = 300.0f * static_cast<int>(Height() / 300.0f + 0.5f);
    if (snapped != Height()) SetHeight(snapped);
    calls.push_back("Resize done " + std::to_string(static_cast<int>(Height())));
    if (on_resize) on_resize();
  }

 private:
  using Table_ = host::MemberTable<Probe>;
  static const Table_& Table() {
    static const Table_ table(host::InterfaceInfo{"_Probe", {}, false, false, false, {}}, {});
    return table;
  }
};

class Container : public ::testing::Test {
 protected:
  Container() : form(runtime) {}

  std::unique_ptr<host::ControlSite> Site(bool user_mode = true) {
    probe = std::make_shared<Probe>(runtime);
    return std::make_unique<host::ControlSite>(probe, "Probe1", form,
                                               [user_mode] { return user_mode; });
  }

  host::Runtime runtime;
  host::Form form;
  std::shared_ptr<Probe> probe;
};

// A control whose construction fails once its base is built.
class FailsToConstruct : public Probe {
 public:
  explicit FailsToConstruct(host::Runtime& runtime) : Probe(runtime) {
    throw std::runtime_error("construction failed");
  }
};

// DllCanUnloadNow answers from this count: a failed construction must leave it as it was, and it
// must come back to nothing when the last instance goes, all within one process.
TEST_F(Container, TheLiveInstanceCountKeepsNoFailedConstruction) {
  host::ControlFactory<FailsToConstruct> failing;
  EXPECT_THROW(failing.CreateInstance(runtime), std::runtime_error);
  EXPECT_THROW(failing.CreateInstance(runtime), std::runtime_error);
  EXPECT_FALSE(failing.HasLiveInstances());

  host::ControlFactory<Probe> probes;
  EXPECT_FALSE(probes.HasLiveInstances());
  auto first = probes.CreateInstance(runtime);
  auto second = probes.CreateInstance(runtime);
  EXPECT_TRUE(probes.HasLiveInstances());
  first.reset();
  EXPECT_TRUE(probes.HasLiveInstances());
  second.reset();
  EXPECT_FALSE(probes.HasLiveInstances());
}

TEST_F(Container, LifeCycleOrderForNewAndSavedInstances) {
  auto placed = Site();
  placed->InitNew();
  placed->SetExtentTwips(0, 0, 1500, 900);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Initialize", "InitProperties", "Resize 900",
                                                    "Resize done 900"}));

  auto loaded = Site();
  host::PropertyBag bag;
  bag.Put("Steps", int32_t{5});
  loaded->Load(bag);
  loaded->SetExtentTwips(0, 0, 1500, 900);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Initialize", "ReadProperties Steps=5",
                                                    "Resize 900", "Resize done 900"}));
}

TEST_F(Container, SettingTheHeightResizesBeforeItReturnsAndNestsOnce) {
  auto site = Site();
  site->InitNew();
  site->SetExtentTwips(0, 0, 1500, 1000);
  // 1000 snaps to 900 from inside its own resize handling; the nested run finds it snapped.
  EXPECT_EQ(probe->calls,
            (std::vector<std::string>{"Initialize", "InitProperties", "Resize 1000", "Resize 900",
                                      "Resize done 900", "Resize done 900"}));
  probe->calls.clear();
  probe->SetHeightFromHost(900);  // unchanged: no resize at all
  EXPECT_TRUE(probe->calls.empty());
  probe->SetHeightFromHost(1190);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Resize 1190", "Resize 1200",
                                                    "Resize done 1200", "Resize done 1200"}));
  EXPECT_EQ(site->ExtentHeight(), 1200);
}

TEST_F(Container, ScaleHeightFollowsTheScreensTwipsPerPixel) {
  auto site = Site();
  probe->UsePixels();
  site->SetExtentTwips(0, 0, 1500, 1800);
  EXPECT_FLOAT_EQ(probe->Scale(), 120);  // 15 twips a pixel
  runtime.SetTwipsPerPixel(10, 10);      // a denser screen
  EXPECT_FLOAT_EQ(probe->Scale(), 180);
}

TEST_F(Container, HostHandlersChangeByReferenceArguments) {
  auto site = Site();
  site->SetEventSink([](host::DispId number, std::span<Variant> args) {
    ASSERT_EQ(number, 1);
    if (host::ToI2(args[0]) == 40) args[0] = Variant(int16_t{0});
  });
  EXPECT_EQ(probe->RaiseKey(40), 0);
  EXPECT_EQ(probe->RaiseKey(38), 38);
}

TEST_F(Container, AmbientUserModeComesFromTheSite) {
  auto design = Site(false);
  EXPECT_FALSE(probe->UserMode());
  auto run = Site(true);
  EXPECT_TRUE(probe->UserMode());
}

TEST_F(Container, ExtenderWorksInTheHoldersScale) {
  auto site = Site();
  site->SetExtentTwips(150, 300, 1500, 900);
  host::Dispatch& extender = probe->ExtenderObject();
  EXPECT_TRUE(host::ToBool(extender.Get(extender.IdOfName("TabStop"))));
  extender.Call(extender.IdOfName("Move"), {Variant(30.0f), Variant(45.0f)});
  EXPECT_EQ(site->LeftTwips(), 30);
  EXPECT_EQ(site->TopTwips(), 45);
  EXPECT_EQ(site->ExtentWidth(), 1500);  // Move with two arguments keeps the size
  extender.Let(extender.IdOfName("Height"), Variant(1190.0f));
  EXPECT_EQ(site->ExtentHeight(), 1200);  // the control snapped it in its resize handling
  EXPECT_EQ(host::ToUtf8(extender.Get(extender.IdOfName("Name"))), "Probe1");
}

TEST(PropertyBag, DefaultsAreNotWrittenAndAbsentKeysReadAsDefault) {
  host::PropertyBag bag;
  bag.WriteProperty("Count", int32_t{8}, int16_t{8});  // equal across integer widths
  bag.WriteProperty("Flag", Variant::Bool(true), Variant::Bool(true));
  bag.WriteProperty("Colour", int32_t{-2147483633}, int32_t{-2147483633});
  EXPECT_TRUE(bag.Keys().empty());
  bag.WriteProperty("Count", int32_t{9}, int16_t{8});
  bag.WriteProperty("Name", Variant::Text("8"), int16_t{8});  // a text is not the number 8
  EXPECT_EQ(bag.Keys(), (std::vector<std::string>{"Count", "Name"}));
  EXPECT_EQ(bag.ReadProperty("Count", int16_t{8}), Variant(int32_t{9}));
  EXPECT_EQ(bag.ReadProperty("Missing", int16_t{8}), Variant(int16_t{8}));
  bag.WriteProperty("Count", int32_t{8}, int16_t{8});  // back to its default: removed
  EXPECT_EQ(bag.Keys(), (std::vector<std::string>{"Name"}));
}

}  // namespace
