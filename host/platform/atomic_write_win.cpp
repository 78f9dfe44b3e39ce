#include <windows.h>

#include <string>

#include "host/automation/runtime_error.h"
#include "host/platform/atomic_write.h"
#include "host/platform/utf8_path.h"
#include "host/platform/windows_text.h"

namespace host {
namespace {

bool WriteAll(HANDLE file, std::string_view content) {
  while (!content.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) return false;
    content.remove_prefix(written);
  }
  return true;
}

// Puts the flushed temporary file in the place of `path`. An existing file is replaced with
// ReplaceFileW, which keeps its attributes and security; a new one is moved into place. A file
// another program has open for a moment (a virus scanner, an indexer) is tried again briefly.
bool Replace(const std::filesystem::path& temporary, const std::filesystem::path& path,
             DWORD& error) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ::ReplaceFileW(path.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr)) {
      return true;
    }
    if (::MoveFileExW(temporary.c_str(), path.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    error = ::GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) return false;
    ::Sleep(25);
  }
  return false;
}

// Whether `path` holds something other than a regular file: a folder, or what opens as other
// than a file on a disk (a device such as NUL, a pipe). Links are looked at through.
bool HoldsOtherThanAFile(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
  HANDLE file =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool other = ::GetFileType(file) != FILE_TYPE_DISK;
  ::CloseHandle(file);
  return other;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const std::string& what) {
  // Only a regular file is replaced; anything else at the path is refused before a write.
  if (HoldsOtherThanAFile(path)) {
    throw RuntimeError(kErrFileAccess, "Cannot write the " + what + " file " + PathToUtf8(path) +
                                           ": it is not a regular file");
  }
  std::filesystem::path temporary = path;
  temporary += ".tmp" + std::to_string(::GetCurrentProcessId());
  HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD error = ERROR_SUCCESS;
  bool written =
      file != INVALID_HANDLE_VALUE && WriteAll(file, content) && ::FlushFileBuffers(file);
  if (!written) error = ::GetLastError();
  if (file != INVALID_HANDLE_VALUE) written = ::CloseHandle(file) && written;
  if (written) written = Replace(temporary, path, error);
  if (!written) {
    ::DeleteFileW(temporary.c_str());
    throw RuntimeError(kErrFileAccess, "Cannot write the " + what + " file " + PathToUtf8(path) +
                                           ": " + WindowsErrorText(error));
  }
}

}  // namespace host
