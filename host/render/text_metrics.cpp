#include "host/render/text_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/render/font_files.h"

namespace host {
namespace {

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

// Code points below this are found by index, the rest by hash.
constexpr char32_t kDirectCodePoints = 0x100;

}  // namespace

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
  std::vector<CachedGlyph> glyphs;
};

namespace {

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

  FontState() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FontState() {
    for (auto& entry : faces) {
      if (entry.second.face != nullptr) FT_Done_Face(entry.second.face);
    }
    if (library != nullptr) FT_Done_FreeType(library);
  }
  FontState(const FontState&) = delete;
  FontState& operator=(const FontState&) = delete;
};

FontState& State() {
  static FontState state;
  return state;
}

OpenFace* OpenFile(FontState& state, const FontFile& file) {
  auto key = std::make_pair(file.path, file.index);
  auto found = state.faces.find(key);
  if (found == state.faces.end()) {
    OpenFace open;
    if (OpenFontFile(state.library, file, &open.face) != 0) open.face = nullptr;
    found = state.faces.emplace(std::move(key), open).first;
  }
  return found->second.face != nullptr ? &found->second : nullptr;
}

// Asks the system for the closest installed font; an empty family leaves the choice to its
// default.
OpenFace* MatchFace(FontState& state, const std::string& family, bool bold, bool italic) {
  auto key = std::make_tuple(family, bold, italic);
  auto found = state.matches.find(key);
  if (found != state.matches.end()) return found->second;

  OpenFace* result = nullptr;
  if (state.library != nullptr) {
    if (std::optional<FontFile> file = FindFontFile(family, bold, italic)) {
      result = OpenFile(state, *file);
    }
  }
  if (result != nullptr) state.matched_for.emplace(result->face, key);
  state.matches.emplace(std::move(key), result);
  return result;
}

bool SetSize(OpenFace& open, double size_points, double pixels_per_inch) {
  // FreeType takes whole dots per inch; a fractional resolution is rounded.
  FT_F26Dot6 char_size = std::max<FT_F26Dot6>(1, std::lround(size_points * 64.0));
  FT_UInt ppi = static_cast<FT_UInt>(std::max(1L, std::lround(pixels_per_inch)));
  if (open.char_size == char_size && open.ppi == ppi) return true;
  if (FT_Set_Char_Size(open.face, 0, char_size, ppi, ppi) != 0) {
    open.char_size = 0;
    open.ppi = 0;
    return false;
  }
  open.char_size = char_size;
  open.ppi = ppi;
  return true;
}

// The face to measure with, already scaled: the font asked for, else the system's default in the
// same style, else its plain default.
OpenFace& SizedFace(const FontStyle& font, double pixels_per_inch) {
  FontState& state = State();
  // The font asked for last time comes back without a lookup: painting the same rows again
  // allocates nothing.
  // The names are compared as bytes: a comparison of 16-bit characters goes one by one.
  const FontStyle& last = state.last_font;
  if (state.last_face != nullptr && pixels_per_inch == state.last_ppi &&
      font.size_points == last.size_points && font.bold == last.bold &&
      font.italic == last.italic && font.name.size() == last.name.size() &&
      std::memcmp(font.name.data(), last.name.data(), font.name.size() * sizeof(char16_t)) == 0) {
    return *state.last_face;
  }
  std::string family = Utf8FromUtf16(font.name);
  const std::tuple<std::string, bool, bool> candidates[] = {
      {family, font.bold, font.italic},
      {std::string(), font.bold, font.italic},
      {std::string(), false, false},
  };
  for (const auto& [name, bold, italic] : candidates) {
    OpenFace* open = MatchFace(state, name, bold, italic);
    if (open != nullptr && SetSize(*open, font.size_points, pixels_per_inch)) {
      state.last_font = font;
      state.last_ppi = pixels_per_inch;
      state.last_face = open;
      return *open;
    }
  }
  throw RuntimeError(kErrFileAccess, "No font available for " + family);
}

