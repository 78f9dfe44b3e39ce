#pragma once
// What identifies one version of a file cheaply, without reading it: a file replaced by an
// atomic write, or written again, has another stamp.

#include <cstdint>
#include <filesystem>

namespace host {

struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified_seconds = 0;
  int64_t modified_nanoseconds = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of `path` as it stands (following links); a file that cannot be looked at has the
// stamp of a missing one.
FileStamp StampOf(const std::filesystem::path& path);

}  // namespace host
