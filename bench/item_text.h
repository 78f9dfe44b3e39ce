#pragma once
// The item texts the benchmarks fill lists with: 40 characters each, the seven digits carrying
// the item's number so the texts differ.

#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

constexpr std::u16string_view kItemTemplate = u"Track 0000000 / The Evening Session Live";
static_assert(kItemTemplate.size() == 40);

// Writes item `number`'s text into `text`, which keeps its storage from call to call.
inline void ItemText(int64_t number, std::u16string& text) {
  constexpr size_t kDigitsAt = 6;
  constexpr size_t kDigits = 7;
  if (text.size() != kItemTemplate.size()) text.assign(kItemTemplate);
  for (size_t i = 0; i < kDigits; ++i) {
    text[kDigitsAt + kDigits - 1 - i] = static_cast<char16_t>(u'0' + number % 10);
    number /= 10;
  }
}

// The same text as UTF-8, as a program holding its texts in UTF-8 passes them.
inline void ItemTextUtf8(int64_t number, std::string& text) {
  constexpr size_t kDigitsAt = 6;
  constexpr size_t kDigits = 7;
  if (text.size() != kItemTemplate.size()) {
    text.assign(kItemTemplate.begin(), kItemTemplate.end());
  }
  for (size_t i = 0; i < kDigits; ++i) {
    text[kDigitsAt + kDigits - 1 - i] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
}

}  // namespace bench
