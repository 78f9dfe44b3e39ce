#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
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

  size_t Below(size_t bound) {
    return std::uniform_int_distribution<size_t>(0, bound - 1)(random_);
  }
  std::mt19937& Random() { return random_; }

 private:
  std::mt19937 random_;
};

void ExpectSameItems(const host::TextCollection& texts, const Model& model) {
  ASSERT_EQ(texts.Count(), static_cast<int64_t>(model.size()));
  for (size_t i = 0; i < model.size(); ++i) {
    ASSERT_EQ(texts.Item(static_cast<int64_t>(i) + 1), model[i]) << "position " << i + 1;
  }
}

// Random positions (1-based) biased towards the ends, where block splits and merges concentrate.
int64_t PickPosition(TextSource& source, int64_t last) {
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
  std::u16string buffer = u"stale content that ReadInto must replace entirely";
  int operations = 0;
  size_t largest = 0;

  for (const Phase& phase : phases) {
    if (phase.clear_first) {
      texts.Clear();
      model.clear();
      ASSERT_EQ(texts.Count(), 0);
    }
    bool growing = phase.target > model.size();
    while (growing ? model.size() < phase.target : !model.empty()) {
      ++operations;
      size_t roll = source.Below(100);
      // Growing: 50% add, 20% remove, 30% read; shrinking: 20% add, 50% remove.
      size_t add_share = growing ? 50 : 20;
      size_t remove_share = growing ? 20 : 50;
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
  std::u16string buffer(100, u'?');
  for (size_t i = 0; i < std::size(samples); ++i) {
    auto position = static_cast<int64_t>(i) + 1;
    EXPECT_EQ(texts.Item(position), samples[i]) << "position " << position;
    texts.ReadInto(position, buffer);
    EXPECT_EQ(buffer, samples[i]) << "position " << position;
  }
}

TEST(TextCollection, InvalidPositionsRaiseAndChangeNothing) {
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
      model.push_back(i % 2 == 0 ? u"item " + std::u16string(1, u'A' + i % 26) : u"字");
      texts.Add(model.back());
    }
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

}  // namespace
