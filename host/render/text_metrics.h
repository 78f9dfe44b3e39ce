#pragma once
// Measures and draws text in pixels with the fonts installed on this machine: the system picks
// the font file for a family name and style (font_files.h), FreeType measures it. A character the
// font lacks is drawn from the first installed font that has it, in the system's order of
// preference for the font asked for; only when no font has it is the font's missing-glyph box
// drawn. A tab is a space. Text in a script that needs shaping (Arabic, Hebrew, Thai, Indic,
// combining marks, direction marks) is laid out as one paragraph whose direction is that of its
// first strong character: split into runs by font and direction, each run shaped by HarfBuzz,
// the runs put in display order by the Unicode bidirectional algorithm (FriBidi). Other text
// (Latin, Greek, Cyrillic, CJK, symbols) takes each character's own glyph, left to right.
// Single-threaded use only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace host {

struct FontStyle {
  // Family name, any text (e.g. "宋体" or "Sans"); names this machine lacks fall back to
  // the system's best match.
  std::u16string name;
  double size_points = 8.25;
  bool bold = false;
  bool italic = false;
};

// Height of one line of `text` in pixels at `pixels_per_inch` (1440 / twips per pixel, so 96 at
// 15 twips per pixel): the font's line height (ascender - descender + line gap) as FreeType scales
// it, not rounded to whole pixels. The text itself does not matter; empty text gives the same
// height. Throws RuntimeError(kErrFileAccess) when no font can be found or opened.
double TextHeightPixels(const FontStyle& font, std::u16string_view text, double pixels_per_inch);

// Advance width of `text` in pixels: the sum of the glyph advances, each from the font that draws
// the character, or of the shaped glyphs' advances. Throws like TextHeightPixels.
double TextWidthPixels(const FontStyle& font, std::u16string_view text, double pixels_per_inch);

// Distance from the top of a line to its baseline in pixels: the font's ascender as FreeType
// scales it. Throws like TextHeightPixels.
double AscenderPixels(const FontStyle& font, double pixels_per_inch);

// One glyph rendered antialiased: `rows` rows of `width` coverage bytes (0 none, 255 full), each
// row `pitch` bytes after the one above it, top row first.
struct GlyphCoverage {
  int left;  // pixels right of the line's start
  int top;   // pixels below the baseline; negative above it
  int width;
  int rows;
  int pitch;
  const uint8_t* coverage;  // valid only during the call that receives it
  // Two a row, valid as long: the first column with any coverage and one past the last; no
  // column is covered outside them.
  const int* spans;
};

// Renders `text` along one line, calling `draw` for each glyph that has any pixels, at the pen
// positions TextWidthPixels adds up. Throws like TextHeightPixels.
void RenderGlyphs(const FontStyle& font, std::u16string_view text, double pixels_per_inch,
                  const std::function<void(const GlyphCoverage&)>& draw);

// The glyphs of one face at one size, each kept rendered once, and a line of shaped text
// (font_state.h).
struct GlyphTable;
struct ShapedLine;

// The glyphs RenderGlyphs passes on, one at a time: the font is looked up once for the whole run,
// and once a glyph (or the shaped line of text that needs shaping) is cached nothing is
// allocated. A glyph's coverage stays valid until the next
// call of Next.
class GlyphRun {
 public:
  // Throws like TextHeightPixels.
  GlyphRun(const FontStyle& font, std::u16string_view text, double pixels_per_inch);
  GlyphRun(const GlyphRun&) = delete;
  GlyphRun& operator=(const GlyphRun&) = delete;
  ~GlyphRun();

  // Like AscenderPixels for the run's font.
  double AscenderPixels() const { return ascender_pixels_; }
  // The next glyph that has any pixels; false after the last.
  bool Next(GlyphCoverage& glyph);

 private:
  bool NextShaped(GlyphCoverage& glyph);

  GlyphTable* table_;
  const ShapedLine* line_ = nullptr;  // set for text that needs shaping
  std::u16string_view text_;
  size_t next_ = 0;
  int64_t pen_ = 0;  // 1/64 pixels from the line's start
  double ascender_pixels_;
};

}  // namespace host
