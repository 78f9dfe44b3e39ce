/*
 * Builds a file's stamp through a handle that is opened for attributes alone, queried once and
 * closed; a failure of either call leaves the stamp at its defaults.
 */
#include <windows.h>

#include "host/platform/file_stamp.h"

namespace host {

FileStamp StampOf(const std::filesystem::path& path) {
  FileStamp stamp;
  // Sharing everything keeps this short open from making another program's read, write or delete
  // fail.
  HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return stamp;
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(file, &info)) {
    stamp.exists = true;
    // The volume and the file's index stand for device and inode: a replaced file has another.
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // The write time counts ticks of 100 nanoseconds: 25,000,001 ticks give 2 seconds and
    // 500,000,100 nanoseconds.
    const uint64_t ticks = (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                           info.ftLastWriteTime.dwLowDateTime;
    stamp.modified_seconds = static_cast<int64_t>(ticks / 10000000);
    stamp.modified_nanoseconds = static_cast<int64_t>(ticks % 10000000) * 100;
  }
  ::CloseHandle(file);
  return stamp;
}

}  // namespace host
