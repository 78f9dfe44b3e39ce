// The list's items and selection, driven through its typed interface on a headless form.

#include <gtest/gtest.h>

#include "controls/list/Tunelane.h"
#include "tests/support/form_fixture.h"

namespace {

using songdeck::Tunelane;

// Checks how the list stores items and moves its selection, by calling the typed interface and
// then reading back the texts, the selected number, the row elements and the event log. The
// fixture places a control on the form for each test. Fill and Items write and read the contents,
// while Clicks picks the click events out of the log. The log is shared state that reading
// empties, so a test drains it with TakeLog after its setup and before the action whose events it
// counts.
class TunelaneItems : public testing_support::FormFixture {
 protected:
  TunelaneItems()
      : list(dynamic_cast<Tunelane&>(form.Place("List1", "Songdeck.Tunelane", true).Control())) {
    // Drops whatever placing the control logged, so a test starts from an empty log.
    TakeLog();
  }

  // The text carries the number an item was created with, so it still tells where the item came
  // from after others are inserted or removed. Numbering restarts at 0 on each call, which is why
  // the table tests call Clear first.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) list.AddItem("item " + std::to_string(i));
  }

  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.ListUtf8(i));
    return items;
  }

  // Takes the whole log and keeps only exact click lines; other events are discarded, and a second
  // call sees only what was raised since.
  std::vector<std::string> Clicks() {
    std::vector<std::string> clicks;
    for (const std::string& line : TakeLog()) {
      if (line == "List1.Click") clicks.push_back(line);
    }
    return clicks;
  }

  // Bound by a reference cast, which throws std::bad_cast if the placed control has another type,
  // so no test body runs on a wrong control.
  Tunelane& list;
};

TEST_F(TunelaneItems, AddItemPlacesByIndex) {
  struct Case {
    int start_count;
    int index;
    std::vector<std::string> expected;
  };
  // With three items, -1 and 3 both append, while 2 puts the new item ahead of "item 2".
  const Case cases[] = {
      {0, 7, {"new"}},  // an empty list ignores the index
      {0, INT32_MIN, {"new"}},
      {3, -1, {"item 0", "item 1", "item 2", "new"}},
      {3, 3, {"item 0", "item 1", "item 2", "new"}},
      {3, 0, {"new", "item 0", "item 1", "item 2"}},
      {3, 2, {"item 0", "item 1", "new", "item 2"}},
  };
  for (const Case& c : cases) {
    list.Clear();
    Fill(c.start_count);
    list.AddItem("new", c.index);
    EXPECT_EQ(Items(), c.expected) << "index " << c.index;
  }
}

TEST_F(TunelaneItems, InvalidPositionsFailWithNothingChanged) {
  Fill(3);
  // A selection in the middle makes a wrongly shifted or cleared selection visible.
  list.ListIndex(1);
  TakeLog();
  const auto before = Items();
  // Runs an operation that must throw, then compares items, selection and log with the state
  // before. The failure for a missing throw is non-fatal, so these comparisons still run.
  auto expect_invalid = [&](auto operation, const char* what) {
    try {
      operation();
      ADD_FAILURE() << what << " did not fail";
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrInvalidPosition) << what;
    }
    EXPECT_EQ(Items(), before) << what;
    EXPECT_EQ(list.ListIndex(), 1) << what;
    EXPECT_TRUE(TakeLog().empty()) << what << " raised an event";
  };
  // Three items allow insert positions 0 to 3 plus -1 for appending, so -2 and 4 are the nearest
  // refused values.
  for (int index : {-2, 4, INT32_MAX, INT32_MIN}) {
    expect_invalid([&] { list.AddItem("x", index); }, "AddItem");
  }
  // Existing items are 0 to 2 here; -1 means "append" only to AddItem and is refused by these
  // calls.
  for (int index : {-1, 3, INT32_MAX, INT32_MIN}) {
    expect_invalid([&] { list.RemoveItem(index); }, "RemoveItem");
    expect_invalid([&] { list.List(index, u"x"); }, "List let");
    expect_invalid([&] { (void)list.List(index); }, "List get");
  }
}

