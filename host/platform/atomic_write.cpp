#include "host/platform/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/automation/runtime_error.h"

namespace host {
namespace {

bool WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const std::string& what) {
  std::filesystem::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written = descriptor >= 0 && WriteAll(descriptor, content) && ::fsync(descriptor) == 0;
  if (descriptor >= 0) written = (::close(descriptor) == 0) && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    throw RuntimeError(kErrFileAccess, "Cannot write the " + what + " file " + path.string());
  }
}

}  // namespace host
