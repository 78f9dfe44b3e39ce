// Which text takes the shaped layout: any character outside the ranges drawn one glyph each, left
// to right. The ranges kept plain cover Latin, Greek, Cyrillic, Armenian, punctuation, symbols,
// CJK, kana, Hangul syllables, emoji and private use.

#include "host/render/text_shaping.h"

namespace host {
namespace {

// Half-open ranges of code points drawn one glyph each, in order.
struct Range {
  char32_t begin;
  char32_t end;
};
constexpr Range kPlain[] = {
    {0x0000, 0x0300},    // Latin (combining marks from U+0300 follow)
    {0x0370, 0x0483},    // Greek, Cyrillic
    {0x048A, 0x0590},    // Cyrillic, Armenian (Hebrew and the scripts after it follow)
    {0x1E00, 0x200C},    // Latin and Greek extended, spaces
    {0x2010, 0x202A},    // punctuation
    {0x202F, 0x2066},    // punctuation
    {0x206A, 0x20D0},    // super- and subscripts, currency
    {0x2100, 0x2DE0},    // letterlike symbols, arrows, shapes, dingbats, braille
    {0x2E00, 0xA4D0},    // punctuation, CJK, kana, Yi
    {0xAC00, 0xFB1D},    // Hangul syllables, private use, CJK compatibility, Latin ligatures
    {0xFE10, 0xFE20},    // vertical forms
    {0xFE30, 0xFE70},    // CJK compatibility forms, small forms
    {0xFF00, 0x10000},   // full- and half-width forms, specials
    {0x1F000, 0x1FB00},  // symbols and emoji
    {0x20000, 0x40000},  // CJK extensions
    {0xF0000, 0x110000}  // private use
};

bool Plain(char32_t cp) {
  for (const Range& range : kPlain) {
    if (cp < range.begin) return false;
    if (cp < range.end) return true;
  }
  return false;
}

}  // namespace

bool NeedsShaping(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp < 0x0300) continue;
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (!Plain(cp)) return true;
  }
  return false;
}

}  // namespace host
