// Any bytes as a form file, loaded into a form of the build's controls and saved: whatever
// loads saves (or is refused with the file access error, 75, for a form too large to save), the
// saved file loads again, and saving that gives the same file byte for byte.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"
#include "host/form/form.h"
#include "host/form/form_file.h"

using fuzz_support::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::RegisterControls();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path input = fuzz_support::PrivateFolder() / "input.form";
  static const std::filesystem::path first = fuzz_support::PrivateFolder() / "first.form";
  static const std::filesystem::path second = fuzz_support::PrivateFolder() / "second.form";
  fuzz_support::WriteFile(input, data, size);

  static host::Runtime runtime;
  host::Form form(runtime);
  try {
    form.Load(host::ReadFormFile(input), true);
  } catch (const host::RuntimeError&) {
    return 0;  // what the file holds is refused, by the reader or by a control
  }
  try {
    host::WriteFormFile(first, form.Save());
  } catch (const host::RuntimeError& error) {
    Require(error.Number() == host::kErrFileAccess, "saving raised another error");
    return 0;
  }
  host::Form loaded(runtime);
  try {
    loaded.Load(host::ReadFormFile(first), true);
  } catch (const host::RuntimeError& error) {
    std::fprintf(stderr, "error %d: %s\n", error.Number(), error.what());
    Require(false, "a form that was saved does not load");
  }
  host::WriteFormFile(second, loaded.Save());
  Require(fuzz_support::ReadFile(first) == fuzz_support::ReadFile(second),
          "a loaded form saves another file");
  return 0;
}
