/*
 * Answers font lookups through fontconfig and opens the chosen face with FreeType. Both lookups
 * build the same kind of pattern; one takes the single best match, the other walks a sorted list
 * and keeps the fonts whose character set has the wanted character. The sorted lists live beside
 * the library state in one static object, so they last until exit. When fontconfig fails to start,
 * lookups return nothing.
 */
#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>

#include "host/render/font_files.h"

namespace host {
namespace {

// fontconfig's configuration, loaded on first use and freed at exit (which leak checkers would
// otherwise report).
struct Fontconfig {
  bool ok = FcInit() == FcTrue;
  // The fonts in fontconfig's order for a family and style, sorted once for each. They go before
  // the configuration does: fontconfig insists on it.
  std::map<std::tuple<std::string, bool, bool>, FcFontSet*> orders;
  ~Fontconfig() {
    for (auto& entry : orders) {
      if (entry.second != nullptr) FcFontSetDestroy(entry.second);
    }
    if (ok) FcFini();
  }
};

Fontconfig& State() {
  static Fontconfig fontconfig;
  return fontconfig;
}

bool FontconfigReady() {
  return State().ok;
}

// The pattern asked for: the family (or fontconfig's default) in the style, with the
// configuration's substitutions applied.
FcPattern* Pattern(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Fontconfig expects both substitutions before a match or sort; without a family, the
  // configuration's rules supply one. The caller must destroy the returned pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

std::optional<FontFile> FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return std::nullopt;
  }
  // A font without an index is taken as the first face of its file.
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic) {
  if (!FontconfigReady()) return std::nullopt;
  FcPattern* pattern = Pattern(family, bold, italic);
  if (pattern == nullptr) return std::nullopt;
  std::optional<FontFile> found;
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    // FileOf copies the path into a std::string, which has to happen before the match that owns
    // the text is destroyed.
    found = FileOf(match);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

std::vector<FontFile> FallbackFontFiles(const std::string& family, bool bold, bool italic,
                                        char32_t character) {
  auto& orders = State().orders;
  std::vector<FontFile> files;
  if (!FontconfigReady()) return files;
  auto key = std::make_tuple(family, bold, italic);
  auto found = orders.find(key);
  if (found == orders.end()) {
    FcFontSet* order = nullptr;
    if (FcPattern* pattern = Pattern(family, bold, italic)) {
      FcResult result = FcResultNoMatch;
      // FcTrue trims the list: a font that adds no characters beyond those of the fonts before it
      // is left out.
      order = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
      FcPatternDestroy(pattern);
    }
    // A failed sort is stored as null too, so the same family and style is not sorted again on
    // later calls.
    found = orders.emplace(std::move(key), order).first;
  }
  if (found->second == nullptr) return files;
  for (int i = 0; i < found->second->nfont; ++i) {
    FcPattern* font = found->second->fonts[i];
    // The character set still belongs to the font's pattern, so it is not destroyed here.
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, character)) {
      continue;
    }
    if (std::optional<FontFile> file = FileOf(font)) files.push_back(*file);
  }
  return files;
}

// On success the caller owns the face and releases it with FT_Done_Face, before the library itself
// is closed.
FT_Error OpenFontFile(FT_Library library, const FontFile& file, FT_Face* face) {
  return FT_New_Face(library, file.path.c_str(), file.index, face);
}

}  // namespace host
