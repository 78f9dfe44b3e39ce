// The list's rows: row height from the font, the height snap to whole rows, the pool of row
// elements and their layout, and the captions they show.

#include <gtest/gtest.h>

#include "controls/list/Tunelane.h"
#include "host/automation/text.h"
#include "host/elements/geometry.h"
#include "host/form/input_router.h"
#include "tests/support/form_fixture.h"

namespace {

using songdeck::Tunelane;

constexpr float kTwipsPerPixel = 15;

class TunelaneRows : public testing_support::FormFixture {
 protected:
  TunelaneRows()
      : site(form.Place("List1", "Songdeck.Tunelane", true)),
        list(dynamic_cast<Tunelane&>(site.Control())) {}

  int ItemHeight() { return static_cast<int>(Row(0).Height()); }
  host::Image& Row(int r) { return FindElement<host::Image>(list, "imgItem", r); }
  host::Label& Caption(int r) { return FindElement<host::Label>(list, "lblItem", r); }
  int HeightInPixels() { return static_cast<int>(site.ExtentHeight() / kTwipsPerPixel); }
  void SizeInPixels(int height) {
    site.SetExtentTwips(0, 0, site.ExtentWidth(), height * kTwipsPerPixel);
  }
  int RowCount() {
    int count = 0;
    while (true) {
      try {
        FindElement<host::Image>(list, "imgItem", count);
        ++count;
      } catch (const std::runtime_error&) {
        return count;
      }
    }
  }

  host::ControlSite& site;
  Tunelane& list;
};

TEST_F(TunelaneRows, RowCountBelowTwoIsTwo) {
  for (int requested : {0, 1, -5, INT32_MIN}) {
    list.VisibleItemCount(requested);
    EXPECT_EQ(list.VisibleItemCount(), 2) << requested;
    EXPECT_EQ(RowCount(), 2) << requested;
    EXPECT_EQ(HeightInPixels(), 2 * ItemHeight()) << requested;
  }
}

TEST_F(TunelaneRows, HeightSnapsToWholeRowsWithTheBorderAllowance) {
  const int h = ItemHeight();
  ASSERT_GT(h, 4);
  struct Case {
    songdeck::BorderStyleConst border;
    int given;  // pixels
    int rows;
    int snapped;
  };
  const Case cases[] = {
      {songdeck::bsFixedSingle, 8 * h + h / 2, 8, 8 * h + 4},
      {songdeck::bsNone, 8 * h + h / 2, 8, 8 * h},
      {songdeck::bsNone, h, 2, 2 * h},  // fewer than two rows grow to two
      {songdeck::bsFixedSingle, 3, 2, 2 * h + 4},
      {songdeck::bsFixedSingle, 5 * h + 4, 5, 5 * h + 4},  // already whole rows
      {songdeck::bsNone, 5 * h, 5, 5 * h},
  };
  for (const Case& c : cases) {
    list.BorderStyle(c.border);
    SizeInPixels(c.given);
    EXPECT_EQ(list.VisibleItemCount(), c.rows) << c.given;
    EXPECT_EQ(HeightInPixels(), c.snapped) << c.given;
    EXPECT_EQ(RowCount(), c.rows) << c.given;
  }
}

TEST_F(TunelaneRows, RowsStackOneLineApartWithCaptionsInside) {
  list.BorderStyle(songdeck::bsFixedSingle);
  list.VisibleItemCount(6);
  const int h = ItemHeight();
  auto& viewport = FindElement<host::PictureBox>(list, "picViewPort");
  const float row_width = viewport.ScaleWidth() - 13;  // the bar is 13 pixels wide
  EXPECT_FLOAT_EQ(viewport.ScaleHeight(), 6.0f * h);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(Row(r).Top(), r * h) << r;
    EXPECT_EQ(Row(r).Height(), h) << r;
    EXPECT_FLOAT_EQ(Row(r).Width(), row_width) << r;
    EXPECT_TRUE(Row(r).Visible()) << r;
    EXPECT_EQ(Caption(r).Top(), r * h + 1) << r;
    EXPECT_FLOAT_EQ(Caption(r).Left(), 3) << r;  // 45 twips
    EXPECT_FLOAT_EQ(Caption(r).Width(), row_width) << r;
    EXPECT_TRUE(Caption(r).Visible()) << r;
  }
  EXPECT_EQ(RowCount(), 6);
}

