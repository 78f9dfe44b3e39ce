// Writes the playlists the installed playlist program is tested on:
//   make_playlist songs FILE COUNT   COUNT entries, most with an #EXTINF title, some without
//   make_playlist bad FILE           good entries among lines that are not UTF-8 or are 1 MB
//   make_playlist tricky FILE        entries whose paths a shell would take apart
//   make_playlist dashes FILE        entries starting with '-', some looking like addresses
//   make_playlist fifo FILE          a FIFO, which no one writes to
//   make_playlist large FILE         a file of 257 MiB, holding no data on the disk

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using namespace std::literals;

// `number` with leading zeros to `width` digits.
std::string Padded(long number, std::size_t width) {
  std::string digits = std::to_string(number);
  return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
}

void Songs(std::ofstream& out, long count) {
  out << "#EXTM3U\n";
  for (long i = 0; i < count; ++i) {
    // Every seventh entry has no title: the list shows its file name.
    if (i % 7 != 3) {
      out << "#EXTINF:" << 120 + i % 300 << ",Artist " << i % 250 << " \u2013 Song N\u00BA " << i
          << "\n";
    }
    out << "music/Artist " << Padded(i % 250, 3) << "/Track " << Padded(i, 5) << ".mp3\n";
  }
}

void Bad(std::ofstream& out) {
  out << "\xEF\xBB\xBF#EXTM3U\r\n"
      << "#EXTINF:10,First\r\n"
      << "first.mp3\r\n"
      << "caf\xE9.mp3\n"                // Latin-1, not UTF-8
      << "#EXTINF:10,\xFF\xFE title\n"  // a title that is not UTF-8: skipped
      << "second.mp3\n"
      << std::string(1 << 20, 'x') << ".mp3\n"  // 1 MB
      << "\xC0\xAF.mp3\n"                       // an overlong form
      << "with\0nul.mp3\n"sv
      << "third.mp3\n"
      << std::string(3 << 20, 'y');  // 3 MB, no line break at the end
}

// The tour chooses entries 3, 2 and 0 of five.
void Tricky(std::ofstream& out) {
  out << "#EXTM3U\n"
      << "#EXTINF:1,A stream\n"
      << "http://radio.invalid/stream?a=1&b=2\n"
      << "filler.mp3\n"
      << "-n looks like an option.mp3\n"
      << "#EXTINF:1,What a shell would take apart\n"
      << "music/it's a $(touch pwned);  \"x\" `y` & z.mp3\n"
      << "last.mp3\n";
}

// The tour chooses entries 3, 2 and 0 of five.
void Dashes(std::ofstream& out) {
  out << "#EXTM3U\n"
      << "--script=x://y.lua\n"
      << "filler.mp3\n"
      << "-http://radio.invalid/stream\n"
      << "https://radio.invalid/stream?from=-1\n"
      << "last.mp3\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_playlist songs|bad|tricky|dashes|fifo|large FILE [COUNT]\n";
    return 2;
  }
  const std::string kind = argv[1];
  if (kind == "fifo") return ::mkfifo(argv[2], 0600) == 0 ? 0 : 1;
  std::ofstream out(argv[2], std::ios::binary);
  if (kind == "large") {
    out.close();
    std::error_code error;
    std::filesystem::resize_file(argv[2], std::uintmax_t{257} << 20, error);
    return error ? 1 : 0;
  }
  if (kind == "songs" && argc == 4) {
    Songs(out, std::stol(argv[3]));
  } else if (kind == "bad") {
    Bad(out);
  } else if (kind == "tricky") {
    Tricky(out);
  } else if (kind == "dashes") {
    Dashes(out);
  } else {
    std::cerr << "make_playlist: unknown kind " << kind << "\n";
    return 2;
  }
  return out ? 0 : 1;
}
