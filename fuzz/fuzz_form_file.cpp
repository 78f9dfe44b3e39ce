// Any bytes read as a form file: either a form comes back or the file format error (321) is
// raised. Anything else escaping, or a sanitizer report, is a fault.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/automation/runtime_error.h"
#include "host/container/form_file.h"

namespace {

// ReadFormFile wants a path, so the input goes into a file that lives only in memory: nothing
// touches the disk and nothing is left behind.
struct MemoryFile {
  MemoryFile() : fd(memfd_create("fuzz-form", 0)) {
    if (fd < 0) std::abort();
    path = "/proc/self/fd/" + std::to_string(fd);
  }

  void Store(const uint8_t* data, size_t size) const {
    if (ftruncate(fd, 0) != 0) std::abort();
    size_t done = 0;
    while (done < size) {
      ssize_t wrote = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
      if (wrote <= 0) std::abort();
      done += static_cast<size_t>(wrote);
    }
  }

  int fd;
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const MemoryFile file;
  file.Store(data, size);
  try {
    host::SavedForm form = host::ReadFormFile(file.path);
  } catch (const host::RuntimeError& error) {
    if (error.Number() != host::kErrBadFileFormat) {
      std::fprintf(stderr, "unexpected error %d: %s\n", error.Number(), error.what());
      std::abort();
    }
  }
  return 0;
}
