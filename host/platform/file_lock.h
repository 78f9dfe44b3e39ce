#pragma once
// An exclusive advisory lock on a file next to the one being rewritten, held for a scope.

#include <filesystem>

namespace host {

class FileLock {
 public:
  // Raises the runtime's file access error when the lock file cannot be opened.
  explicit FileLock(const std::filesystem::path& lock_path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // the lock file's HANDLE
#else
  int descriptor_ = -1;
#endif
};

}  // namespace host