TEST_F(TunelaneItems, LineBreaksBecomeSpacesOfTheSameLength) {
  struct Case {
    std::u16string given;
    std::u16string stored;
  };
  const Case cases[] = {
      {u"one\r\ntwo", u"one  two"},
      {u"a\rb", u"a b"},
      {u"a\nb", u"a b"},
      {u"\n\r\r\n", u"    "},
      {u"字\u2028x", u"字\u2028x"},  // only CR and LF are line breaks here
      // Breaks at each place of a run of four units and in the units after the last run.
      {u"abcdefg\n", u"abcdefg "},
      {u"abc\rdefgh", u"abc defgh"},
      {u"abcd\n", u"abcd "},
      {u"\rbcdefghi", u" bcdefghi"},
      {u"abcdefghijklmnopqr\nt", u"abcdefghijklmnopqr t"},
      {u"\tbcdefghijklmnopqrstuvw\r", u"\tbcdefghijklmnopqrstuvw "},
      // Units that only share a byte or a neighbour with CR or LF stay as they are.
      {u"\u010A\u0D0D\u0A00\u000B\u000C\u000E\u0009\u0001",
       u"\u010A\u0D0D\u0A00\u000B\u000C\u000E\u0009\u0001"},
  };
  // Both ways of storing text are checked: AddItem at the end, then List over item 0. The list
  // keeps growing, so from the second case on these are different items.
  for (const Case& c : cases) {
    list.AddItem(c.given);
    EXPECT_EQ(list.List(list.ListCount() - 1), c.stored);
    list.List(0, c.given);
    EXPECT_EQ(list.List(0), c.stored);
  }
}

// Reading through dispatch into one result variable gives what a fresh read gives, whatever the
// variable held before; a failed read raises as a fresh one does.
TEST_F(TunelaneItems, ReadsIntoAResultVariableMatchFreshReads) {
  list.AddItem(u"a much longer first item, wider than the next");
  list.AddItem(u"字");
  list.AddItem(u"");
  list.AddItem(u"short");
  // Starts as a number, so the first read must also change the variable's type to text.
  host::Variant result = host::Variant(int32_t{5});
  // The order makes the text shrink, become empty and grow again in the same variable.
  for (int32_t index : {0, 1, 2, 3, 0, 2}) {
    host::Variant args[] = {host::Variant(index)};
    list.InvokeInto(songdeck::kMemberList, host::InvokeKind::Get, args, result);
    EXPECT_EQ(result, list.Invoke(songdeck::kMemberList, host::InvokeKind::Get, args)) << index;
    EXPECT_EQ(result.BStr(), list.List(index)) << index;
  }
  // A zero-length array is not valid C++, so an empty span over a one-element array stands for "no
  // arguments".
  host::Variant count_args[1];
  list.InvokeInto(songdeck::kMemberListCount, host::InvokeKind::Get, std::span(count_args, 0),
                  result);
  EXPECT_EQ(result, host::Variant(int32_t{4}));
  host::Variant outside[] = {host::Variant(int32_t{4})};
  try {
    list.InvokeInto(songdeck::kMemberList, host::InvokeKind::Get, outside, result);
    ADD_FAILURE() << "a read past the end succeeded";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrInvalidPosition);
  }
}

