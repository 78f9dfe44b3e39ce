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
#include "host/render/font_state.h"
#include "host/render/text_shaping.h"

namespace host {

FontState::FontState() {
  if (FT_Init_FreeType(&library) != 0) library = nullptr;
}

FontState::~FontState() {
  for (auto& entry : faces) {
    if (entry.second.face != nullptr) FT_Done_Face(entry.second.face);
  }
  if (library != nullptr) FT_Done_FreeType(library);
}

FontState& State() {
  static FontState state;
  return state;
}

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

OpenFace* FallbackFace(FontState& state, FT_Face face, char32_t cp) {
  const auto key = std::make_pair(face, cp);
  auto found = state.fallbacks.find(key);
  if (found == state.fallbacks.end()) {
    found = state.fallbacks.emplace(key, FindFallback(state, face, cp)).first;
  }
  return found->second;
}

namespace {

// The face that draws `cp` for text in `face`, sized like it: `face` itself when it has the
// character or no installed font does (it then draws its missing-glyph box), otherwise the first
// installed font that has it. A tab draws as a space.
FT_Face FaceFor(FontState& state, FT_Face face, char32_t& cp, double size_points,
                double pixels_per_inch) {
  if (cp == U'\t') cp = U' ';
  if (FT_Get_Char_Index(face, cp) != 0) return face;
  OpenFace* fallback = FallbackFace(state, face, cp);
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

// The glyph just loaded into the face's slot, rendered: its coverage, one byte a pixel, rows
// packed.
CachedGlyph RenderLoaded(FT_Face face, bool loaded) {
  CachedGlyph glyph;
  glyph.loaded = loaded;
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

// `cp` rendered by `face` at its current size.
CachedGlyph RenderGlyph(FT_Face face, char32_t cp) {
  return RenderLoaded(face, LoadCharacter(face, cp));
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

uint32_t GlyphOfIndex(FontState& state, GlyphTable& table, OpenFace& open, FT_UInt index) {
  const auto key = std::make_pair(open.face, index);
  auto found = table.by_index.find(key);
  if (found == table.by_index.end()) {
    const bool loaded = FT_Load_Glyph(open.face, index, FT_LOAD_DEFAULT) == 0;
    table.glyphs.push_back(RenderLoaded(open.face, loaded));
    ++state.glyph_count;
    found = table.by_index.emplace(key, static_cast<uint32_t>(table.glyphs.size())).first;
  }
  return found->second - 1;
}

double TextHeightPixels(const FontStyle& font, std::u16string_view /*text*/,
                        double pixels_per_inch) {
  FT_Face face = SizedFace(font, pixels_per_inch).face;
  return static_cast<double>(face->size->metrics.height) / 64.0;
}

double TextWidthPixels(const FontStyle& font, std::u16string_view text, double pixels_per_inch) {
  FontState& state = State();
  OpenFace& open = SizedFace(font, pixels_per_inch);
  if (NeedsShaping(text)) {
    GlyphTable& table = TableFor(state, open, font.size_points, pixels_per_inch);
    return static_cast<double>(ShapedLineOf(state, table, text).width) / 64.0;
  }
  FT_Face face = open.face;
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
  if (NeedsShaping(text)) line_ = &ShapedLineOf(state, *table_, text);
  ++state.active_runs;
}

GlyphRun::~GlyphRun() {
  --State().active_runs;
}

bool GlyphRun::Next(GlyphCoverage& glyph) {
  if (line_ != nullptr) return NextShaped(glyph);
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

bool GlyphRun::NextShaped(GlyphCoverage& glyph) {
  while (next_ < line_->glyphs.size()) {
    const ShapedGlyph& shaped = line_->glyphs[next_++];
    const CachedGlyph& cached = table_->glyphs[shaped.glyph];
    if (!cached.loaded || cached.width <= 0 || cached.rows <= 0) continue;
    glyph = GlyphCoverage{static_cast<int>((shaped.x + 32) >> 6) + cached.left,
                          cached.top - static_cast<int>((shaped.y + 32) >> 6),
                          cached.width,
                          cached.rows,
                          cached.width,
                          cached.coverage.data(),
                          cached.spans.data()};
    return true;
  }
  return false;
}

}  // namespace host
