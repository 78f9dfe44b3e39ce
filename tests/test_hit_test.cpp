// Finding what lies under a point of a form, for a real window's pointer input.

#include <gtest/gtest.h>

#include "controls/list/Tunelane.h"
#include "host/view/hit_test.h"
#include "tests/support/form_fixture.h"

namespace {

class HitTest : public testing_support::FormFixture {
 protected:
  HitTest() {
    host::ControlSite& site = form.Place("List1", "Songdeck.Tunelane", true);
    site.SetExtentTwips(300, 150, site.ExtentWidth(), site.ExtentHeight());  // at (20, 10) px
    list = &dynamic_cast<songdeck::Tunelane&>(site.Control());
    list->BorderStyle(songdeck::bsNone);
    list->VisibleItemCount(4);
    for (int i = 0; i < 6; ++i) list->AddItem("item " + std::to_string(i));
    list->ListIndex(1);
  }

  std::string NameAt(int x, int y) {
    auto hit = host::HitTestForm(form, x, y);
    if (!hit) return "nothing";
    std::string name = hit->element->Name();
    if (hit->element->Index() >= 0) name += "(" + std::to_string(hit->element->Index()) + ")";
    return name;
  }

  songdeck::Tunelane* list = nullptr;
};

TEST_F(HitTest, FrontMostElementUnderThePoint) {
  const int h = static_cast<int>(FindElement<host::Image>(*list, "imgItem", 0).Height());
  const int bar_left = 20 + static_cast<int>(FindElement<host::Image>(*list, "imgItem", 0).Width());
  struct Case {
    int x, y;
    std::string expected;
  };
  const Case cases[] = {
      {25, 10 + 3, "imgItem(0)"},      // the caption lets the pointer through to its row
      {25, 10 + h + 3, "picSelItem"},  // the highlight lies over the selected row
      {25, 10 + 3 * h + 3, "imgItem(3)"},
      {bar_left + 5, 10 + 2 * h, "picBar"},  // the embedded bar's track
      {bar_left + 5, 10 + 2, "picCur"},      // its thumb, at the top
      {5, 5, "nothing"},                     // beside the list
      {25, 10 + 4 * h + 40, "nothing"},      // below it
  };
  for (const Case& c : cases) EXPECT_EQ(NameAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(HitTest, PositionsComeInTheElementsOwnUnits) {
  const int h = static_cast<int>(FindElement<host::Image>(*list, "imgItem", 0).Height());
  auto row = host::HitTestForm(form, 25, 10 + 2 * h + 4);
  ASSERT_TRUE(row);
  EXPECT_FLOAT_EQ(row->x, 5 * 15.0f);  // an image reports twips from its corner
  EXPECT_FLOAT_EQ(row->y, 4 * 15.0f);
  auto highlight = host::HitTestForm(form, 25, 10 + h + 4);
  ASSERT_TRUE(highlight);
  EXPECT_FLOAT_EQ(highlight->x, 5);  // the highlight measures in pixels
  EXPECT_FLOAT_EQ(highlight->y, 4);
  // A point far outside still converts, for moves of a pressed element.
  auto outside = host::LocalPoint(form, *highlight->element, 25, 0);
  ASSERT_TRUE(outside);
  EXPECT_FLOAT_EQ(outside->y, -10.0f - h);
}

}  // namespace