TEST_F(TunelaneItems, InsertingBeforeTheSelectionKeepsItsNumber) {
  Fill(5);
  list.ListIndex(1);
  TakeLog();
  // The selection is a number, not a tie to an item: 1 stays 1, but "item 0" has moved there from
  // position 0.
  list.AddItem("first", 0);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(list.TextUtf8(), "item 0");
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(TunelaneItems, ListLetReplacesInPlaceWithoutClick) {
  Fill(5);
  list.ListIndex(2);
  TakeLog();
  // Item 2 is selected and item 4 is not; neither replacement may click, and the first must show
  // in Text at once.
  list.List(2, u"two");
  list.List(4, u"last");
  EXPECT_EQ(Items(), (std::vector<std::string>{"item 0", "item 1", "two", "item 3", "last"}));
  EXPECT_EQ(list.TextUtf8(), "two");
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(TunelaneItems, ListIndexClampsAndClicksOnEveryRequestedChange) {
  struct Case {
    int count;
    int start;
    int request;
    int stored;
    bool clicks;
  };
  const Case cases[] = {
      {5, 2, 99, 4, true},   // clamped to the last item
      {5, 4, 99, 4, true},   // the request differs from 4, so it still clicks
      {5, 3, 3, 3, false},   // the same value: nothing
      {5, 2, -7, -7, true},  // stored unchanged: no selection
      {0, -1, 0, -1, true},  // an empty list clamps to -1 and clicks
      {0, -1, -1, -1, false},
  };
  for (const Case& c : cases) {
    list.Clear();
    Fill(c.count);
    // Clear already leaves -1, so that start needs no call. A click from this setup is dropped by
    // the TakeLog below.
    if (c.start != -1) list.ListIndex(c.start);
    TakeLog();
    list.ListIndex(c.request);
    EXPECT_EQ(list.ListIndex(), c.stored) << "request " << c.request;
    EXPECT_EQ(Clicks().size(), c.clicks ? 1u : 0u) << "request " << c.request;
    if (c.stored < 0) {
      EXPECT_EQ(list.Text(), u"");
    }
  }
}

TEST_F(TunelaneItems, HighlightFollowsSelectionInsideTheWindow) {
  Fill(3);
  auto& highlight = FindElement<host::PictureBox>(list, "picSelItem");
  list.ListIndex(0);
  EXPECT_TRUE(highlight.Visible());
  list.ListIndex(-7);
  EXPECT_FALSE(highlight.Visible());
  list.ListIndex(-1);
  EXPECT_FALSE(highlight.Visible());
}

TEST_F(TunelaneItems, RemoveItemMovesTheSelectionAsNeeded) {
  struct Case {
    int count;
    int selected;
    int removed;
    int expected_index;
    size_t clicks;
    std::string expected_text;
  };
  // A click comes only where the selected number has to change: removing selected item 4 of five
  // moves it to 3, while removing item 0 leaves 2 selected, now showing "item 3".
  const Case cases[] = {
      {1, 0, 0, -1, 1, ""},      {5, 4, 4, 3, 1, "item 3"}, {5, 2, 0, 2, 0, "item 3"},
      {5, 2, 2, 2, 0, "item 3"},  // the following item takes over the number
      {5, -1, 3, -1, 0, ""},
  };
  for (const Case& c : cases) {
    list.Clear();
    Fill(c.count);
    list.ListIndex(c.selected);
    TakeLog();
    list.RemoveItem(c.removed);
    EXPECT_EQ(list.ListIndex(), c.expected_index) << "removing " << c.removed;
    EXPECT_EQ(Clicks().size(), c.clicks) << "removing " << c.removed;
    EXPECT_EQ(list.TextUtf8(), c.expected_text) << "removing " << c.removed;
  }
}

TEST_F(TunelaneItems, ClearDeselectsSilentlyAndReturnsToTheTop) {
  Fill(20);
  list.ListIndex(2);
  TakeLog();
  // Unlike removing the only selected item, which clicks once, clearing deselects without an
  // event.
  list.Clear();
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), u"");
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_TRUE(Clicks().empty());
  auto& first_row = FindElement<host::Label>(list, "lblItem", 0);
  EXPECT_EQ(first_row.Caption(), u"");
  list.AddItem("after clear");
  EXPECT_EQ(first_row.Caption(), u"after clear");
}

TEST_F(TunelaneItems, AddingIntoTheWindowRewritesTheRows) {
  auto& first_row = FindElement<host::Label>(list, "lblItem", 0);
  list.AddItem("b");
  EXPECT_EQ(first_row.Caption(), u"b");
  // The label was fetched once, so this shows that the existing row element gets the new caption.
  list.AddItem("a", 0);
  EXPECT_EQ(first_row.Caption(), u"a");
  list.RemoveItem(0);
  EXPECT_EQ(first_row.Caption(), u"b");
}

}  // namespace
