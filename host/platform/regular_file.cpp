#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/platform/regular_file.h"

namespace host {
namespace {

FileRead Missing(int error) {
  return error == ENOENT || error == ENOTDIR ? FileRead::kMissing : FileRead::kUnreadable;
}

}  // namespace

RegularFileReader::~RegularFileReader() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// The type is checked before the open, so no device is opened at all, and again on what was
// opened, in case the path changed between. O_NONBLOCK keeps a FIFO put there meanwhile from
// blocking the open; it changes nothing for a regular file.
FileRead RegularFileReader::Open(const std::filesystem::path& file, uint64_t max_bytes) {
  struct stat before {};
  if (::stat(file.c_str(), &before) != 0) return Missing(errno);
  if (!S_ISREG(before.st_mode)) return FileRead::kNotRegular;
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return Missing(errno);
  struct stat opened {};
  if (::fstat(descriptor, &opened) != 0) {
    ::close(descriptor);
    return FileRead::kUnreadable;
  }
  if (!S_ISREG(opened.st_mode)) {
    ::close(descriptor);
    return FileRead::kNotRegular;
  }
  if (static_cast<uint64_t>(opened.st_size) > max_bytes) {
    ::close(descriptor);
    return FileRead::kTooLarge;
  }
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = descriptor;
  return FileRead::kRead;
}

std::optional<size_t> RegularFileReader::Read(char* buffer, size_t size) {
  if (descriptor_ < 0) return std::nullopt;
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, size);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

}  // namespace host
