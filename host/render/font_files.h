#pragma once
// Where the font for a family name and style is: fontconfig's choice on Linux, the system's font
// list on Windows. Single-threaded use only.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>
#include <vector>

namespace host {

// One face of a font file; the path is UTF-8.
struct FontFile {
  std::string path;
  int index = 0;
};

// The installed font closest to `family` (UTF-8, any language's name for it) in that style; an
// empty family asks for the system's default. Nothing when no font is installed at all.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic);

// The installed fonts that hold a glyph for `character`, in the order the system prefers them for
// `family` in that style: where a character the font itself lacks is drawn from.
std::vector<FontFile> FallbackFontFiles(const std::string& family, bool bold, bool italic,
                                        char32_t character);

// Opens that face with FreeType; FreeType's error code, 0 on success.
FT_Error OpenFontFile(FT_Library library, const FontFile& file, FT_Face* face);

}  // namespace host
