#pragma once
// Reading an M3U or M3U8 playlist: UTF-8 text, one entry a line, "#EXTINF:seconds,title" before
// an entry giving its title, other lines starting with '#' ignored. What cannot be used is
// skipped and counted (lines that are not UTF-8 text, lines over kMaxLineBytes, entries past
// kMaxEntries); the file is read in pieces, so no line, however long, is held whole. Only a
// regular file of up to kMaxFileBytes is read: a folder, FIFO or device is refused unopened.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace playlist {

constexpr std::size_t kMaxLineBytes = 32 * 1024;
constexpr std::size_t kMaxEntries = 1'000'000;
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

struct Entry {
  std::string path;   // as the player gets it: relative entries joined to the playlist's folder,
                      // and "./" before one that would start with '-'
  std::string title;  // the #EXTINF title, or the entry's file name
};

// Lines skipped for one reason: how many, and the number of the first.
struct Skipped {
  int64_t count = 0;
  int64_t first_line = 0;
  void Add(int64_t line) {
    if (count++ == 0) first_line = line;
  }
};

struct Playlist {
  std::vector<Entry> entries;
  Skipped not_utf8;
  Skipped too_long;
  Skipped past_limit;
};

// The file cannot be read at all: it is missing, unreadable, not a regular file or too large.
class PlaylistError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

Playlist ReadPlaylist(const std::filesystem::path& file);

// Whether `text` is well-formed UTF-8 without NUL characters.
bool IsUtf8Text(std::string_view text);

}  // namespace playlist
