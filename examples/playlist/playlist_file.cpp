/*
 * Reads a playlist file into entries with a path and a title, counting the lines it has to skip by
 * reason. ReadPlaylist checks the file's kind and size before opening it, then hands ForEachLine a
 * callback that handles one line at a time in file order. That callback carries a title from an
 * #EXTINF line to the next entry, so the order of lines matters. Helpers trim the text, check its
 * encoding and pick the title.
 */
#include "playlist_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "entry_path.h"
#include "regular_file.h"

namespace playlist {
namespace {

// Calls `line` with each line of the first kMaxFileBytes of the file (without its line break) and
// its number, or with an empty view and `too_long` set for a line past kMaxLineBytes.
void ForEachLine(std::istream& in,
                 const std::function<void(std::string_view, int64_t, bool)>& line) {
  std::vector<char> chunk(1 << 20);
  // Caps the bytes read even if the file grows after its size was checked.
  std::size_t left = kMaxFileBytes;
  std::string pending;
  bool overflowing = false;
  int64_t number = 0;
  auto finish = [&] {
    ++number;
    if (overflowing) {
      line({}, number, true);
    } else {
      std::string_view text = pending;
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      line(text, number, false);
    }
    pending.clear();
    overflowing = false;
  };
  while (in && left > 0) {
    in.read(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), left)));
    std::string_view data(chunk.data(), static_cast<std::size_t>(in.gcount()));
    left -= data.size();
    while (!data.empty()) {
      std::size_t end = data.find('\n');
      std::string_view piece = data.substr(0, end);
      if (!overflowing) {
        // A line's bytes stop being stored once it passes the limit, so pending stays within 32
        // KiB; overflowing then lasts until the next line break.
        if (pending.size() + piece.size() > kMaxLineBytes) {
          overflowing = true;
          pending.clear();
        } else {
          pending.append(piece);
        }
      }
      if (end == std::string_view::npos) break;
      finish();
      data.remove_prefix(end + 1);
    }
  }
  // The last line may have no line break; a file ending in one adds no extra empty line.
  if (!pending.empty() || overflowing) finish();
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "#EXTINF:215 tvg-name=\"a, b\",Artist - Title": the text after the first comma outside quotes.
std::string_view ExtinfTitle(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ',' && !quoted) return Trim(line.substr(i + 1));
  }
  // With no comma outside quotes, the empty title makes ReadPlaylist fall back to the file name.
  return {};
}

// The last part of a path or address, either separator counting.
std::string_view FileName(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Nothing follows a separator at the very end, so "albums/" is returned whole.
  return name.empty() ? path : name;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool IsUtf8Text(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0) return false;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    uint32_t code;
    if ((byte & 0xE0) == 0xC0) {
      length = 2;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      code = byte & 0x07;
    } else {
      return false;
    }
    // Checked before the loop reads the following bytes, so a character cut off at the end is
    // refused.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

Playlist ReadPlaylist(const std::filesystem::path& file) {
  if (std::string problem = NotRegularFile(file); !problem.empty()) {
    throw PlaylistError("cannot open " + file.string() + ": " + problem);
  }
  const std::string too_big = "cannot read " + file.string() + ": it is larger than " +
                              std::to_string(kMaxFileBytes >> 20) + " MiB";
  std::error_code error;
  // On failure file_size returns the largest value, which passes the comparison, so error has to
  // be tested too; the open below then decides.
  if (std::filesystem::file_size(file, error) > kMaxFileBytes && !error) {
    throw PlaylistError(too_big);
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw PlaylistError("cannot open " + file.string() + ": " + std::strerror(errno));

  Playlist result;
  const std::filesystem::path folder = file.parent_path();
  std::string title;
  ForEachLine(in, [&](std::string_view line, int64_t number, bool too_long) {
    if (too_long) {
      result.too_long.Add(number);
      return;
    }
    // A byte order mark would otherwise hide a '#' at the start of the first line.
    if (number == 1 && StartsWith(line, "\xEF\xBB\xBF")) line.remove_prefix(3);
    line = Trim(line);
    if (line.empty()) return;
    if (!IsUtf8Text(line)) {
      result.not_utf8.Add(number);
      return;
    }
    if (line.front() == '#') {
      if (StartsWith(line, "#EXTINF:")) title = ExtinfTitle(line);
      return;
    }
    if (result.entries.size() >= kMaxEntries) {
      result.past_limit.Add(number);
    } else {
      result.entries.push_back(
          {EntryPath(folder, line), title.empty() ? std::string(FileName(line)) : title});
    }
    // Cleared even for an entry past the limit, so a title serves one entry only; lines that
    // returned earlier leave it waiting.
    title.clear();
  });
  if (in.bad()) throw PlaylistError("cannot read " + file.string() + ": " + std::strerror(errno));
  // The file grew past the limit while it was read.
  if (in && in.peek() != std::char_traits<char>::eof()) throw PlaylistError(too_big);
  return result;
}

}  // namespace playlist
