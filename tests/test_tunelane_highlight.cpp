// The highlight over the selected row: its place, its two edge lines, the selection picture
// under them and the caption drawn again in the selection colour.

#include <gtest/gtest.h>

#include "controls/list/Tunelane.h"
#include "host/render/canvas.h"
#include "tests/support/form_fixture.h"

namespace {

using songdeck::Tunelane;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0x0000FF;  // the highlight's own background, &H00FF0000&
constexpr uint32_t kRed = 0xFF0000;

class TunelaneHighlight : public testing_support::FormFixture {
 protected:
  TunelaneHighlight()
      : list(dynamic_cast<Tunelane&>(form.Place("List1", "Songdeck.Tunelane", true).Control())),
        highlight(FindElement<host::PictureBox>(list, "picSelItem")) {
    list.VisibleItemCount(4);
  }

  const host::Canvas& Drawing() {
    const host::Canvas* drawing = highlight.Drawing();
    if (drawing == nullptr) throw std::runtime_error("nothing drawn");
    return *drawing;
  }

  int CountOf(uint32_t colour) {
    int count = 0;
    for (uint32_t pixel : Drawing().pixels()) count += pixel == colour;
    return count;
  }

  Tunelane& list;
  host::PictureBox& highlight;
};

TEST_F(TunelaneHighlight, EdgeLinesRunAlongTheRightColumnAndBottomRow) {
  list.AddItem(u"");
  list.ListIndex(0);
  const host::Canvas& drawing = Drawing();
  const int w = drawing.width() - 1;
  const int h = drawing.height() - 1;
  EXPECT_EQ(drawing.width(), static_cast<int>(highlight.Width()));
  EXPECT_EQ(drawing.height(), static_cast<int>(highlight.Height()));
  for (int y = 0; y <= h; ++y) EXPECT_EQ(drawing.GetPixel(w, y), kBlack) << y;
  for (int x = 0; x <= w; ++x) EXPECT_EQ(drawing.GetPixel(x, h), kBlack) << x;
  // An empty caption leaves the background alone everywhere else.
  EXPECT_EQ(CountOf(kBlue), (w) * (h));
}

TEST_F(TunelaneHighlight, SelectionPictureLiesUnderTheLinesFromTheTopLeft) {
  list.SelectPicture(std::make_shared<host::Picture>(3, 2, std::vector<uint32_t>(6, kRed)));
  list.AddItem(u"");
  list.ListIndex(0);
  const host::Canvas& drawing = Drawing();
  EXPECT_EQ(drawing.GetPixel(0, 0), kRed);
  EXPECT_EQ(drawing.GetPixel(2, 1), kRed);
  EXPECT_EQ(drawing.GetPixel(3, 0), kBlue);  // right of the picture
  EXPECT_EQ(drawing.GetPixel(0, 2), kBlue);  // below it
  EXPECT_EQ(CountOf(kRed), 6);
}

TEST_F(TunelaneHighlight, CaptionIsDrawnInTheSelectionColourAtTheNextPainting) {
  list.AddItem("Wide caption");
  list.AddItem("Other");
  list.SelectForeColor(0x0000FF00);  // green, &H0000FF00&
  list.ListIndex(0);
  const uint32_t green = 0x00FF00;
  EXPECT_GT(CountOf(green), 10);
  // A new colour shows only from the next painting of the highlight.
  list.SelectForeColor(0x000000FF);  // red, &H000000FF&
  EXPECT_EQ(CountOf(kRed), 0);
  EXPECT_GT(CountOf(green), 10);
  list.ListIndex(1);
  EXPECT_GT(CountOf(kRed), 5);
  EXPECT_EQ(CountOf(green), 0);
}

TEST_F(TunelaneHighlight, HiddenOutsideTheWindowAndBackOnTheRightRow) {
  for (int i = 0; i < 10; ++i) list.AddItem("item " + std::to_string(i));
  list.ListIndex(3);  // the last row
  EXPECT_TRUE(highlight.Visible());
  EXPECT_EQ(highlight.Top(), 3 * highlight.Height());
  list.ListIndex(4);
  EXPECT_FALSE(highlight.Visible());
  list.ListIndex(-1);
  EXPECT_FALSE(highlight.Visible());
}

}  // namespace