TEST_F(TunelaneRows, RowsShowTheItemsFromTheTopAndBlanksBelow) {
  list.VisibleItemCount(5);
  list.AddItem("a");
  list.AddItem("b");
  list.AddItem("c");
  std::vector<std::u16string> shown;
  for (int r = 0; r < 5; ++r) shown.push_back(Caption(r).Caption());
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"a", u"b", u"c", u"", u""}));
  // More rows: the new ones show their items, not copies of the first row.
  list.VisibleItemCount(7);
  EXPECT_EQ(Caption(1).Caption(), u"b");
  EXPECT_EQ(Caption(6).Caption(), u"");
  list.Clear();
  for (int r = 0; r < 7; ++r) EXPECT_EQ(Caption(r).Caption(), u"") << r;
  EXPECT_FALSE(FindElement<host::PictureBox>(list, "picSelItem").Visible());
}

// A refresh at an unchanged top writes the captions again only when something they show has
// changed: each change below keeps the top where it is and must still show.
TEST_F(TunelaneRows, CaptionsFollowEveryChangeAtAnUnchangedTop) {
  list.VisibleItemCount(3);
  for (const char* item : {"a", "b", "c", "d", "e"}) list.AddItem(item);
  auto shown = [&] {
    std::vector<std::u16string> rows;
    for (int r = 0; r < 3; ++r) rows.push_back(Caption(r).Caption());
    return rows;
  };
  using Rows = std::vector<std::u16string>;
  EXPECT_EQ(shown(), (Rows{u"a", u"b", u"c"}));
  list.List(1, u"B");
  EXPECT_EQ(shown(), (Rows{u"a", u"B", u"c"}));
  // The same number of rows again: the rows are made anew as copies of the first.
  list.VisibleItemCount(3);
  EXPECT_EQ(shown(), (Rows{u"a", u"B", u"c"}));
  list.RemoveItem(0);
  EXPECT_EQ(shown(), (Rows{u"B", u"c", u"d"}));
  list.AddItem("z", 2);
  EXPECT_EQ(shown(), (Rows{u"B", u"c", u"z"}));
  // Scrolled away by keys and back: the first rows again.
  host::InputRouter input(runtime);
  input.SetFocus(list, nullptr);
  input.KeyDown(35, 0);  // End
  EXPECT_EQ(shown(), (Rows{u"z", u"d", u"e"}));
  input.KeyDown(36, 0);  // Home
  EXPECT_EQ(shown(), (Rows{u"B", u"c", u"z"}));
  list.Clear();
  list.AddItem("only");
  EXPECT_EQ(shown(), (Rows{u"only", u"", u""}));
}

TEST_F(TunelaneRows, HighlightCoversTheSelectedRow) {
  list.VisibleItemCount(8);
  for (int i = 0; i < 10; ++i) list.AddItem("item " + std::to_string(i));
  auto& highlight = FindElement<host::PictureBox>(list, "picSelItem");
  list.ListIndex(7);
  EXPECT_TRUE(highlight.Visible());
  EXPECT_EQ(highlight.Top(), 7 * ItemHeight());
  EXPECT_EQ(highlight.Height(), ItemHeight());
  EXPECT_FLOAT_EQ(highlight.Width(), Row(7).Width());
  list.ListIndex(8);  // below the window
  EXPECT_FALSE(highlight.Visible());
}

