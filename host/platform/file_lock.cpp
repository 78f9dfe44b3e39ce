/*
 * Holds an exclusive flock on a lock file, created on demand, for the lifetime of the object.
 */
#include "host/platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "host/automation/runtime_error.h"

namespace host {

FileLock::FileLock(const std::filesystem::path& lock_path) {
  descriptor_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor_ < 0) {
    throw RuntimeError(kErrFileAccess, "Cannot open lock file " + lock_path.string());
  }
  // Blocks while another descriptor holds the lock; a signal can interrupt the wait, which then
  // starts again.
  while (::flock(descriptor_, LOCK_EX) != 0) {
    if (errno != EINTR) break;
  }
}

FileLock::~FileLock() {
  if (descriptor_ >= 0) {
    ::flock(descriptor_, LOCK_UN);
    ::close(descriptor_);
  }
}

}  // namespace host
