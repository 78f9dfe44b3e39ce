// The list's appearance properties and its saved state: what is written, what survives saving
// and loading, and what a bad saved value does.

#include <gtest/gtest.h>

#include "controls/list/Tunelane.h"
#include "host/form/input_router.h"
#include "tests/support/form_fixture.h"

namespace {

using host::Variant;
using songdeck::Tunelane;

// Places and loads lists on the fixture's form. The references that Place and Load return point to
// the control of a site, so they must not outlive it; a control of another type makes the cast
// throw std::bad_cast.
class TunelaneAppearance : public testing_support::FormFixture {
 protected:
  Tunelane& Place(const std::string& name, bool user_mode = true) {
    return dynamic_cast<Tunelane&>(form.Place(name, "Songdeck.Tunelane", user_mode).Control());
  }
  Tunelane& Load(const std::string& name, host::PropertyBag& bag, bool user_mode = true) {
    return dynamic_cast<Tunelane&>(
        form.Load(name, "Songdeck.Tunelane", user_mode, bag, 0, 0, -1, -1).Control());
  }
  // Save is called on the site, so the list's site pointer is cast to ControlSite first. The bag
  // is returned by value and can load a second list while the first stays on the form.
  static host::PropertyBag Saved(Tunelane& list) {
    host::PropertyBag bag;
    dynamic_cast<host::ControlSite*>(list.GetSite())->Save(bag);
    return bag;
  }
};

TEST_F(TunelaneAppearance, NewInstanceSavesWhatDiffersFromTheBagDefaults) {
  Tunelane& list = Place("List1");
  host::PropertyBag bag = Saved(list);
  // White selection text, the viewport's design colour, no border and the rows the design height
  // holds all differ from the defaults; black text and True do not.
  EXPECT_EQ(bag.Keys(), (std::vector<std::string>{"Font", "BackColor", "SelectForeColor",
                                                  "BorderStyle", "VisibleItemCount"}));
  EXPECT_EQ(host::ToI4(bag.At("VisibleItemCount")), list.VisibleItemCount());
  // 0x80000007 is above the int32_t range, so the bag holds it as -2147483641, while the list's
  // getter returns it unsigned.
  EXPECT_EQ(bag.At("BackColor"), Variant(static_cast<int32_t>(0x80000007)));
  EXPECT_EQ(bag.At("SelectForeColor"), Variant(int32_t{0x00FFFFFF}));
  EXPECT_EQ(host::ToI4(bag.At("BorderStyle")), 0);

  Tunelane& loaded = Load("List2", bag);
  EXPECT_EQ(loaded.SelectForeColor(), 0x00FFFFFFu);
  EXPECT_EQ(loaded.BackColor(), 0x80000007u);
  EXPECT_EQ(loaded.BorderStyle(), songdeck::bsNone);
  EXPECT_EQ(loaded.Font()->Name(), u"宋体");
  EXPECT_DOUBLE_EQ(loaded.Font()->Size(), 10.3);
}

TEST_F(TunelaneAppearance, BlackSelectionTextIsNotSavedAndStillComesBackBlack) {
  Tunelane& list = Place("List1");
  list.SelectForeColor(0);
  host::PropertyBag bag = Saved(list);
  // A missing key stands for 0, so loading must set black and not leave the white that a new list
  // starts with.
  EXPECT_FALSE(bag.Contains("SelectForeColor"));
  EXPECT_EQ(Load("List2", bag).SelectForeColor(), 0u);
}

TEST_F(TunelaneAppearance, LoadingGivesTheCaptionsTheFontAndColour) {
  host::PropertyBag bag;
  auto font = std::make_shared<host::Font>();
  font->SetSize(14);
  bag.Put("Font", Variant(host::DispatchPtr(font)));
  bag.Put("ForeColor", Variant(int32_t{0x0000FF}));
  Tunelane& list = Load("List1", bag);
  auto& caption = FindElement<host::Label>(list, "lblItem", 0);
  // Compares pointers: the caption shares the font object from the bag instead of holding a copy.
  EXPECT_EQ(caption.GetFont(), font);
  EXPECT_EQ(caption.ForeColor(), 0x0000FF);
  // Rows made by the next resize copy row 0.
  list.VisibleItemCount(5);
  EXPECT_EQ(FindElement<host::Label>(list, "lblItem", 4).GetFont(), font);
}

TEST_F(TunelaneAppearance, ABagWithoutFontGivesAFreshFontWithItsOwnDefaults) {
  host::PropertyBag bag;
  Tunelane& list = Load("List1", bag);
  host::Font defaults;
  // A placed list saves 宋体 at 10.3, but a bag without a font must yield what a default-constructed
  // Font has.
  EXPECT_EQ(list.Font()->Name(), defaults.Name());
  EXPECT_DOUBLE_EQ(list.Font()->Size(), defaults.Size());
  EXPECT_EQ(FindElement<host::Label>(list, "lblItem", 0).GetFont(), list.Font());
}

TEST_F(TunelaneAppearance, SavedRowCountIsReplacedByTheNextResize) {
  host::PropertyBag bag;
  // 1 lies below the minimum of two rows, so the saved value cannot pass the check by surviving.
  bag.Put("VisibleItemCount", Variant(int32_t{1}));
  bag.Put("BorderStyle", Variant(int32_t{0}));
  host::ControlSite& site = form.Load("List1", "Songdeck.Tunelane", true, bag, 0, 0, -1, -1);
  auto& list = dynamic_cast<Tunelane&>(site.Control());
  // Loading sized it already: the height decides the row count, at least 2.
  EXPECT_GE(list.VisibleItemCount(), 2);
}

TEST_F(TunelaneAppearance, DisabledInADesignerStillTakesInput) {
  Tunelane& design = Place("List1", false);
  design.AddItem("a");
  design.Enabled(false);
  EXPECT_FALSE(design.Enabled());
  host::PropertyBag bag = Saved(design);
  // The designer saves the False although its own list still takes the press; the list loaded from
  // this bag in user mode obeys it and selects nothing.
  EXPECT_EQ(bag.At("Enabled"), Variant::Bool(false));
  host::InputRouter input(runtime);
  input.Press(FindElement<host::Image>(design, "imgItem", 0), 1, 0, 10, 10);
  EXPECT_EQ(design.ListIndex(), 0);

  Tunelane& run = Load("List2", bag, true);
  run.AddItem("a");
  // Ends the press on the first list before the same router presses the second.
  input.Release(1, 0, 10, 10);
  input.Press(FindElement<host::Image>(run, "imgItem", 0), 1, 0, 10, 10);
  EXPECT_EQ(run.ListIndex(), -1);
}

TEST_F(TunelaneAppearance, SettersNotifyAndLeaveTheCaptionsAlone) {
  Tunelane& list = Place("List1");
  auto& caption = FindElement<host::Label>(list, "lblItem", 0);
  const int32_t caption_colour = caption.ForeColor();
  // Drops what placing the list logged, so the comparison below sees the four setters alone, in
  // call order.
  TakeLog();
  list.ForeColor(0x123456);
  list.BackColor(0x00FF00);
  list.BorderStyle(songdeck::bsNone);  // unchanged, still handled and notified
  list.SelectPicture(std::make_shared<host::Picture>(1, 1, std::vector<uint32_t>{0}));
  EXPECT_EQ(list.ForeColor(), 0x123456u);
  // The setter leaves the caption as it was, whereas loading passes the colour on to it.
  EXPECT_EQ(caption.ForeColor(), caption_colour);
  EXPECT_EQ(FindElement<host::PictureBox>(list, "picViewPort").BackColor(), 0x00FF00);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"changed List1.ForeColor", "changed List1.BackColor",
                                      "changed List1.BorderStyle", "changed List1.SelectPicture"}));
}

