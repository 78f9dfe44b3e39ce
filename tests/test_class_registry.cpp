// Creating controls by programmatic id from their registered libraries, and what happens when a
// registration is missing or damaged.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"
#include "host/form/form.h"
#include "host/persist/registry_file.h"
#include "host/platform/shared_library.h"
#include "host/platform/user_paths.h"
#include "host/platform/utf8_path.h"
#include "host/server/class_factory.h"
#include "tests/support/system.h"

namespace {

namespace fs = std::filesystem;

// A per-user folder of its own; XDG_CONFIG_HOME points at it while the test runs.
class TemporaryConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    saved_ = old != nullptr ? old : "";
    folder_ = fs::temp_directory_path() /
              ("registry-test-" + std::to_string(testing_support::ProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again and TearDown may leave files behind, so a folder of this
    // name may already exist. Its old registry would otherwise leak into this test.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    testing_support::SetEnvironment("XDG_CONFIG_HOME", host::PathToUtf8(folder_));
  }
  void TearDown() override {
    testing_support::SetEnvironment("XDG_CONFIG_HOME", saved_);
    // Libraries stay loaded for the life of the process, and Windows keeps a loaded library's
    // file: what cannot be removed yet is left behind.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Loads the library and calls the named entry, which works on the registry under the current
  // XDG_CONFIG_HOME. A missing entry fails the test and returns kResultFail, so a null pointer is
  // never called.
  static int32_t CallEntry(const fs::path& library, const char* entry) {
    host::SharedLibrary loaded(library);
    auto call = reinterpret_cast<host::DllRegisterServerFn>(loaded.Symbol(entry));
    EXPECT_NE(call, nullptr) << entry;
    return call == nullptr ? host::kResultFail : call();
  }

  // Reads in binary mode, so a comparison with the result covers the exact bytes, line endings
  // included.
  static std::string Content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  std::string saved_;
};

// Returns the description of the error raised by placing the control, or empty text if it was
// created. Callers search the text for words, so an unexpected success fails their checks too.
std::string CreationError(const std::string& prog_id) {
  host::Runtime runtime;
  host::Form form(runtime);
  try {
    form.Place("Control1", prog_id, true);
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrCannotCreateObject);
    return error.Description();
  }
  return "";
}

// A list cannot be created without the bar's class, so both libraries are registered before one is
// placed.
TEST_F(TemporaryConfig, RegisteredLibrariesCreateTheirControls) {
  ASSERT_EQ(CallEntry(SLIDEWELL_LIBRARY, "DllRegisterServer"), host::kResultOk);
  ASSERT_EQ(CallEntry(SONGDECK_LIBRARY, "DllRegisterServer"), host::kResultOk);
  host::RegistryFile registry(host::DefaultRegistryPath());
  auto entry = registry.FindByProgId("Slidewell.Glidestrip");
  ASSERT_TRUE(entry.has_value());
  // Registration is expected to store the canonical path, so the build's path goes through the
  // same step before the comparison.
  EXPECT_EQ(entry->library, fs::canonical(SLIDEWELL_LIBRARY));
  EXPECT_TRUE(entry->control);
  EXPECT_EQ(entry->toolbox_bitmap, host::PathToUtf8(entry->library) + ",30000");

  host::Runtime runtime;
  host::Form form(runtime);
  host::ControlSite& list = form.Place("List1", "Songdeck.Tunelane", true);
  EXPECT_EQ(list.Object().Interface().name, "_Tunelane");
  host::ControlSite& bar = form.Place("Bar1", "Slidewell.Glidestrip", true);
  EXPECT_EQ(bar.Object().Interface().name, "_Glidestrip");
}

TEST_F(TemporaryConfig, PlacingNewInstancesRecordsFirstUsePerLibrary) {
  ASSERT_EQ(CallEntry(SLIDEWELL_LIBRARY, "DllRegisterServer"), host::kResultOk);
  ASSERT_EQ(CallEntry(SONGDECK_LIBRARY, "DllRegisterServer"), host::kResultOk);
  host::Runtime runtime;
  host::Form form(runtime);
  // A list loaded from saved state, with its embedded bar, records nothing.
  host::PropertyBag bag;
  form.Load("List1", "Songdeck.Tunelane", true, bag, 0, 0, -1, -1);
  // The default "unset" comes back only if nothing was stored, which tells a setting never written
  // from one with a value.
  EXPECT_EQ(runtime.Settings().GetSetting("Songdeck", "Settings", "ShowAbout", "unset"), "unset");
  EXPECT_EQ(runtime.Settings().GetSetting("Slidewell", "Settings", "ShowAbout", "unset"), "unset");
  form.Place("List2", "Songdeck.Tunelane", true);
  EXPECT_EQ(runtime.Settings().GetSetting("Songdeck", "Settings", "ShowAbout", "unset"), "True");
  // The new list has a bar embedded in it, yet the bar's library still records nothing; only a bar
  // placed directly on the form, as below, counts as its first use.
  EXPECT_EQ(runtime.Settings().GetSetting("Slidewell", "Settings", "ShowAbout", "unset"), "unset");
  form.Place("Bar1", "Slidewell.Glidestrip", true);
  EXPECT_EQ(runtime.Settings().GetSetting("Slidewell", "Settings", "ShowAbout", "unset"), "True");
}

TEST_F(TemporaryConfig, UnregisterRemovesOnlyItsOwnEntries) {
  ASSERT_EQ(CallEntry(SLIDEWELL_LIBRARY, "DllRegisterServer"), host::kResultOk);
  ASSERT_EQ(CallEntry(SONGDECK_LIBRARY, "DllRegisterServer"), host::kResultOk);
  ASSERT_EQ(CallEntry(SLIDEWELL_LIBRARY, "DllUnregisterServer"), host::kResultOk);
  host::RegistryFile registry(host::DefaultRegistryPath());
  EXPECT_FALSE(registry.FindByProgId("Slidewell.Glidestrip").has_value());
  EXPECT_TRUE(registry.FindByProgId("Songdeck.Tunelane").has_value());
  // One class remaining shows that the bar's library left nothing behind under another name and
  // that the list's entry was not touched.
  EXPECT_EQ(registry.Classes().size(), 1u);
}

// The error has to name the bar, the class that is really missing, and not just the list that was
// asked for.
TEST_F(TemporaryConfig, ListWithoutItsBarFailsNamingWhatIsMissing) {
  ASSERT_EQ(CallEntry(SONGDECK_LIBRARY, "DllRegisterServer"), host::kResultOk);
  std::string message = CreationError("Songdeck.Tunelane");
  EXPECT_NE(message.find("Slidewell.Glidestrip"), std::string::npos) << message;
  EXPECT_NE(message.find("not registered"), std::string::npos) << message;
}

// The entry is written straight into the registry for a file that never exists. The class is
// therefore found and only loading can fail, so the message must say "missing" rather than "not
// registered".
TEST_F(TemporaryConfig, RegisteredLibraryThatIsGoneFailsNamingIt) {
  host::ClassEntry entry;
  entry.clsid = *host::Guid::Parse("{11111111-2222-3333-4444-555555555555}");
  entry.prog_id = "Gone.Control";
  entry.library = folder_ / "libGone.so";
  host::RegistryFile(host::DefaultRegistryPath()).Register(entry);
  std::string message = CreationError("Gone.Control");
  EXPECT_NE(message.find("libGone.so"), std::string::npos) << message;
  EXPECT_NE(message.find("missing"), std::string::npos) << message;
}

// Both libraries copied into a folder whose name is not ASCII register from there, with the
// registry itself under such a folder, and their controls are created from there.
TEST_F(TemporaryConfig, LibrariesAndRegistryUnderFoldersWithNonAsciiNames) {
  const std::string name = "tünelane 宋体";
  // This replaces the value from SetUp with a folder below folder_, so TearDown still restores the
  // variable and removes everything made here.
  testing_support::SetEnvironment("XDG_CONFIG_HOME",
                                  host::PathToUtf8(folder_ / host::PathFromUtf8(name) / "config"));
  const fs::path libraries = folder_ / host::PathFromUtf8(name) / "libraries";
  fs::create_directories(libraries);
  for (const char* library : {SLIDEWELL_LIBRARY, SONGDECK_LIBRARY}) {
    const fs::path copy = libraries / fs::path(library).filename();
    fs::copy_file(library, copy);
    ASSERT_EQ(CallEntry(copy, "DllRegisterServer"), host::kResultOk) << host::PathToUtf8(copy);
  }
  // The registry file lies in a folder below "config", so three steps up from it, through that
  // folder and "config", lead to the one with the non-ASCII name.
  EXPECT_EQ(host::PathToUtf8(
                host::DefaultRegistryPath().parent_path().parent_path().parent_path().filename()),
            name);
  host::RegistryFile registry(host::DefaultRegistryPath());
  auto entry = registry.FindByProgId("Songdeck.Tunelane");
  ASSERT_TRUE(entry.has_value());
  // The recorded path is that of the copy, so registration has to use the place the library was
  // loaded from, not the one where it was built.
  EXPECT_EQ(entry->library, fs::canonical(libraries / fs::path(SONGDECK_LIBRARY).filename()));
  EXPECT_NE(host::PathToUtf8(entry->library).find(name), std::string::npos);

  host::Runtime runtime;
  host::Form form(runtime);
  host::ControlSite& list = form.Place("List1", "Songdeck.Tunelane", true);
  EXPECT_EQ(list.Object().Interface().name, "_Tunelane");
}

// A file that is not a library at all fails to load with the loader's reason, naming the file.
TEST_F(TemporaryConfig, AFileThatIsNotALibraryFailsToLoadNamingIt) {
  const fs::path file = folder_ / "not-a-library.dll";
  std::ofstream(file, std::ios::binary) << "not a library";
  try {
    host::SharedLibrary library(file);
    // Reached only if the constructor did not throw, which would otherwise let the test pass
    // without checking anything.
    ADD_FAILURE() << "loaded";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrCannotCreateObject);
    EXPECT_NE(error.Description().find("Cannot load the library"), std::string::npos)
        << error.Description();
    EXPECT_NE(error.Description().find("not-a-library.dll"), std::string::npos)
        << error.Description();
  }
}

