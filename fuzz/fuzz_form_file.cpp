// Any bytes read as a form file: either a form comes back or the file format error (321) is
// raised. Every property is then read as a control would read it, which decodes the pictures
// within the form's budget: again a value or 321. Anything else escaping, or a sanitizer
// report, is a fault.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/automation/runtime_error.h"
#include "host/form/form_file.h"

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

void ExpectFormatError(const host::RuntimeError& error) {
  if (error.Number() == host::kErrBadFileFormat) return;
  std::fprintf(stderr, "unexpected error %d: %s\n", error.Number(), error.what());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const MemoryFile file;
  file.Store(data, size);
  try {
    host::SavedForm form = host::ReadFormFile(file.path);
    for (const host::SavedControl& control : form.controls) {
      for (const std::string& key : control.properties.Keys()) {
        try {
          control.properties.At(key);
        } catch (const host::RuntimeError& error) {
          ExpectFormatError(error);
        }
      }
    }
  } catch (const host::RuntimeError& error) {
    ExpectFormatError(error);
  }
  return 0;
}