TEST_F(TunelaneAppearance, ChangingTheFontObjectItselfDoesNotRemeasure) {
  Tunelane& list = Place("List1");
  list.VisibleItemCount(4);
  const float height = list.GetSite()->ExtentHeight();
  // The size is changed on the font object and not through a property of the list, so the height
  // reached with four rows stays.
  list.Font()->SetSize(30);
  EXPECT_EQ(list.GetSite()->ExtentHeight(), height);
}

TEST_F(TunelaneAppearance, BadSavedValuesStopTheReadingWhereTheyStand) {
  struct Case {
    const char* key;
    Variant value;
    int32_t number;
  };
  // 70000 must already fail in the conversion, while 5 converts and is then refused as a value.
  // The text and the Picture are of the wrong type for their properties.
  const Case cases[] = {
      {"BorderStyle", Variant(int32_t{70000}), host::kErrOverflow},
      {"BorderStyle", Variant(int32_t{5}), host::kErrInvalidPropertyValue},
      {"BackColor", Variant::Text("blue"), host::kErrTypeMismatch},
      {"Font",
       Variant(host::DispatchPtr(std::make_shared<host::Picture>(1, 1, std::vector<uint32_t>{0}))),
       host::kErrTypeMismatch},
  };
  for (const Case& c : cases) {
    host::PropertyBag bag;
    bag.Put("ForeColor", Variant(int32_t{0x42}));
    bag.Put(c.key, c.value);
    bag.Put("VisibleItemCount", Variant(int32_t{3}));
    try {
      form.Load("Bad", "Songdeck.Tunelane", true, bag, 0, 0, -1, -1);
      ADD_FAILURE() << c.key << " was accepted";
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), c.number) << c.key;
    }
    // The form keeps no half-loaded control.
    EXPECT_EQ(form.Find("Bad"), nullptr);
  }
}

}  // namespace