TEST_F(TemporaryConfig, DamagedRegistryIsReportedAndLeftAlone) {
  fs::path file = host::DefaultRegistryPath();
  // SetUp makes only the configuration folder, and opening an output file does not create the
  // folders above it.
  fs::create_directories(file.parent_path());
  const std::string damaged = "{\"progIds\": {\"Slidewell.Glidestrip\": 12}, oops";
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the registry is read.
  std::ofstream(file, std::ios::binary) << damaged;
  std::string message = CreationError("Slidewell.Glidestrip");
  EXPECT_NE(message.find("damaged"), std::string::npos) << message;
  // Registering over it fails too, without rewriting it.
  EXPECT_NE(CallEntry(SLIDEWELL_LIBRARY, "DllRegisterServer"), host::kResultOk);
  // Comparing the bytes also catches a rewrite that merely reformats the file or drops the part
  // that cannot be read.
  EXPECT_EQ(Content(file), damaged);
}

// The folder starts empty and nothing is registered here, so this also covers a registry file that
// does not exist yet: it must read as having no classes, not as damaged.
TEST_F(TemporaryConfig, UnknownProgIdIsNotRegistered) {
  std::string message = CreationError("Nobody.Here");
  EXPECT_NE(message.find("Nobody.Here"), std::string::npos);
  EXPECT_NE(message.find("not registered"), std::string::npos);
}

}  // namespace
