#include <fontconfig/fontconfig.h>

#include "host/render/font_files.h"

namespace host {
namespace {

// fontconfig's configuration, loaded on first use and freed at exit (which leak checkers would
// otherwise report).
struct Fontconfig {
  bool ok = FcInit() == FcTrue;
  ~Fontconfig() {
    if (ok) FcFini();
  }
};

bool FontconfigReady() {
  static Fontconfig fontconfig;
  return fontconfig.ok;
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic) {
  if (!FontconfigReady()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  std::optional<FontFile> found;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

FT_Error OpenFontFile(FT_Library library, const FontFile& file, FT_Face* face) {
  return FT_New_Face(library, file.path.c_str(), file.index, face);
}

}  // namespace host
