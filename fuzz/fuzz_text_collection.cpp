// Bytes as a sequence of operations on a TextCollection, each one mirrored on a plain vector: the
// two must always agree, and an invalid position must raise the invalid position error (9) and
// change nothing.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/elements/text_collection.h"

namespace {

using Mirror = std::vector<std::u16string>;

// Enough items for several default blocks (each holds at most 1024) without slowing every run
// down.
constexpr size_t kMaxItems = 3000;

// The first byte picks the blocks: small ones split, merge and compact far more often.
const host::TextCollection::BlockLimits kLimits[] = {
    {}, {1, size_t{1} << 30}, {3, size_t{1} << 30}, {8, 64}, {32, 400}};

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz_text_collection: %s\n", what);
  std::abort();
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

  // Short texts, narrow and wide, empty now and then.
  std::u16string Text() {
    std::u16string text(Byte() % 8, u'\0');
    for (char16_t& unit : text) {
      unit = Byte();
      if (unit >= 0xF0) unit = static_cast<char16_t>(unit << 8 | Byte());
    }
    return text;
  }

  // Mostly a valid position, sometimes one just outside or far outside.
  int64_t Position(int64_t count) {
    switch (Byte() % 16) {
      case 0:
        return INT64_MIN;
      case 1:
        return INT64_MAX;
      case 2:
        return 0;
      case 3:
        return -1;
      case 4:
        return count + 1;
      case 5:
        return count;
      default: {
        const int64_t low = Byte();
        const int64_t raw = low | int64_t{Byte()} << 8;
        return count > 0 ? 1 + raw % count : raw;
      }
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void CheckItem(const host::TextCollection& texts, const Mirror& mirror, int64_t position) {
  if (position < 1 || position > static_cast<int64_t>(mirror.size())) return;
  Require(texts.Item(position) == mirror[position - 1], "an item differs");
}

// The items next to where an operation happened, and the first and last.
void CheckAround(const host::TextCollection& texts, const Mirror& mirror, int64_t position) {
  const auto count = static_cast<int64_t>(mirror.size());
  Require(texts.Count() == count, "the counts differ");
  if (position >= 0 && position <= count + 1) {
    for (int64_t p = position - 1; p <= position + 1; ++p) CheckItem(texts, mirror, p);
  }
  CheckItem(texts, mirror, 1);
  CheckItem(texts, mirror, count);
}

void CheckAll(const host::TextCollection& texts, const Mirror& mirror) {
  Require(texts.Count() == static_cast<int64_t>(mirror.size()), "the counts differ");
  std::u16string text = u"left over";
  for (size_t i = 0; i < mirror.size(); ++i) {
    texts.ReadInto(static_cast<int64_t>(i) + 1, text);
    Require(text == mirror[i], "an item differs");
  }
}

// A run from `first`, which may be outside the items: the items read must match and the strings
// after them stay as they were.
void CheckRun(const host::TextCollection& texts, const Mirror& mirror, int64_t first,
              size_t length) {
  const std::u16string untouched = u"untouched";
  std::vector<std::u16string> out(length + 1, untouched);
  const int64_t read = texts.ReadRun(first, std::span<std::u16string>(out.data(), length));
  const auto count = static_cast<int64_t>(mirror.size());
  const int64_t expected = first < 1 || first > count
                               ? 0
                               : std::min<int64_t>(static_cast<int64_t>(length), count - first + 1);
  Require(read == expected, "a run read the wrong number of items");
  for (int64_t i = 0; i < read; ++i) {
    Require(out[i] == mirror[first - 1 + i], "an item of a run differs");
  }
  for (size_t i = static_cast<size_t>(read); i < out.size(); ++i) {
    Require(out[i] == untouched, "a run wrote past what it read");
  }
}

// Runs `operation`, which must succeed when `valid` and raise error 9 otherwise.
template <class Operation>
void Expect(bool valid, Operation operation) {
  try {
    operation();
  } catch (const host::RuntimeError& error) {
    Require(!valid, "a valid operation raised an error");
    Require(error.Number() == host::kErrInvalidPosition, "the error is not 9");
    return;
  }
  Require(valid, "an invalid position raised no error");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  host::TextCollection texts(kLimits[input.Byte() % std::size(kLimits)]);
  Mirror mirror;
  while (!input.Empty()) {
    const auto count = static_cast<int64_t>(mirror.size());
    const uint8_t op = input.Byte() % 8;
    int64_t position = 1;
    if (op == 0) {
      std::u16string text = input.Text();
      if (mirror.size() >= kMaxItems) continue;
      texts.Add(text);
      mirror.push_back(text);
      position = count + 1;
    } else if (op == 1) {
      std::u16string text = input.Text();
      position = input.Position(count);
      if (mirror.size() >= kMaxItems) continue;
      const bool valid = position >= 1 && position <= count;
      Expect(valid, [&] { texts.Add(text, position); });
      if (valid) mirror.insert(mirror.begin() + (position - 1), text);
    } else if (op == 2) {
      position = input.Position(count);
      const bool valid = position >= 1 && position <= count;
      Expect(valid, [&] { texts.Remove(position); });
      if (valid) mirror.erase(mirror.begin() + (position - 1));
    } else if (op == 3) {
      position = input.Position(count);
      const bool valid = position >= 1 && position <= count;
      std::u16string text;
      Expect(valid, [&] { text = texts.Item(position); });
      if (valid) Require(text == mirror[position - 1], "an item differs");
    } else if (op == 4) {
      // Many items at once, before one position or at the end, so blocks fill and split.
      const int many = 1 + input.Byte() * 2;
      const bool at_end = input.Byte() % 2 == 0;
      position = at_end ? count + 1 : input.Position(count);
      if (position < 1 || position > count + 1) continue;
      for (int k = 0; k < many && mirror.size() < kMaxItems; ++k) {
        std::u16string text = u"item " + std::u16string(1, static_cast<char16_t>(0x41 + k % 26));
        if (k % 3 == 0) text.push_back(static_cast<char16_t>(0x3000 + k));
        const int64_t before = position + k;
        if (before > static_cast<int64_t>(mirror.size())) {
          texts.Add(text);
          mirror.push_back(text);
        } else {
          texts.Add(text, before);
          mirror.insert(mirror.begin() + (before - 1), text);
        }
      }
    } else if (op == 5) {
      // Many removals from one place, so blocks empty and go.
      const int many = 1 + input.Byte() * 2;
      position = input.Position(count);
      if (position < 1 || position > count) continue;
      for (int k = 0; k < many && position <= static_cast<int64_t>(mirror.size()); ++k) {
        texts.Remove(position);
        mirror.erase(mirror.begin() + (position - 1));
      }
    } else if (op == 6) {
      position = input.Position(count);
      CheckRun(texts, mirror, position, input.Byte() % 40);
    } else {
      if (input.Byte() % 4 != 0) continue;  // rarely, so that collections get large
      texts.Clear();
      mirror.clear();
    }
    CheckAround(texts, mirror, position);
  }
  CheckAll(texts, mirror);
  return 0;
}
