#include "host/render/text_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/automation/text.h"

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
};
using GlyphKey = std::tuple<FT_Face, FT_Fixed, FT_Fixed, char32_t>;

// Everything is opened on first use and kept for the life of the process.
struct FontState {
  bool fontconfig_ok = false;
  FT_Library library = nullptr;
  // (font file, face index) -> the open face; a null face records a file that would not open.
  std::map<std::pair<std::string, int>, OpenFace> faces;
  // (UTF-8 family, bold, italic) -> the face fontconfig chose, or null when it chose nothing
  // usable.
  std::map<std::tuple<std::string, bool, bool>, OpenFace*> matches;
  // A matched face -> the installed fonts in the order fontconfig prefers them for its pattern,
  // where characters it lacks are looked for.
  std::map<FT_Face, FcFontSet*> fallback_order;
  // (face, character it lacks) -> the face that draws it, or null when no installed font does.
  std::map<std::pair<FT_Face, char32_t>, OpenFace*> fallbacks;
  std::map<GlyphKey, CachedGlyph> glyphs;
  // The last font sized, and its face.
  FontStyle last_font;
  double last_ppi = 0;
  FT_Face last_face = nullptr;

  FontState() {
    fontconfig_ok = FcInit() == FcTrue;
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FontState() {
    for (auto& entry : fallback_order) FcFontSetDestroy(entry.second);
    for (auto& entry : faces) {
      if (entry.second.face != nullptr) FT_Done_Face(entry.second.face);
    }
    if (library != nullptr) FT_Done_FreeType(library);
    // Frees fontconfig's configuration too, which leak checkers would otherwise report.
    if (fontconfig_ok) FcFini();
  }
  FontState(const FontState&) = delete;
  FontState& operator=(const FontState&) = delete;
};

FontState& State() {
  static FontState state;
  return state;
}

OpenFace* OpenFile(FontState& state, const std::string& file, int index) {
  auto key = std::make_pair(file, index);
  auto found = state.faces.find(key);
  if (found == state.faces.end()) {
    OpenFace open;
    if (FT_New_Face(state.library, file.c_str(), index, &open.face) != 0) open.face = nullptr;
    found = state.faces.emplace(std::move(key), open).first;
  }
  return found->second.face != nullptr ? &found->second : nullptr;
}

// The face of a font fontconfig names by file and index.
OpenFace* OpenMatched(FontState& state, FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return nullptr;
  }
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return OpenFile(state, reinterpret_cast<const char*>(file), index);
}

// Asks fontconfig for the closest installed font; an empty family leaves the choice to its default.
OpenFace* MatchFace(FontState& state, const std::string& family, bool bold, bool italic) {
  auto key = std::make_tuple(family, bold, italic);
  auto found = state.matches.find(key);
  if (found != state.matches.end()) return found->second;

  OpenFace* result = nullptr;
  if (state.fontconfig_ok && state.library != nullptr) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern != nullptr) {
      if (!family.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
      }
      FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult fc_result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(nullptr, pattern, &fc_result);
      if (match != nullptr) {
        result = OpenMatched(state, match);
        FcPatternDestroy(match);
      }
      if (result != nullptr && state.fallback_order.count(result->face) == 0) {
        FcFontSet* order = FcFontSort(nullptr, pattern, FcTrue, nullptr, &fc_result);
        if (order != nullptr) state.fallback_order.emplace(result->face, order);
      }
      FcPatternDestroy(pattern);
    }
  }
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

// The face to measure with, already scaled: the font asked for, else fontconfig's default in the
// same style, else its plain default.
FT_Face SizedFace(const FontStyle& font, double pixels_per_inch) {
  FontState& state = State();
  // The font asked for last time comes back without a lookup: painting the same rows again
  // allocates nothing.
  const FontStyle& last = state.last_font;
  if (state.last_face != nullptr && pixels_per_inch == state.last_ppi && font.name == last.name &&
      font.size_points == last.size_points && font.bold == last.bold &&
      font.italic == last.italic) {
    return state.last_face;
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
      state.last_face = open->face;
      return open->face;
    }
  }
  throw RuntimeError(kErrFileAccess, "No font available for " + family);
}

// The first font in the fallback order of `face` that has a glyph for `cp`; null when none has.
OpenFace* FindFallback(FontState& state, FT_Face face, char32_t cp) {
  auto order = state.fallback_order.find(face);
  if (order == state.fallback_order.end()) return nullptr;
  for (int i = 0; i < order->second->nfont; ++i) {
    FcPattern* font = order->second->fonts[i];
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, cp)) {
      continue;
    }
    OpenFace* open = OpenMatched(state, font);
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

// A glyph rendered once for a face at one size: its coverage, one byte a pixel, rows packed.
const CachedGlyph& GlyphOf(FontState& state, FT_Face face, char32_t cp) {
  const GlyphKey key{face, face->size->metrics.x_scale, face->size->metrics.y_scale, cp};
  auto found = state.glyphs.find(key);
  if (found != state.glyphs.end()) return found->second;
  // Bounded: past this many glyphs the cache starts again.
  constexpr size_t kMaxGlyphs = 20000;
  if (state.glyphs.size() >= kMaxGlyphs) state.glyphs.clear();

  CachedGlyph glyph;
  glyph.loaded = LoadCharacter(face, cp);
  if (glyph.loaded) {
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
      }
    }
  }
  return state.glyphs.emplace(key, std::move(glyph)).first->second;
}

}  // namespace

double TextHeightPixels(const FontStyle& font, std::u16string_view /*text*/,
                        double pixels_per_inch) {
  FT_Face face = SizedFace(font, pixels_per_inch);
  return static_cast<double>(face->size->metrics.height) / 64.0;
}

double TextWidthPixels(const FontStyle& font, std::u16string_view text, double pixels_per_inch) {
  FontState& state = State();
  FT_Face face = SizedFace(font, pixels_per_inch);
  FT_Pos total = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = NextCodePoint(text, i);
    FT_Face drawing = FaceFor(state, face, cp, font.size_points, pixels_per_inch);
    if (LoadCharacter(drawing, cp)) total += drawing->glyph->advance.x;
  }
  return static_cast<double>(total) / 64.0;
}

double AscenderPixels(const FontStyle& font, double pixels_per_inch) {
  FT_Face face = SizedFace(font, pixels_per_inch);
  return static_cast<double>(face->size->metrics.ascender) / 64.0;
}

void RenderGlyphs(const FontStyle& font, std::u16string_view text, double pixels_per_inch,
                  const std::function<void(const GlyphCoverage&)>& draw) {
  FontState& state = State();
  FT_Face face = SizedFace(font, pixels_per_inch);
  FT_Pos pen = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = NextCodePoint(text, i);
    FT_Face drawing = FaceFor(state, face, cp, font.size_points, pixels_per_inch);
    const CachedGlyph& cached = GlyphOf(state, drawing, cp);
    if (!cached.loaded) continue;
    if (cached.width > 0 && cached.rows > 0) {
      draw(GlyphCoverage{static_cast<int>((pen + 32) >> 6) + cached.left, cached.top, cached.width,
                         cached.rows, cached.width, cached.coverage.data()});
    }
    pen += cached.advance;
  }
}

}  // namespace host
