#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/automation/text.h"
#include "host/platform/utf8_path.h"
#include "host/platform/windows_text.h"
#include "host/render/font_files.h"

namespace host {
namespace {

// One face of the system's font list, with every name its font gives its family.
struct ListedFace {
  FontFile file;
  std::vector<std::string> families;  // folded to lower case (ASCII letters)
  bool bold = false;
  bool italic = false;
};

std::string Folded(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// FreeType reads the file through a wide-path FILE, so that no path is narrowed on the way.
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                         unsigned long count) {
  auto* file = static_cast<FILE*>(stream->descriptor.pointer);
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return count == 0 ? 1 : 0;
  return count == 0 ? 0 : static_cast<unsigned long>(std::fread(buffer, 1, count, file));
}

void CloseStream(FT_Stream stream) {
  std::fclose(static_cast<FILE*>(stream->descriptor.pointer));
  delete stream;
}

// The family names of a face: FreeType's own, and each family name record of a Windows name
// table in any language ("宋体" as well as "SimSun").
std::vector<std::string> FamilyNames(FT_Face face) {
  std::vector<std::string> names;
  if (face->family_name != nullptr) names.push_back(Folded(face->family_name));
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name{};
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.platform_id != TT_PLATFORM_MICROSOFT ||
        (name.name_id != TT_NAME_ID_FONT_FAMILY && name.name_id != TT_NAME_ID_TYPOGRAPHIC_FAMILY)) {
      continue;
    }
    std::u16string text;
    for (FT_UInt j = 0; j + 1 < name.string_len; j += 2) {
      text.push_back(static_cast<char16_t>((name.string[j] << 8) | name.string[j + 1]));
    }
    names.push_back(Folded(Utf8FromUtf16(text)));
  }
  return names;
}

// The folders the font list is read from: only the one HOST_FONT_FOLDER names when it is set
// (the tests measure with a fixed set), otherwise the system's and the user's font folders.
std::vector<std::filesystem::path> FontFolders() {
  const std::string only = EnvironmentVariable(L"HOST_FONT_FOLDER");
  if (!only.empty()) return {PathFromUtf8(only)};
  std::vector<std::filesystem::path> folders;
  for (const KNOWNFOLDERID& id : {FOLDERID_Fonts, FOLDERID_LocalAppData}) {
    wchar_t* folder = nullptr;
    if (::SHGetKnownFolderPath(id, 0, nullptr, &folder) == S_OK) {
      std::filesystem::path path = folder;
      if (&id != &FOLDERID_Fonts) path = path / "Microsoft" / "Windows" / "Fonts";
      folders.push_back(path);
    }
    ::CoTaskMemFree(folder);
  }
  return folders;
}

bool IsFontFile(const std::filesystem::path& path) {
  std::string extension = Folded(PathToUtf8(path.extension()));
  return extension == ".ttf" || extension == ".ttc" || extension == ".otf" || extension == ".otc";
}

// Every face of every font file in the font folders, read once, in file name order.
const std::vector<ListedFace>& FontList() {
  static const std::vector<ListedFace> list = [] {
    std::vector<ListedFace> faces;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return faces;
    std::vector<std::filesystem::path> files;
    for (const auto& folder : FontFolders()) {
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsFontFile(entry.path())) files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      FontFile file{PathToUtf8(path), 0};
      for (FT_Long index = 0, count = 1; index < count; ++index) {
        file.index = static_cast<int>(index);
        FT_Face face = nullptr;
        if (OpenFontFile(library, file, &face) != 0) break;
        count = face->num_faces;
        faces.push_back(ListedFace{file, FamilyNames(face),
                                   (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                                   (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0});
        FT_Done_Face(face);
      }
    }
    FT_Done_FreeType(library);
    return faces;
  }();
  return list;
}

// The face of one family closest to the style: the style itself, else the same weight, else any.
const ListedFace* ClosestStyle(const std::string& family, bool bold, bool italic) {
  const ListedFace* best = nullptr;
  int best_score = -1;
  for (const ListedFace& face : FontList()) {
    if (std::find(face.families.begin(), face.families.end(), family) == face.families.end()) {
      continue;
    }
    const int score = (face.bold == bold ? 2 : 0) + (face.italic == italic ? 1 : 0);
    if (score > best_score) {
      best = &face;
      best_score = score;
    }
  }
  return best;
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic) {
  if (FontList().empty()) return std::nullopt;
  std::vector<std::string> families;
  if (!family.empty()) families.push_back(Folded(family));
  // The system's default: the usual sans-serif families of Windows, else the list's first font.
  for (const char* fallback : {"segoe ui", "tahoma", "microsoft sans serif", "arial"}) {
    families.emplace_back(fallback);
  }
  for (const ListedFace& face : FontList()) {
    if (!face.families.empty()) {
      families.push_back(face.families.front());
      break;
    }
  }
  if (!family.empty()) families.resize(1);
  for (const std::string& name : families) {
    if (const ListedFace* face = ClosestStyle(name, bold, italic)) return face->file;
  }
  return std::nullopt;
}

std::vector<FontFile> FallbackFontFiles(const std::string& /*family*/, bool bold, bool italic,
                                        char32_t /*character*/) {
  // The list keeps no index of what each face covers: every face, those of the style asked for
  // first, in list order; the caller asks each for the character.
  std::vector<FontFile> files;
  for (bool same_style : {true, false}) {
    for (const ListedFace& face : FontList()) {
      if ((face.bold == bold && face.italic == italic) == same_style) files.push_back(face.file);
    }
  }
  return files;
}

FT_Error OpenFontFile(FT_Library library, const FontFile& file, FT_Face* face) {
  FILE* handle = ::_wfopen(PathFromUtf8(file.path).c_str(), L"rb");
  if (handle == nullptr) return FT_Err_Cannot_Open_Resource;
  std::fseek(handle, 0, SEEK_END);
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(std::ftell(handle));
  stream->descriptor.pointer = handle;
  stream->read = ReadStream;
  stream->close = CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // FreeType closes the stream, and so the file, with the face, or at once when it fails.
  return FT_Open_Face(library, &args, file.index, face);
}

}  // namespace host
