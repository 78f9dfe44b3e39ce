/*
 * Opens a disk file within a size limit and hands out its bytes in order. Open checks a handle of
 * its own and stores it in handle_ only when all checks pass, so Read works on a checked file and
 * the destructor closes the one still held. Failures come back as values, not exceptions.
 */
#include <windows.h>

#include <algorithm>

#include "host/platform/regular_file.h"

namespace host {
namespace {

FileRead Missing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::kMissing
                                                                        : FileRead::kUnreadable;
}

}  // namespace

RegularFileReader::~RegularFileReader() {
  if (handle_ != nullptr) ::CloseHandle(handle_);
}

// A folder is refused from its attributes; what is opened must be a file on a disk (not a
// device such as NUL or a pipe) and not a folder.
FileRead RegularFileReader::Open(const std::filesystem::path& file, uint64_t max_bytes) {
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Missing(::GetLastError());
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileRead::kNotRegular;
  HANDLE opened = ::CreateFileW(file.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return Missing(::GetLastError());
  FileRead result = FileRead::kRead;
  BY_HANDLE_FILE_INFORMATION information{};
  LARGE_INTEGER size{};
  // The type is asked first, so a device or pipe counts as not regular even where the queries
  // below would fail on it.
  if (::GetFileType(opened) != FILE_TYPE_DISK) {
    result = FileRead::kNotRegular;
  } else if (!::GetFileInformationByHandle(opened, &information) ||
             !::GetFileSizeEx(opened, &size)) {
    result = FileRead::kUnreadable;
  } else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    result = FileRead::kNotRegular;
  } else if (static_cast<uint64_t>(size.QuadPart) > max_bytes) {
    result = FileRead::kTooLarge;
  }
  if (result != FileRead::kRead) {
    ::CloseHandle(opened);
    return result;
  }
  // The former file is dropped only now, so a failed Open leaves it open for reading.
  if (handle_ != nullptr) ::CloseHandle(handle_);
  handle_ = opened;
  return FileRead::kRead;
}

std::optional<size_t> RegularFileReader::Read(char* buffer, size_t size) {
  if (handle_ == nullptr) return std::nullopt;
  // ReadFile takes a 32-bit count, so a larger request is cut to 1 GiB; a short read is therefore
  // not the end, only 0 is.
  const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  DWORD got = 0;
  if (!::ReadFile(handle_, buffer, chunk, &got, nullptr)) return std::nullopt;
  return static_cast<size_t>(got);
}

}  // namespace host
