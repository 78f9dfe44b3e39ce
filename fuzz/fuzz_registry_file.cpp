// Any bytes as the class registry: lookups give classes or the file format error (321). A
// registry the readers call damaged is refused by the writer and left as it was; one they
// accept takes a new class, which is then found as it was written, and removed again.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/automation/runtime_error.h"
#include "host/persist/registry_file.h"

using fuzz_support::Require;

namespace {

host::ClassEntry FuzzEntry() {
  host::ClassEntry entry;
  entry.clsid = *host::Guid::Parse("{6A1F0C2E-4B7D-4E21-9C3A-0F5D8E7B1A24}");
  entry.name = "Fuzz";
  entry.prog_id = "Fuzz.Control";
  entry.library = "/opt/fuzz/libfuzz.so";
  entry.control = true;
  entry.type_library = *host::Guid::Parse("{0D3B5A71-92C4-4F0E-8B6D-3E1A7C9F2B58}");
  entry.version = "1.0";
  return entry;
}

// Every lookup the readers make; false when one calls the file damaged.
bool ReadsCleanly(const host::RegistryFile& registry) {
  try {
    for (const host::ClassEntry& entry : registry.Classes()) {
      registry.FindByProgId(entry.prog_id);
      registry.FindByClsid(entry.clsid);
    }
    registry.FindByProgId("Slidewell.Glidestrip");
    return true;
  } catch (const host::RuntimeError& error) {
    Require(error.Number() == host::kErrBadFileFormat, "reading raised another error");
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path path = fuzz_support::PrivateFolder() / "registry.json";
  fuzz_support::WriteFile(path, data, size);
  host::RegistryFile registry(path);
  const bool clean = ReadsCleanly(registry);
  const host::ClassEntry entry = FuzzEntry();
  const std::string before(reinterpret_cast<const char*>(data), size);
  try {
    registry.Register(entry);
  } catch (const host::RuntimeError& error) {
    Require(error.Number() == host::kErrBadFileFormat || error.Number() == host::kErrFileAccess,
            "registering raised another error");
    Require(fuzz_support::ReadFile(path) == before, "a refused write changed the file");
    return 0;
  }
  Require(clean, "a registry the readers call damaged was rewritten");
  Require(ReadsCleanly(registry), "the writer left a registry the readers call damaged");
  auto found = registry.FindByProgId(entry.prog_id);
  Require(found && found->clsid == entry.clsid && found->library == entry.library,
          "the registered class is not found as written");
  registry.Unregister(entry);
  Require(!registry.FindByProgId(entry.prog_id), "the class is still registered");
  return 0;
}
