#pragma once
// Reading files that can only be regular files of a known size: a folder, FIFO, device or socket
// is refused before a byte is read (and opening it cannot block), a file past the reader's limit
// is refused from its size alone, and reads never go past what the reader asks for.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

enum class FileRead { kRead, kMissing, kNotRegular, kTooLarge, kUnreadable };

class RegularFileReader {
 public:
  RegularFileReader() = default;
  ~RegularFileReader();
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;

  // kRead when `file` is a regular file of at most `max_bytes` bytes, now open for reading.
  FileRead Open(const std::filesystem::path& file, uint64_t max_bytes);
  // Up to `size` bytes into `buffer`: how many were read, 0 at the end, nothing on a failure.
  std::optional<size_t> Read(char* buffer, size_t size);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // the file's HANDLE
#else
  int descriptor_ = -1;
#endif
};

// Reads all of `file` into `content` when it is a regular file of at most `max_bytes` bytes; a
// file that grows past the limit while it is read is not read past it.
FileRead ReadWholeFile(const std::filesystem::path& file, size_t max_bytes, std::string& content);

}  // namespace host