TEST_F(TunelaneRows, FontSetsTheRowHeightButNotTheCaptions) {
  list.VisibleItemCount(4);
  const int before = ItemHeight();
  auto caption_font = Caption(0).GetFont();
  auto big = std::make_shared<host::Font>();
  big->SetSize(24);
  list.Font(big);
  EXPECT_EQ(list.Font(), big);
  const int after = ItemHeight();
  EXPECT_GT(after, before);
  EXPECT_EQ(list.VisibleItemCount(), 4);
  EXPECT_EQ(HeightInPixels(), 4 * after);
  EXPECT_EQ(Caption(0).GetFont(), caption_font);
}

TEST_F(TunelaneRows, TinyRowsWithABorderStillSnapOnce) {
  // A row no higher than the border's allowance would otherwise grow the list on every snap.
  list.BorderStyle(songdeck::bsFixedSingle);
  auto tiny = std::make_shared<host::Font>();
  tiny->SetSize(1);
  list.Font(tiny);
  const int h = ItemHeight();
  ASSERT_LE(h, 4);
  SizeInPixels(100);
  const int rows = list.VisibleItemCount();
  EXPECT_EQ(HeightInPixels(), rows * h + 4);
  SizeInPixels(HeightInPixels());
  EXPECT_EQ(list.VisibleItemCount(), rows);
}

}  // namespace

namespace {

// Keys scroll the selection into view: the rows then show the items from the new first row.
TEST_F(TunelaneRows, KeysBringTheSelectionIntoTheWindow) {
  list.VisibleItemCount(8);
  for (int i = 0; i < 50; ++i) list.AddItem("item " + std::to_string(i));
  list.ListIndex(0);
  host::InputRouter input(runtime);
  input.SetFocus(list, nullptr);
  struct Case {
    int16_t key;
    int selected;
    const char* first_row;
  };
  const Case cases[] = {
      {34, 7, "item 0"},    // Page Down: still in the window
      {34, 14, "item 7"},   // the selection becomes the last row
      {35, 49, "item 42"},  // End
      {33, 42, "item 42"},  // Page Up: the first row
      {38, 41, "item 41"},  // Up above the window: the selection becomes the first row
      {36, 0, "item 0"},    // Home
  };
  for (const Case& c : cases) {
    input.KeyDown(c.key, 0);
    EXPECT_EQ(list.ListIndex(), c.selected) << c.key;
    EXPECT_EQ(host::Utf8FromUtf16(Caption(0).Caption()), c.first_row) << c.key;
    auto& highlight = FindElement<host::PictureBox>(list, "picSelItem");
    EXPECT_TRUE(highlight.Visible()) << c.key;
  }
}

// The list lays out at most the rows a canvas can show: a height past them keeps to them, as
// it keeps to whole rows; a row count past them is refused.
TEST_F(TunelaneRows, RowsKeepToWhatACanvasShows) {
  const int border = list.BorderStyle() == songdeck::bsNone ? 0 : 2 * host::kBorderPixels;
  const int most = (host::Canvas::kMaxSide - border) / ItemHeight();
  struct Case {
    double height_twips;
    int rows;
  };
  for (const Case& c : {Case{1e8, most}, Case{1e7, most}, Case{600, 600 / 15 / ItemHeight()}}) {
    SCOPED_TRACE(c.height_twips);
    site.SetExtentTwips(0, 0, site.ExtentWidth(), c.height_twips);
    EXPECT_EQ(list.VisibleItemCount(), c.rows);
    EXPECT_EQ(RowCount(), c.rows);
  }
  for (int count : {most, most + 1, 20000, 40000}) {
    SCOPED_TRACE(count);
    if (count <= most) {
      list.VisibleItemCount(count);
      EXPECT_EQ(RowCount(), count);
      continue;
    }
    try {
      list.VisibleItemCount(count);
      ADD_FAILURE() << "accepted";
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrInvalidPropertyValue);
    }
    EXPECT_EQ(RowCount(), most);
  }
}

}  // namespace
