#pragma once
// What the text layer's files share: the open faces, their sizes, the fallback faces for
// characters a face lacks and the glyphs rendered from them, all kept for the life of the
// process. Single-threaded use only.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/render/font_files.h"
#include "host/render/text_metrics.h"

namespace host {

// A face and the char size last set on it, so repeated calls at one size skip the rescaling.
struct OpenFace {
  FT_Face face = nullptr;
  FT_F26Dot6 char_size = 0;
  FT_UInt ppi = 0;
};

// A glyph as drawn at one size; `loaded` false when the font has not even a missing-glyph box.
struct CachedGlyph {
  bool loaded = false;
  FT_Pos advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;
  // Two a row: the first covered column and one past the last, both 0 for a row with none.
  std::vector<int> spans;
};

// One glyph of a shaped line, left to right as drawn.
struct ShapedGlyph {
  uint32_t glyph;  // index into the table's glyphs
  int64_t x;       // 1/64 pixels from the line's start
  int32_t y;       // 1/64 pixels above the baseline
};

// Text laid out by shaping: its glyphs in the order drawn and its advance width.
struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  int64_t width = 0;  // 1/64 pixels
};

// Hashes text and text views alike, so a cached line is found without copying its text.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view text) const noexcept {
    return std::hash<std::u16string_view>{}(text);
  }
};

// Code points below this are found by index, the rest by hash.
constexpr char32_t kDirectCodePoints = 0x100;

// The glyphs text in one face at one size draws, each found once for its character: from the face
// itself or, for a character it lacks, from the fallback face at the same size.
struct GlyphTable {
  OpenFace* face;
  double size_points;
  double pixels_per_inch;
  FT_F26Dot6 char_size;
  FT_UInt ppi;
  // Index + 1 into `glyphs`; 0 for a character not drawn yet.
  std::array<uint32_t, kDirectCodePoints> direct{};
  std::unordered_map<char32_t, uint32_t> others;
  // (face, glyph index) -> index + 1 into `glyphs`: the glyphs shaped text draws.
  std::map<std::pair<FT_Face, FT_UInt>, uint32_t> by_index;
  std::vector<CachedGlyph> glyphs;
  // Text that needs shaping, laid out once in this font.
  std::unordered_map<std::u16string, ShapedLine, TextHash, std::equal_to<>> shaped;
};

using TableKey = std::tuple<FT_Face, FT_F26Dot6, FT_UInt>;

// Everything is opened on first use and kept for the life of the process.
struct FontState {
  FT_Library library = nullptr;
  // (font file, face index) -> the open face; a null face records a file that would not open.
  std::map<std::pair<std::string, int>, OpenFace> faces;
  // (UTF-8 family, bold, italic) -> the face the system chose, or null when it chose nothing
  // usable.
  std::map<std::tuple<std::string, bool, bool>, OpenFace*> matches;
  // A matched face -> the family and style it was matched for, where characters it lacks are
  // looked for.
  std::map<FT_Face, std::tuple<std::string, bool, bool>> matched_for;
  // (face, character it lacks) -> the face that draws it, or null when no installed font does.
  std::map<std::pair<FT_Face, char32_t>, OpenFace*> fallbacks;
  // (face, char size, resolution) -> its glyphs, and how many glyphs all of them hold.
  std::map<TableKey, std::unique_ptr<GlyphTable>> tables;
  size_t glyph_count = 0;
  // Glyph runs under way: the tables are only emptied when none is.
  int active_runs = 0;
  // The last font sized, its face and that face's glyph table.
  FontStyle last_font;
  double last_ppi = 0;
  OpenFace* last_face = nullptr;
  GlyphTable* last_table = nullptr;

  FontState();
  ~FontState();
  FontState(const FontState&) = delete;
  FontState& operator=(const FontState&) = delete;
};

FontState& State();

// Sets the face's char size for `size_points` at `pixels_per_inch`; false when FreeType refuses.
bool SetSize(OpenFace& open, double size_points, double pixels_per_inch);

// The first installed font in the system's order for the family `face` was matched for that has
// a glyph for `cp`, looked up once; null when none has.
OpenFace* FallbackFace(FontState& state, FT_Face face, char32_t cp);

// Glyph `index` of `open`, rendered at its current size into `table` once; its index in the
// table's glyphs.
uint32_t GlyphOfIndex(FontState& state, GlyphTable& table, OpenFace& open, FT_UInt index);

}  // namespace host
