/*
 * Builds a file's stamp from a single stat call, which needs no permission to read the file
 * itself.
 */
#include "host/platform/file_stamp.h"

#include <sys/stat.h>

namespace host {

FileStamp StampOf(const std::filesystem::path& path) {
  struct stat status {};
  FileStamp stamp;
  if (::stat(path.c_str(), &status) != 0) return stamp;
  // Set only once stat has succeeded, so an empty file still differs from a missing one.
  stamp.exists = true;
  stamp.device = static_cast<uint64_t>(status.st_dev);
  stamp.inode = static_cast<uint64_t>(status.st_ino);
  stamp.size = static_cast<uint64_t>(status.st_size);
  stamp.modified_seconds = static_cast<int64_t>(status.st_mtim.tv_sec);
  stamp.modified_nanoseconds = static_cast<int64_t>(status.st_mtim.tv_nsec);
  return stamp;
}

}  // namespace host
