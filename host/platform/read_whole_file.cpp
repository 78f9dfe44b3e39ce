#include "host/platform/regular_file.h"

namespace host {

FileRead ReadWholeFile(const std::filesystem::path& file, size_t max_bytes, std::string& content) {
  content.clear();
  RegularFileReader reader;
  const FileRead opened = reader.Open(file, max_bytes);
  if (opened != FileRead::kRead) return opened;
  // Read in pieces, so that a file that grew past the limit costs no more than the limit.
  char piece[64 * 1024];
  for (;;) {
    const std::optional<size_t> got = reader.Read(piece, sizeof piece);
    if (!got) {
      content.clear();
      return FileRead::kUnreadable;
    }
    if (*got == 0) return FileRead::kRead;
    if (content.size() + *got > max_bytes) {
      content.clear();
      return FileRead::kTooLarge;
    }
    content.append(piece, *got);
  }
}

}  // namespace host