// The first installed font in the system's order for the family `face` was matched for that
// has a glyph for `cp`; null when none has.
OpenFace* FindFallback(FontState& state, FT_Face face, char32_t cp) {
  auto matched = state.matched_for.find(face);
  if (matched == state.matched_for.end()) return nullptr;
  const auto& [family, bold, italic] = matched->second;
  for (const FontFile& file : FallbackFontFiles(family, bold, italic, cp)) {
    OpenFace* open = OpenFile(state, file);
    if (open != nullptr && open->face != face && FT_Get_Char_Index(open->face, cp) != 0)
      return open;
  }
  return nullptr;
}

// The face that draws `cp` for text in `face`, sized like it: `face` itself when it has the
// character or no installed font does (it then draws its missing-glyph box), otherwise the first
// installed font that has it. A tab draws as a space.
FT_Face FaceFor(FontState& state, FT_Face face, char32_t& cp, double size_points,
                double pixels_per_inch) {
  if (cp == U'\t') cp = U' ';
  if (FT_Get_Char_Index(face, cp) != 0) return face;
  const auto key = std::make_pair(face, cp);
  auto found = state.fallbacks.find(key);
  if (found == state.fallbacks.end()) {
    found = state.fallbacks.emplace(key, FindFallback(state, face, cp)).first;
  }
  OpenFace* fallback = found->second;
  if (fallback == nullptr) return face;
  return SetSize(*fallback, size_points, pixels_per_inch) ? fallback->face : face;
}

// The character at `i`, joining a surrogate pair; moves `i` past it.
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  char32_t cp = text[i++];
  if (cp >= 0xD800 && cp <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i] - 0xDC00);
    ++i;
  }
  return cp;
}

// Loads the glyph of `cp` into the face's slot. A character the font lacks maps to glyph 0, the
// font's missing-glyph box. False when not even that loads.
bool LoadCharacter(FT_Face face, char32_t cp) {
  FT_UInt glyph = FT_Get_Char_Index(face, cp);
  return FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0 ||
         (glyph != 0 && FT_Load_Glyph(face, 0, FT_LOAD_DEFAULT) == 0);
}

// `cp` rendered by `face` at its current size: its coverage, one byte a pixel, rows packed.
CachedGlyph RenderGlyph(FT_Face face, char32_t cp) {
  CachedGlyph glyph;
  glyph.loaded = LoadCharacter(face, cp);
  if (!glyph.loaded) return glyph;
  FT_GlyphSlot slot = face->glyph;
  glyph.advance = slot->advance.x;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pitch >= 0 &&
      (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ||
       slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO)) {
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    glyph.left = slot->bitmap_left;
    glyph.top = -slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows), 0);
    for (int y = 0; y < glyph.rows; ++y) {
      const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      uint8_t* out =
          glyph.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.width);
      for (int x = 0; x < glyph.width; ++x) {
        // A bitmap font's one-bit glyph: each set bit becomes full coverage.
        out[x] = mono ? ((row[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0) : row[x];
      }
      int begin = 0;
      int end = glyph.width;
      while (begin < end && out[begin] == 0) ++begin;
      while (end > begin && out[end - 1] == 0) --end;
      glyph.spans.push_back(begin < end ? begin : 0);
      glyph.spans.push_back(begin < end ? end : 0);
    }
  }
  return glyph;
}

// The table of the face `open` at the size it was just given.
GlyphTable& TableFor(FontState& state, OpenFace& open, double size_points, double pixels_per_inch) {
  GlyphTable* last = state.last_table;
  if (last != nullptr && last->face == &open && last->char_size == open.char_size &&
      last->ppi == open.ppi) {
    return *last;
  }
  const TableKey key{open.face, open.char_size, open.ppi};
  auto found = state.tables.find(key);
  if (found == state.tables.end()) {
    auto table = std::make_unique<GlyphTable>();
    table->face = &open;
    table->size_points = size_points;
    table->pixels_per_inch = pixels_per_inch;
    table->char_size = open.char_size;
    table->ppi = open.ppi;
    found = state.tables.emplace(key, std::move(table)).first;
  }
  state.last_table = found->second.get();
  return *found->second;
}

