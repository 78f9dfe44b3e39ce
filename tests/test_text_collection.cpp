/*
 * Runs host::TextCollection and a plain vector of UTF-16 strings through the same operations and
 * fails where the two differ. The collection counts positions from 1 and the vector from 0, so a
 * position is reduced by one on the vector's side. Texts and random choices come from one seeded
 * generator, so the same build meets the same sequence again. Some tests follow thousands of
 * random steps; others fix the texts, the order of removal or the size of the blocks to aim at
 * particular encodings and block edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/elements/text_collection.h"

namespace {

using Model = std::vector<std::u16string>;

// Code units that fit one byte, including the ones above 0x7F that a signed byte would mangle.
constexpr char16_t kNarrowUnits[] = {u'a', u'Z', u'0', u' ', 0x00, 0x7F, 0x80, 0xE9, 0xFF};
// Units that force two bytes a unit: CJK, lone and paired surrogate halves, the top of the range.
constexpr char16_t kWideUnits[] = {0x100, u'字', 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFEFF, 0xFFFF};

class TextSource {
 public:
  explicit TextSource(uint32_t seed) : random_(seed) {}

  // Of 20 kinds, one gives an empty text, one a lone surrogate and one 200 to 599 units; the other
  // 17 give 1 to 12 units. Half of the last two sorts may hold wide units, with a chance of one in
  // three at each place, so a short one may still come out narrow.
  std::u16string Next() {
    int kind = Below(20);
    if (kind == 0) return u"";
    if (kind == 1) return std::u16string(1, 0xD800);
    size_t length = kind == 2 ? 200 + Below(400) : 1 + Below(12);
    bool wide = Below(2) == 0;
    std::u16string text;
    for (size_t i = 0; i < length; ++i) {
      bool pick_wide = wide && Below(3) == 0;
      text.push_back(pick_wide ? kWideUnits[Below(std::size(kWideUnits))]
                               : kNarrowUnits[Below(std::size(kNarrowUnits))]);
    }
    return text;
  }

  // The bounds of the distribution are inclusive, so Below(20) yields 0 to 19. The bound must be
  // at least 1: with 0 the subtraction would wrap to the largest size_t.
  size_t Below(size_t bound) {
    return std::uniform_int_distribution<size_t>(0, bound - 1)(random_);
  }
  std::mt19937& Random() { return random_; }

 private:
  std::mt19937 random_;
};

// The counts are compared first, so the loop asks for no position the collection lacks. A failed
// ASSERT leaves this helper only; the calling test carries on.
void ExpectSameItems(const host::TextCollection& texts, const Model& model) {
  ASSERT_EQ(texts.Count(), static_cast<int64_t>(model.size()));
  for (size_t i = 0; i < model.size(); ++i) {
    ASSERT_EQ(texts.Item(static_cast<int64_t>(i) + 1), model[i]) << "position " << i + 1;
  }
}

// Random positions (1-based) biased towards the ends, where block splits and merges concentrate.
int64_t PickPosition(TextSource& source, int64_t last) {
  // A quarter of the draws give the first position, a quarter the last, and half are uniform: with
  // 10 items, position 1 comes up 25% + 5% = 30% of the time. There must be at least one item.
  switch (source.Below(4)) {
    case 0:
      return 1;
    case 1:
      return last;
    default:
      return 1 + static_cast<int64_t>(source.Below(static_cast<size_t>(last)));
  }
}

TEST(TextCollection, MatchesVectorModelThroughGrowthShrinkAndRegrowth) {
  struct Phase {
    size_t target;  // the size the phase drifts towards
    bool clear_first;
  };
  // Well past the 512-item blocks, down to nothing, and up again from a cleared collection.
  const Phase phases[] = {{5000, false}, {0, false}, {2600, false}, {1800, true}, {0, false}};

  TextSource source(20240611u);
  host::TextCollection texts;
  Model model;
  // One buffer serves all the reads, so the tail of a longer earlier text would show up in the
  // comparison with a shorter one.
  std::u16string buffer = u"stale content that ReadInto must replace entirely";
  int operations = 0;
  size_t largest = 0;

  for (const Phase& phase : phases) {
    if (phase.clear_first) {
      texts.Clear();
      model.clear();
      ASSERT_EQ(texts.Count(), 0);
    }
    // Decided once a phase, after the clearing. The fourth phase first drops from 2600 items to 0,
    // so 1800 counts as growth; decided before that, it would count as shrinking and end at once.
    bool growing = phase.target > model.size();
    while (growing ? model.size() < phase.target : !model.empty()) {
      ++operations;
      size_t roll = source.Below(100);
      // Growing: 50% add, 20% remove, 30% read; shrinking: 20% add, 50% remove.
      size_t add_share = growing ? 50 : 20;
      size_t remove_share = growing ? 20 : 50;
      // An empty model forces an addition, because removing and reading need an existing position.
      // While growing, rolls 0 to 49 add, 50 to 69 remove and 70 to 99 read, a net gain of about
      // 30 items per 100 steps.
      if (roll < add_share || model.empty()) {
        std::u16string text = source.Next();
        if (model.empty() || source.Below(3) == 0) {
          texts.Add(text);
          model.push_back(text);
        } else {
          int64_t before = PickPosition(source, static_cast<int64_t>(model.size()));
          texts.Add(text, before);
          model.insert(model.begin() + (before - 1), text);
        }
      } else if (roll < add_share + remove_share) {
        int64_t position = PickPosition(source, static_cast<int64_t>(model.size()));
        texts.Remove(position);
        model.erase(model.begin() + (position - 1));
      } else {
        int64_t position = PickPosition(source, static_cast<int64_t>(model.size()));
        if (source.Below(2) == 0) {
          ASSERT_EQ(texts.Item(position), model[position - 1]) << "operation " << operations;
        } else {
          texts.ReadInto(position, buffer);
          ASSERT_EQ(buffer, model[position - 1]) << "operation " << operations;
        }
      }
      largest = std::max(largest, model.size());
      ASSERT_EQ(texts.Count(), static_cast<int64_t>(model.size())) << "operation " << operations;
      if (operations % 500 == 0) {
        SCOPED_TRACE(testing::Message() << "after operation " << operations);
        ExpectSameItems(texts, model);
      }
    }
    SCOPED_TRACE(testing::Message() << "end of phase towards " << phase.target);
    ExpectSameItems(texts, model);
  }
  EXPECT_GE(largest, 5000u);
  EXPECT_GT(operations, 10000);
}

TEST(TextCollection, TextsComeBackExactly) {
  const std::u16string samples[] = {
      u"",
      u"plain",
      u"字",
      std::u16string(1, 0xD800),
      std::u16string(1, 0xDC00) + u"x" + std::u16string(1, 0xD800),
      std::u16string(u"nul\0inside", 10),
      u"\u00FF\u0080\u00E9",  // one byte a unit, all above 0x7F
      u"mixed \u00FF and 字",
      std::u16string(70000, u'w'),  // longer than 16 bits can count
  };
  host::TextCollection texts;
  for (const auto& sample : samples) texts.Add(sample);
  ASSERT_EQ(texts.Count(), static_cast<int64_t>(std::size(samples)));
  // The buffer starts longer than the short samples and far shorter than the 70000-unit one, so
  // ReadInto has to cut it as well as grow it.
  std::u16string buffer(100, u'?');
  for (size_t i = 0; i < std::size(samples); ++i) {
    auto position = static_cast<int64_t>(i) + 1;
    EXPECT_EQ(texts.Item(position), samples[i]) << "position " << position;
    texts.ReadInto(position, buffer);
    EXPECT_EQ(buffer, samples[i]) << "position " << position;
  }
}

TEST(TextCollection, InvalidPositionsRaiseAndChangeNothing) {
  // At the lowest value, a range check that first subtracts one would overflow before it could
  // reject the position.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  using Operation = std::function<void(host::TextCollection&, int64_t)>;
  struct NamedOperation {
    const char* name;
    Operation run;
  };
  const NamedOperation operations[] = {
      {"Item", [](host::TextCollection& t, int64_t p) { (void)t.Item(p); }},
      {"ReadInto",
       [](host::TextCollection& t, int64_t p) {
         std::u16string out;
         t.ReadInto(p, out);
       }},
      {"Remove", [](host::TextCollection& t, int64_t p) { t.Remove(p); }},
      {"Add before", [](host::TextCollection& t, int64_t p) { t.Add(u"intruder", p); }},
  };

  // Empty, inside one block, and across several blocks.
  for (int64_t size : {0, 3, 1300}) {
    host::TextCollection texts;
    Model model;
    for (int64_t i = 0; i < size; ++i) {
      // Narrow and wide texts alternate, so an item shifted by one place cannot pass for its
      // neighbour: "item A", the wide one, "item C" and so on.
      model.push_back(i % 2 == 0 ? u"item " + std::u16string(1, u'A' + i % 26) : u"字");
      texts.Add(model.back());
    }
    // For an empty collection, size + 1 is 1, so even adding before position 1 must raise. With 3
    // items, position 4 must raise too: appending is left to Add without a position.
    const int64_t invalid[] = {0, size + 1, size + 2, -1, kMin, kMin + 1, kMax};
    for (const auto& operation : operations) {
      for (int64_t position : invalid) {
        SCOPED_TRACE(testing::Message() << operation.name << " at " << position << " of " << size);
        try {
          operation.run(texts, position);
          ADD_FAILURE() << "no error raised";
        } catch (const host::RuntimeError& error) {
          EXPECT_EQ(error.Number(), host::kErrInvalidPosition);
        }
        ExpectSameItems(texts, model);
      }
    }
  }
}

// Small blocks, so that a few thousand operations split, merge, add and drop blocks many times.
struct LimitsCase {
  const char* name;
  host::TextCollection::BlockLimits limits;
};
// The byte limit of 2^30 is far above what these tests store, so there the item count decides when
// a block is full. Empty braces keep the default limits.
const LimitsCase kSmallBlocks[] = {
    {"clamped to one item and one byte a block", {0, 0}},
    {"two items a block", {2, size_t{1} << 30}},
    {"four items a block", {4, size_t{1} << 30}},
    {"seven items or 64 bytes a block", {7, 64}},
    {"sixteen items or 300 bytes a block", {16, 300}},
    {"the default blocks", {}},
};

// Every item through ReadRun in one call, and through Item.
void ExpectSameRun(const host::TextCollection& texts, const Model& model) {
  ExpectSameItems(texts, model);
  // Two spare places follow the items, so ReadRun is asked for more than there is: with 3 items it
  // gets 5 places, must return 3 and must leave the fourth as it was.
  std::vector<std::u16string> run(model.size() + 2, u"untouched");
  ASSERT_EQ(texts.ReadRun(1, run), static_cast<int64_t>(model.size()));
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(run[i], model[i]) << "position " << i + 1;
  EXPECT_EQ(run[model.size()], u"untouched");
}

// The seed is the same for each set of limits and the draws do not depend on the limits, so each
// set goes through the same steps.
TEST(TextCollection, SmallBlocksMatchVectorModelUnderEndAndMiddleWork) {
  // Each phase drifts towards its size with its own mix of where items go in and come out.
  enum class Where { kFront, kBack, kMiddle, kAnywhere };
  struct Phase {
    size_t target;
    Where adds;
    Where removes;
  };
  const Phase phases[] = {
      {300, Where::kBack, Where::kFront},    {600, Where::kFront, Where::kBack},
      {150, Where::kMiddle, Where::kMiddle}, {450, Where::kAnywhere, Where::kAnywhere},
      {0, Where::kFront, Where::kFront},     {200, Where::kMiddle, Where::kBack},
      {0, Where::kBack, Where::kMiddle},
  };
  for (const LimitsCase& limits : kSmallBlocks) {
    SCOPED_TRACE(limits.name);
    TextSource source(7u);
    host::TextCollection texts(limits.limits);
    Model model;
    std::u16string buffer;
    int operation = 0;
    // Turns a place into a position from 1 to last, which must be at least 1. The front is
    // position 1 or 2, the second only if there are two items. The middle starts a quarter of the
    // way in and spans about half the items: 10 items give 1 + 2 + (0 to 5), so 3 to 8, and a
    // single item gives 1.
    auto pick = [&](Where where, int64_t last) -> int64_t {
      switch (where) {
        case Where::kFront:
          return 1 + static_cast<int64_t>(source.Below(2)) * (last > 1 ? 1 : 0);
        case Where::kBack:
          return last;
        case Where::kMiddle:
          return 1 + last / 4 +
                 static_cast<int64_t>(source.Below(static_cast<size_t>(last / 2 + 1)));
        case Where::kAnywhere:
          break;
      }
      return PickPosition(source, last);
    };
    for (const Phase& phase : phases) {
      const bool growing = phase.target > model.size();
      while (growing ? model.size() < phase.target : model.size() > phase.target) {
        ++operation;
        const auto count = static_cast<int64_t>(model.size());
        const size_t roll = source.Below(10);
        if (model.empty() || roll < (growing ? 6u : 3u)) {
          std::u16string text = source.Next();
          // A value of count + 1 stands for an append. It must go through Add without a position,
          // since adding before a position that holds no item raises an error.
          int64_t before = model.empty() ? count + 1 : pick(phase.adds, count);
          // An insertion "before the last" at the back is an append half of the time.
          if (phase.adds == Where::kBack && source.Below(2) == 0) before = count + 1;
          if (before > count) {
            texts.Add(text);
            model.push_back(text);
          } else {
            texts.Add(text, before);
            model.insert(model.begin() + (before - 1), text);
          }
        } else if (roll < 8) {
          const int64_t position = pick(phase.removes, count);
          texts.Remove(position);
          model.erase(model.begin() + (position - 1));
        } else {
          const int64_t position = PickPosition(source, count);
          texts.ReadInto(position, buffer);
          ASSERT_EQ(buffer, model[position - 1]) << "operation " << operation;
        }
        ASSERT_EQ(texts.Count(), static_cast<int64_t>(model.size())) << "operation " << operation;
        if (operation % 100 == 0) {
          SCOPED_TRACE(testing::Message() << "after operation " << operation);
          ExpectSameRun(texts, model);
        }
      }
      SCOPED_TRACE(testing::Message() << "end of phase towards " << phase.target);
      ExpectSameRun(texts, model);
    }
    // A step changes the size by one at the most, and the phases together ask for 300 + 300 + 450
    // + 300 + 450 + 200 + 200 = 2200 changes, so 2000 is passed whatever the rolls.
    EXPECT_GT(operation, 2000);
  }
}

TEST(TextCollection, RemovalsInAnyOrderKeepTheOtherTexts) {
  // Removals turn bytes into garbage until the block copies its live texts into a fresh buffer;
  // every order of removal must leave the remaining texts intact, narrow and wide alike.
  struct Order {
    const char* name;
    std::function<int64_t(int64_t count, int64_t step)> position;
  };
  // The last order gives 1, 3 and 5 for counts of 120, 119 and 118. As each removal moves the
  // later items down by one, these are the original items 1, 4 and 7. The modulo keeps the
  // position in range once 2 * step reaches the count.
  const Order orders[] = {
      {"from the front", [](int64_t, int64_t) { return int64_t{1}; }},
      {"from the back", [](int64_t count, int64_t) { return count; }},
      {"from the middle", [](int64_t count, int64_t) { return (count + 1) / 2; }},
      {"every other", [](int64_t count, int64_t step) { return 1 + (2 * step) % count; }},
  };
  for (const LimitsCase& limits : kSmallBlocks) {
    for (const Order& order : orders) {
      SCOPED_TRACE(testing::Message() << limits.name << ", " << order.name);
      TextSource source(11u);
      host::TextCollection texts(limits.limits);
      Model model;
      for (int i = 0; i < 120; ++i) {
        model.push_back(source.Next());
        texts.Add(model.back());
      }
      for (int64_t step = 0; !model.empty(); ++step) {
        const int64_t position = order.position(static_cast<int64_t>(model.size()), step);
        texts.Remove(position);
        model.erase(model.begin() + (position - 1));
        ExpectSameItems(texts, model);
      }
    }
  }
}

TEST(TextCollection, TextsAtEncodingBoundariesComeBackExactly) {
  // Lengths where the length header gains a byte (64 and 8192 units) and around the four-,
  // eight- and sixteen-unit steps of the copies, each narrow (with NUL and 0xFF) and wide (a lone
  // surrogate among them).
  const size_t lengths[] = {0,  1,  3,  4,  5,  7,  8,  9,    15,   16,
                            17, 31, 32, 33, 63, 64, 65, 8191, 8192, 8193};
  for (const LimitsCase& limits : kSmallBlocks) {
    SCOPED_TRACE(limits.name);
    host::TextCollection texts(limits.limits);
    Model model;
    for (size_t length : lengths) {
      std::u16string narrow(length, u'n');
      std::u16string wide(length, u'w');
      for (size_t i = 0; i < length; i += 3) narrow[i] = i % 2 == 0 ? 0x00 : 0xFF;
      // One unit above 0xFF makes the whole text wide, since 'w' alone fits one byte. Length 0 has
      // no unit to replace.
      if (length > 0) wide[length / 2] = 0xDC00;
      // Alternately at the front and the back, so the two kinds sit side by side in blocks.
      for (const std::u16string* text : {&narrow, &wide}) {
        // The size is even when a narrow text arrives and odd when a wide one does, so the narrow
        // texts go to the back and the wide ones to the front.
        if (model.size() % 2 == 0 || model.empty()) {
          texts.Add(*text);
          model.push_back(*text);
        } else {
          texts.Add(*text, 1);
          model.insert(model.begin(), *text);
        }
      }
    }
    ExpectSameRun(texts, model);
  }
}

TEST(TextCollection, OneWideUnitAnywhereKeepsTheWholeTextExact) {
  // The test for a unit above 0xFF goes several units a step; a miss at any place in the step
  // would store the text one byte a unit and lose that unit's high byte.
  host::TextCollection texts;
  Model model;
  // All three have a zero low byte, so losing the high byte would turn them into NUL. The last two
  // are negative as signed 16-bit numbers, which a signed comparison would take for less than
  // 0xFF.
  for (char16_t wide_unit : {char16_t{0x100}, char16_t{0xFF00}, char16_t{0xD800}}) {
    for (size_t length = 1; length <= 40; ++length) {
      for (size_t at = 0; at < length; ++at) {
        // 0xFF is the largest unit that still fits one byte, so the single wide unit alone calls
        // for two.
        std::u16string text(length, char16_t{0xFF});
        text[at] = wide_unit;
        texts.Add(text);
        model.push_back(text);
      }
    }
  }
  ExpectSameRun(texts, model);
}

TEST(TextCollection, ReadRunStopsAtTheEndAndCrossesBlocks) {
  // 23 items in blocks of four: runs from every position, of lengths that end inside a block,
  // on a block boundary and past the last item.
  host::TextCollection texts({4, size_t{1} << 30});
  Model model;
  for (int i = 0; i < 23; ++i) {
    model.push_back(u"item " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    if (i % 5 == 0) model.back() += u"字";
    // At the front, so the blocks are those that front insertion makes.
    if (i == 0) {
      texts.Add(model.back());
    } else {
      texts.Add(model.back(), 1);
    }
  }
  // Each item went in before the others, so the last one, with the letter W, is at position 1; the
  // model was filled at its end.
  std::reverse(model.begin(), model.end());
  const auto count = static_cast<int64_t>(model.size());
  for (int64_t first = 1; first <= count; ++first) {
    for (size_t length : {0, 1, 3, 4, 5, 9, 30}) {
      SCOPED_TRACE(testing::Message() << "first " << first << ", length " << length);
      std::vector<std::u16string> out(length + 1, u"untouched");
      std::span<std::u16string> window(out.data(), length);
      // From position 20 of 23 there are 23 - 20 + 1 = 4 items left: a length of 9 yields 4 and a
      // length of 3 yields 3.
      const int64_t expected = std::min<int64_t>(static_cast<int64_t>(length), count - first + 1);
      ASSERT_EQ(texts.ReadRun(first, window), expected);
      for (int64_t i = 0; i < expected; ++i) EXPECT_EQ(out[i], model[first - 1 + i]);
      for (size_t i = static_cast<size_t>(expected); i < out.size(); ++i) {
        EXPECT_EQ(out[i], u"untouched");
      }
      // One text at a time, each taken from the buffer by the visitor, as the list takes it.
      std::vector<std::u16string> visited;
      std::u16string buffer = u"old";
      const int64_t each = texts.ReadEach(first, static_cast<int64_t>(length), buffer,
                                          [&](int64_t k, std::u16string& text) {
                                            // k counts from 0 within the run, not within the
                                            // collection. The swap takes the text's storage and
                                            // leaves an empty string behind, so ReadEach has to
                                            // fill it afresh for the next item.
                                            EXPECT_EQ(k, static_cast<int64_t>(visited.size()));
                                            visited.emplace_back().swap(text);
                                          });
      ASSERT_EQ(each, expected);
      for (int64_t i = 0; i < expected; ++i) EXPECT_EQ(visited[i], model[first - 1 + i]);
    }
  }
}

// Where Item raises, ReadRun and ReadEach return 0 for a start outside the items and leave the
// output and the collection alone.
TEST(TextCollection, ReadRunOutsideTheItemsReadsNothing) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  for (int64_t size : {0, 3, 10}) {
    host::TextCollection texts({4, size_t{1} << 30});
    for (int64_t i = 0; i < size; ++i) texts.Add(u"item");
    for (int64_t first : {kMin, int64_t{-1}, int64_t{0}, size + 1, size + 2, kMax}) {
      SCOPED_TRACE(testing::Message() << "first " << first << " of " << size);
      std::vector<std::u16string> out(3, u"untouched");
      EXPECT_EQ(texts.ReadRun(first, out), 0);
      EXPECT_EQ(out, std::vector<std::u16string>(3, u"untouched"));
      std::u16string buffer;
      EXPECT_EQ(texts.ReadEach(first, 3, buffer, [](int64_t, std::u16string&) { FAIL(); }), 0);
      EXPECT_EQ(texts.Count(), size);
    }
  }
}

TEST(TextCollection, ReadIntoReusesStorageThatIsLargeEnough) {
  host::TextCollection texts;
  const std::u16string samples[] = {u"short", u"字 wide", std::u16string(40, u'x'), u""};
  for (const auto& sample : samples) texts.Add(sample);
  std::u16string out;
  // The longest sample has 40 units, so 64 hold each of them without a new allocation and the data
  // pointer must stay the same, even for the empty text at the end.
  out.reserve(64);
  const char16_t* storage = out.data();
  for (int64_t position = 1; position <= texts.Count(); ++position) {
    texts.ReadInto(position, out);
    EXPECT_EQ(out, samples[position - 1]);
    EXPECT_EQ(out.data(), storage) << "position " << position;
  }
}

TEST(TextCollection, SmallBlocksRaiseOnInvalidPositionsAndChangeNothing) {
  // The same rejection as with the default blocks, after splits and merges have shaped them.
  for (const LimitsCase& limits : kSmallBlocks) {
    SCOPED_TRACE(limits.name);
    host::TextCollection texts(limits.limits);
    Model model;
    TextSource source(5u);
    for (int i = 0; i < 60; ++i) {
      // Below(size + 1) includes the place after the last item. The position and the text may be
      // drawn in either order; the collection is filled from the finished model, so both agree.
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(source.Below(model.size() + 1)),
                   source.Next());
    }
    for (const auto& text : model) texts.Add(text);
    for (int i = 0; i < 20; ++i) {
      const auto position = static_cast<int64_t>(1 + source.Below(model.size()));
      texts.Remove(position);
      model.erase(model.begin() + (position - 1));
    }
    const auto count = static_cast<int64_t>(model.size());
    const std::function<void(int64_t)> operations[] = {
        [&](int64_t p) { texts.Remove(p); },
        [&](int64_t p) { texts.Add(u"intruder", p); },
        [&](int64_t p) { (void)texts.Item(p); },
    };
    for (int64_t position : {int64_t{0}, int64_t{-1}, count + 1}) {
      for (const auto& operation : operations) {
        try {
          operation(position);
          ADD_FAILURE() << "no error raised at " << position;
        } catch (const host::RuntimeError& error) {
          EXPECT_EQ(error.Number(), host::kErrInvalidPosition);
        }
      }
      ExpectSameRun(texts, model);
    }
  }
}

}  // namespace