// Renders `cp` for `table` from the face that draws it; gives its index + 1 in the table.
uint32_t AddGlyph(FontState& state, GlyphTable& table, char32_t cp) {
  OpenFace& open = *table.face;
  if (open.char_size != table.char_size || open.ppi != table.ppi) {
    // Text in another size of this face came between: size it back, and let the next lookup of
    // the last font size its face again too.
    state.last_face = nullptr;
    SetSize(open, table.size_points, table.pixels_per_inch);
  }
  char32_t drawn = cp;
  FT_Face drawing = FaceFor(state, open.face, drawn, table.size_points, table.pixels_per_inch);
  table.glyphs.push_back(RenderGlyph(drawing, drawn));
  ++state.glyph_count;
  return static_cast<uint32_t>(table.glyphs.size());
}

const CachedGlyph& GlyphOf(FontState& state, GlyphTable& table, char32_t cp) {
  if (cp < kDirectCodePoints) {
    uint32_t& slot = table.direct[cp];
    if (slot == 0) slot = AddGlyph(state, table, cp);
    return table.glyphs[slot - 1];
  }
  auto found = table.others.find(cp);
  if (found == table.others.end()) {
    found = table.others.emplace(cp, AddGlyph(state, table, cp)).first;
  }
  return table.glyphs[found->second - 1];
}

}  // namespace

double TextHeightPixels(const FontStyle& font, std::u16string_view /*text*/,
                        double pixels_per_inch) {
  FT_Face face = SizedFace(font, pixels_per_inch).face;
  return static_cast<double>(face->size->metrics.height) / 64.0;
}

double TextWidthPixels(const FontStyle& font, std::u16string_view text, double pixels_per_inch) {
  FontState& state = State();
  FT_Face face = SizedFace(font, pixels_per_inch).face;
  FT_Pos total = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = NextCodePoint(text, i);
    FT_Face drawing = FaceFor(state, face, cp, font.size_points, pixels_per_inch);
    if (LoadCharacter(drawing, cp)) total += drawing->glyph->advance.x;
  }
  return static_cast<double>(total) / 64.0;
}

double AscenderPixels(const FontStyle& font, double pixels_per_inch) {
  FT_Face face = SizedFace(font, pixels_per_inch).face;
  return static_cast<double>(face->size->metrics.ascender) / 64.0;
}

void RenderGlyphs(const FontStyle& font, std::u16string_view text, double pixels_per_inch,
                  const std::function<void(const GlyphCoverage&)>& draw) {
  GlyphRun run(font, text, pixels_per_inch);
  GlyphCoverage glyph{};
  while (run.Next(glyph)) draw(glyph);
}

GlyphRun::GlyphRun(const FontStyle& font, std::u16string_view text, double pixels_per_inch)
    : text_(text) {
  FontState& state = State();
  // Bounded: past this many glyphs the tables start again, between runs only.
  constexpr size_t kMaxGlyphs = 20000;
  if (state.active_runs == 0 && state.glyph_count >= kMaxGlyphs) {
    state.tables.clear();
    state.last_table = nullptr;
    state.glyph_count = 0;
  }
  OpenFace& open = SizedFace(font, pixels_per_inch);
  table_ = &TableFor(state, open, font.size_points, pixels_per_inch);
  ascender_pixels_ = static_cast<double>(open.face->size->metrics.ascender) / 64.0;
  ++state.active_runs;
}

GlyphRun::~GlyphRun() {
  --State().active_runs;
}

bool GlyphRun::Next(GlyphCoverage& glyph) {
  FontState& state = State();
  while (next_ < text_.size()) {
    const CachedGlyph& cached = GlyphOf(state, *table_, NextCodePoint(text_, next_));
    if (!cached.loaded) continue;
    const int64_t pen = pen_;
    pen_ += cached.advance;
    if (cached.width > 0 && cached.rows > 0) {
      glyph = GlyphCoverage{static_cast<int>((pen + 32) >> 6) + cached.left,
                            cached.top,
                            cached.width,
                            cached.rows,
                            cached.width,
                            cached.coverage.data(),
                            cached.spans.data()};
      return true;
    }
  }
  return false;
}

}  // namespace host
