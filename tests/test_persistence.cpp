/*
 * Exercises two JSON-backed stores, a registry of classes and a store of settings, against real
 * files. Each test gets a temporary folder of its own, and most write through one object and then
 * read through another, or read the raw bytes, so that what counts is what reached the disk.
 * Damage is planted by writing bytes past the stores; the calls must then raise the file format
 * error and leave those bytes alone. Further tests cover the first-use marker, waiting on a held
 * lock, and what a POSIX save leaves behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "host/automation/guid.h"
#include "host/automation/runtime_error.h"
#include "host/persist/registry_file.h"
#include "host/persist/settings_store.h"
#include "host/platform/file_lock.h"
#include "host/platform/utf8_path.h"
#include "host/server/first_use.h"
#include "tests/support/system.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so tests share no folder and can run in
// any order.
class Persistence : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps simultaneous runs apart, and the suite and test names keep the tests of
    // one run apart. Process 4242 would use host_persistence_4242_Persistence_RecordFirstUse for
    // that test.
    folder_ = fs::temp_directory_path() /
              ("host_persistence_" + std::to_string(testing_support::ProcessId()) + "_" +
               test->test_suite_name() + "_" + test->name());
    // An earlier run that was killed may have left a folder of this name. Clearing it first also
    // matters to the next line: create_directories returns false when the folder already exists.
    fs::remove_all(folder_);
    ASSERT_TRUE(fs::create_directories(folder_));
  }
  void TearDown() override {
    std::error_code ignored;
    // The overload with an error code does not throw for a file that cannot be removed, so
    // cleaning up does not fail a test that has passed.
    fs::remove_all(folder_, ignored);
  }

  // Binary mode keeps Windows from translating line ends, so comparisons are byte for byte. A file
  // that cannot be opened reads as an empty string.
  static std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // Goes around the stores and their locks, which is how the tests plant damage. The parent folder
  // must exist already. The stream closes on return, so the bytes are in the file before the next
  // step reads it.
  static void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Every path under the folder, relative to it.
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder_)) {
      // Generic form has forward slashes on Windows too, and the set sorts the names, so expected
      // listings do not depend on platform or iteration order. Folders are listed beside files:
      // "store" as well as "store/settings.json".
      names.insert(fs::relative(item.path(), folder_).generic_string());
    }
    return names;
  }

  fs::path folder_;
};

// Runs `action`, which must raise the runtime's file format error naming `file`.
void ExpectBadFileFormat(const std::function<void()>& action, const fs::path& file) {
  // ADD_FAILURE records the failure without throwing, so it does not end up in the handler below.
  // An exception of another type passes through and fails the calling test.
  try {
    action();
    ADD_FAILURE() << "no error raised";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrBadFileFormat);
    EXPECT_NE(error.Description().find(host::PathToUtf8(file)), std::string::npos)
        << error.Description();
  }
}

// ASSERT macros need a function returning void, so a text that does not parse records a failure
// and the caller goes on with a default Guid.
host::Guid MakeGuid(const char* text) {
  auto guid = host::Guid::Parse(text);
  EXPECT_TRUE(guid.has_value()) << text;
  return guid.value_or(host::Guid{});
}

// Differs from GlideStripEntry in every field, so an answer that mixes the two classes cannot
// pass. The library path and the bitmap text hold a non-ASCII letter.
host::ClassEntry TuneLaneEntry() {
  host::ClassEntry entry;
  entry.clsid = MakeGuid("{6A1F0C2E-4B7D-4E21-9C3A-0F5D8E7B1A24}");
  entry.name = "TuneLane";
  entry.prog_id = "TuneLaneCtl.TuneLane";
  entry.library = host::PathFromUtf8("/opt/controls/tünelane/libtunelane.so");
  entry.control = true;
  entry.toolbox_bitmap = "/opt/controls/tünelane/libtunelane.so,1";
  entry.type_library = MakeGuid("{0D3B5A71-92C4-4F0E-8B6D-3E1A7C9F2B58}");
  entry.version = "1.0";
  return entry;
}

// The false flag and the empty bitmap text are deliberate values: they have to survive the trip
// through the file as well as filled ones do.
host::ClassEntry GlideStripEntry() {
  host::ClassEntry entry;
  entry.clsid = MakeGuid("{B4E29D6F-13A8-4C57-A0E2-7F6C1D3B9E05}");
  entry.name = "GlideStrip";
  entry.prog_id = "GlideStripCtl.GlideStrip";
  entry.library = host::PathFromUtf8("/opt/controls/libglidestrip.so");
  entry.control = false;
  entry.toolbox_bitmap = "";
  entry.type_library = MakeGuid("{7C0E4F19-A2B6-4D83-9E51-C8F3A6D02B7E}");
  entry.version = "2.3";
  return entry;
}

// The ASSERT guards the dereferences below it. It leaves only this helper, so the calling test
// continues after a missing entry.
void ExpectSameEntry(const std::optional<host::ClassEntry>& found,
                     const host::ClassEntry& expected) {
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->clsid, expected.clsid);
  EXPECT_EQ(found->name, expected.name);
  EXPECT_EQ(found->prog_id, expected.prog_id);
  EXPECT_EQ(found->library, expected.library);
  EXPECT_EQ(found->control, expected.control);
  EXPECT_EQ(found->toolbox_bitmap, expected.toolbox_bitmap);
  EXPECT_EQ(found->type_library, expected.type_library);
  EXPECT_EQ(found->version, expected.version);
}

TEST_F(Persistence, RegisteredClassIsFoundByProgIdAndClsid) {
  host::RegistryFile registry(folder_ / "registry.json");
  // No file exists yet. A lookup then finds nothing instead of raising, unlike a lookup in a
  // damaged file.
  EXPECT_FALSE(registry.FindByProgId("TuneLaneCtl.TuneLane").has_value());

  host::ClassEntry tune_lane = TuneLaneEntry();
  host::ClassEntry glide_strip = GlideStripEntry();
  registry.Register(tune_lane);
  registry.Register(glide_strip);

  // A fresh object reads only what reached the file.
  host::RegistryFile reread(folder_ / "registry.json");
  for (const auto& entry : {tune_lane, glide_strip}) {
    SCOPED_TRACE(entry.name);
    ExpectSameEntry(reread.FindByProgId(entry.prog_id), entry);
    ExpectSameEntry(reread.FindByClsid(entry.clsid), entry);
  }
  EXPECT_EQ(reread.Classes().size(), 2u);
  // Programmatic ids are compared with their case, so the lower-case spelling finds nothing.
  EXPECT_FALSE(reread.FindByProgId("tunelanectl.tunelane").has_value());
  EXPECT_FALSE(reread.FindByClsid(MakeGuid("{00000000-0000-0000-0000-000000000001}")).has_value());
}

TEST_F(Persistence, UnregisterRemovesOnlyItsOwnClass) {
  host::RegistryFile registry(folder_ / "registry.json");
  host::ClassEntry tune_lane = TuneLaneEntry();
  host::ClassEntry glide_strip = GlideStripEntry();
  registry.Register(tune_lane);
  registry.Register(glide_strip);

  registry.Unregister(tune_lane);
  EXPECT_FALSE(registry.FindByClsid(tune_lane.clsid).has_value());
  EXPECT_FALSE(registry.FindByProgId(tune_lane.prog_id).has_value());
  ExpectSameEntry(registry.FindByClsid(glide_strip.clsid), glide_strip);
  ExpectSameEntry(registry.FindByProgId(glide_strip.prog_id), glide_strip);
  // Lookups would not reveal a type library record left behind, so the raw text is searched for
  // its GUID. Finding the other class's GUID proves that the file spells GUIDs as ToString does,
  // without which the first search would show nothing.
  std::string content = ReadBytes(registry.File());
  EXPECT_EQ(content.find(tune_lane.type_library.ToString()), std::string::npos);
  EXPECT_NE(content.find(glide_strip.type_library.ToString()), std::string::npos);
}

TEST_F(Persistence, UnregisterKeepsAProgIdThatNowNamesAnotherClass) {
  host::RegistryFile registry(folder_ / "registry.json");
  host::ClassEntry original = TuneLaneEntry();
  host::ClassEntry replacement = GlideStripEntry();
  replacement.prog_id = original.prog_id;
  registry.Register(original);
  registry.Register(replacement);  // the programmatic id now names the replacement

  // The id now leads to the replacement's clsid. Removing it just because the original was
  // registered under the same name would make the replacement unreachable by programmatic id.
  registry.Unregister(original);
  EXPECT_FALSE(registry.FindByClsid(original.clsid).has_value());
  ExpectSameEntry(registry.FindByProgId(original.prog_id), replacement);
}

TEST_F(Persistence, DamagedRegistryRaisesAndIsLeftAsItIs) {
  // A genuine clsid lets the third case below break one thing only: the programmatic id leads to
  // the right class, whose entry is the number 5.
  const std::string clsid = TuneLaneEntry().clsid.ToString();
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"not JSON", "{\"classes\": {"},
      {"array at the top", "[{\"classes\": {}}]"},
      {"class entry that is not an object",
       "{\"classes\": {\"" + clsid + "\": 5}, \"progIds\": {\"TuneLaneCtl.TuneLane\": \"" + clsid +
           "\"}}"},
      // Once read cleanly and then crashed the writer.
      {"value nested 100,000 deep",
       "{\"classes\": {}, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.name);
    fs::path file = folder_ / "registry.json";
    WriteBytes(file, damaged.content);
    // Constructing the object on a damaged file does not raise; the error comes from the calls
    // that need the content.
    host::RegistryFile registry(file);

    ExpectBadFileFormat([&] { (void)registry.FindByProgId("TuneLaneCtl.TuneLane"); }, file);
    ExpectBadFileFormat([&] { (void)registry.FindByClsid(TuneLaneEntry().clsid); }, file);
    ExpectBadFileFormat([&] { (void)registry.Classes(); }, file);
    // Writers must refuse too. One that took unreadable content for an empty registry would
    // replace the file and lose whatever could still be rescued from it.
    ExpectBadFileFormat([&] { registry.Register(GlideStripEntry()); }, file);
    ExpectBadFileFormat([&] { registry.Unregister(TuneLaneEntry()); }, file);
    EXPECT_EQ(ReadBytes(file), damaged.content);
  }
}

// Under a folder whose name is not ASCII, both files are written and read back, and the paths
// the registry keeps come back as they went in: UTF-8 in the file, encoded once.
TEST_F(Persistence, FilesUnderAFolderWithANonAsciiNameReadAndWrite) {
  const std::string name = "tünelane Ωmega 宋体";
  const fs::path folder = folder_ / host::PathFromUtf8(name);
  host::ClassEntry entry = TuneLaneEntry();
  entry.library = folder / "Songdeck.dll";
  entry.toolbox_bitmap = host::PathToUtf8(entry.library) + ",30000";
  // SetUp made only the outer folder, so this first write also has to create the folder with the
  // non-ASCII name.
  host::RegistryFile(folder / "registry.json").Register(entry);
  ExpectSameEntry(host::RegistryFile(folder / "registry.json").FindByProgId(entry.prog_id), entry);
  const std::string content = ReadBytes(folder / "registry.json");
  EXPECT_NE(content.find(name), std::string::npos) << content;
  EXPECT_EQ(content.find("tÃ¼nelane"), std::string::npos) << content;

  host::SettingsStore(folder / "settings.json").SaveSetting("Songdeck", "Fenêtre", "Größe", name);
  EXPECT_EQ(
      host::SettingsStore(folder / "settings.json").GetSetting("Songdeck", "Fenêtre", "Größe", ""),
      name);
  EXPECT_TRUE(fs::is_regular_file(folder_ / host::PathFromUtf8(name) / "settings.json"));
  EXPECT_EQ(host::PathToUtf8(folder.filename()), name);
}

TEST_F(Persistence, SettingsRoundTripUtf8NamesAndValues) {
  host::SettingsStore store(folder_ / "settings.json");
  // With no file there yet, the caller's default comes back.
  EXPECT_EQ(store.GetSetting("App", "Section", "Key", "fallback"), "fallback");

  const struct {
    std::string application, section, key, value;
  } settings[] = {
      {"Songdeck", "Settings", "ShowAbout", "True"},
      {"Müller Ωmega", "Fenêtre", "Größe", "字 and 🎵"},
      {"Müller Ωmega", "Fenêtre", "Empty", ""},
      {"Müller Ωmega", "Other", "Größe", "separate section"},
  };
  for (const auto& s : settings) store.SaveSetting(s.application, s.section, s.key, s.value);
  store.SaveSetting("Songdeck", "Settings", "ShowAbout", "False");  // overwritten

  host::SettingsStore reread(folder_ / "settings.json");
  EXPECT_EQ(reread.GetSetting("Songdeck", "Settings", "ShowAbout", "?"), "False");
  // Starts at 1 because the first setting was overwritten and has been checked above. The default
  // "?" is stored nowhere, so the setting saved as an empty text is told apart from a missing one.
  for (size_t i = 1; i < std::size(settings); ++i) {
    const auto& s = settings[i];
    EXPECT_EQ(reread.GetSetting(s.application, s.section, s.key, "?"), s.value) << s.key;
  }

  // Each row differs from a stored setting in one name only, so the application, the section and
  // the key are each shown to matter.
  const struct {
    const char *application, *section, *key;
  } missing[] = {
      {"No Such App", "Fenêtre", "Größe"},
      {"Müller Ωmega", "No Such Section", "Größe"},
      {"Müller Ωmega", "Fenêtre", "No Such Key"},
      {"müller ωmega", "Fenêtre", "Größe"},  // names keep their case
  };
  for (const auto& m : missing) {
    EXPECT_EQ(reread.GetSetting(m.application, m.section, m.key, "dflt"), "dflt")
        << m.application << "/" << m.section << "/" << m.key;
  }
}

TEST_F(Persistence, SettingNamesNeverBecomePaths) {
  // The file lies one level down, in a folder that the first save has to create. A name such as
  // "../escaped" wrongly used as a path from there would land inside folder_, where the listing
  // below shows it.
  fs::path file = folder_ / "store" / "settings.json";
  host::SettingsStore store(file);
  const struct {
    const char *application, *section, *key, *value;
  } settings[] = {
      {"../escaped", "../../up", "../../../key", "one"},
      {"a/b", "/absolute", "c/d/", "two"},
      {"..", ".", "", "three"},
  };
  for (const auto& s : settings) store.SaveSetting(s.application, s.section, s.key, s.value);
  for (const auto& s : settings) {
    EXPECT_EQ(store.GetSetting(s.application, s.section, s.key, "?"), s.value) << s.application;
  }
  // The exact set is compared, so any extra file or folder fails the test. The lock file stays
  // after a save and belongs to the expected result.
  EXPECT_EQ(Listing(),
            (std::set<std::string>{"store", "store/settings.json", "store/settings.json.lock"}));
}

#ifdef _WIN32
// A settings file whose lock another writer holds is waited for, then the write fails with the
// file access error and leaves the file as it was. (Windows locks by handle, so a second lock in
// the same process waits as another process's would; POSIX locks here would not.)
TEST_F(Persistence, AWriteToALockedFileWaitsThenFailsAndChangesNothing) {
  const fs::path file = folder_ / "settings.json";
  host::SettingsStore store(file);
  store.SaveSetting("Songdeck", "Settings", "ShowAbout", "True");
  const std::string before = ReadBytes(file);
  fs::path lock_file = file;
  // Appends to the file name instead of replacing its extension, giving settings.json.lock, the
  // name the store itself locks.
  lock_file += ".lock";
  // Held until the end of the test, so the save below cannot get the lock however long it waits.
  host::FileLock held(lock_file);
  try {
    store.SaveSetting("Songdeck", "Settings", "ShowAbout", "False");
    ADD_FAILURE() << "written while locked";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrFileAccess);
    EXPECT_NE(error.Description().find("another program holds it"), std::string::npos)
        << error.Description();
  }
  // The lock is on a separate file, so the settings can still be read while it is held.
  EXPECT_EQ(ReadBytes(file), before);
}
#endif

TEST_F(Persistence, RecordFirstUse) {
  const std::string application = "Songdeck";
  // An absent marker or exactly "False" becomes "True"; other texts stay. The comparison keeps
  // case, so "false" is not taken for "False".
  const struct {
    const char* name;
    std::optional<std::string> marker;  // none: nothing saved before
    std::string expected;               // the marker afterwards
    bool file_unchanged;
  } cases[] = {
      {"absent", std::nullopt, "True", false},
      {"False", "False", "True", false},
      {"True", "True", "True", true},
      {"lower-case false", "false", "false", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One file per case, so a marker saved by an earlier case cannot reach a later one.
    fs::path file = folder_ / (std::string("settings_") + c.name + ".json");
    host::SettingsStore store(file);
    // A second application with the same section and key shows that only the named application's
    // marker is changed. It also means the file exists in the "absent" case.
    store.SaveSetting("Another Library", "Settings", "ShowAbout", "False");
    if (c.marker) store.SaveSetting(application, "Settings", "ShowAbout", *c.marker);
    std::string before = ReadBytes(file);

    host::RecordFirstUse(store, application);

    EXPECT_EQ(store.GetSetting(application, "Settings", "ShowAbout", "<none>"), c.expected);
    EXPECT_EQ(store.GetSetting("Another Library", "Settings", "ShowAbout", "<none>"), "False");
    if (c.file_unchanged) {
      EXPECT_EQ(ReadBytes(file), before);
    }
  }
}

TEST_F(Persistence, RecordFirstUseLeavesADamagedStoreAlone) {
  // The first two are not a JSON object at all. The last two are valid objects in which the
  // application or its section is not a group.
  const std::string damaged[] = {"not json at all", "[\"an array\"]",
                                 "{\"Songdeck\": \"not a group\"}",
                                 "{\"Songdeck\": {\"Settings\": 7}}"};
  for (const auto& content : damaged) {
    SCOPED_TRACE(content);
    fs::path file = folder_ / "settings.json";
    WriteBytes(file, content);
    host::SettingsStore store(file);
    ExpectBadFileFormat([&] { (void)store.GetSetting("Songdeck", "Settings", "ShowAbout", ""); },
                        file);
    // The same store has just raised for GetSetting, so RecordFirstUse has to absorb that error
    // itself, and it must not write afterwards.
    EXPECT_NO_THROW(host::RecordFirstUse(store, "Songdeck"));
    EXPECT_EQ(ReadBytes(file), content);
  }
}

TEST_F(Persistence, RecordFirstUseRewritesAMarkerThatCannotBeRead) {
  fs::path file = folder_ / "settings.json";
  // Here the groups are sound and only the value has the wrong kind, a number instead of a text.
  // Unlike the damage in the test above, this is overwritten.
  WriteBytes(file, "{\"Songdeck\": {\"Settings\": {\"ShowAbout\": 1}}, \"Other\": {}}");
  host::SettingsStore store(file);
  EXPECT_NO_THROW(host::RecordFirstUse(store, "Songdeck"));
  EXPECT_EQ(store.GetSetting("Songdeck", "Settings", "ShowAbout", ""), "True");
}

}  // namespace

namespace {

TEST_F(Persistence, TheRegistryWriterRefusesWhatAReaderCallsDamaged) {
  fs::path file = folder_ / "registry.json";
  // Valid JSON, but the programmatic id names no class: the lookup calls that damage.
  const std::string damaged = R"({"progIds": {"TuneLaneCtl.TuneLane": 12}})";
  WriteBytes(file, damaged);
  host::RegistryFile registry(file);
  ExpectBadFileFormat([&] { (void)registry.FindByProgId("TuneLaneCtl.TuneLane"); }, file);
  // GlideStrip has nothing to do with the damaged id, so the writer has to check more than the
  // entries it is about to change.
  ExpectBadFileFormat([&] { registry.Register(GlideStripEntry()); }, file);
  ExpectBadFileFormat([&] { registry.Unregister(GlideStripEntry()); }, file);
  EXPECT_EQ(ReadBytes(file), damaged);
}

TEST_F(Persistence, ADeepSettingsFileIsDamageAndAWriteNeverGrowsPastItsContent) {
  fs::path file = folder_ / "settings.json";
  host::SettingsStore store(file);
  // The setting asked for is itself well formed; the nesting under "x" alone must make the whole
  // file count as damaged.
  const std::string deep = R"({"App": {"Settings": {"ShowAbout": "False"}}, "x": )" +
                           std::string(100000, '[') + std::string(100000, ']') + "}";
  WriteBytes(file, deep);
  ExpectBadFileFormat([&] { (void)store.GetSetting("App", "Settings", "ShowAbout", ""); }, file);
  ExpectBadFileFormat([&] { store.SaveSetting("App", "Settings", "ShowAbout", "True"); }, file);
  EXPECT_EQ(ReadBytes(file), deep);

  // As deep as a reader allows: the writer indents the top levels only, so the file stays
  // about the size of its content (an indented writer once made it grow with the square of
  // the depth).
  const std::string allowed = R"({"App": {"Settings": {"ShowAbout": "False"}}, "x": )" +
                              std::string(255, '[') + std::string(255, ']') + "}";
  WriteBytes(file, allowed);
  store.SaveSetting("App", "Settings", "ShowAbout", "True");
  EXPECT_EQ(store.GetSetting("App", "Settings", "ShowAbout", ""), "True");
  // The planted text is 51 + 255 + 255 + 1 = 562 bytes, so the result must stay under 662.
  // Indenting every level by two spaces would add 65,280 spaces before the opening brackets alone.
  EXPECT_LT(ReadBytes(file).size(), allowed.size() + 100);
}

TEST_F(Persistence, TheRegistryIsReadAgainOnlyWhenItHasChanged) {
  fs::path file = folder_ / "registry.json";
  host::RegistryFile writer(file);
  writer.Register(TuneLaneEntry());
  host::RegistryFile reader(file);
  // This lookup makes `reader` load the file, so the later ones would fail if it kept answering
  // from that first content.
  ExpectSameEntry(reader.FindByProgId(TuneLaneEntry().prog_id), TuneLaneEntry());
  // Another writer (another process, as far as `reader` can tell) changes the file.
  writer.Register(GlideStripEntry());
  ExpectSameEntry(reader.FindByProgId(GlideStripEntry().prog_id), GlideStripEntry());
  writer.Unregister(TuneLaneEntry());
  EXPECT_FALSE(reader.FindByProgId(TuneLaneEntry().prog_id).has_value());
  // Overwrites the file in place, without the registry's own writer; the reader has to notice this
  // kind of change as well.
  WriteBytes(file, "{oops");
  ExpectBadFileFormat([&] { (void)reader.Classes(); }, file);
}

#ifndef _WIN32
// What a POSIX save leaves in the folder: the file, its lock, nothing else. Windows replaces
// files its own way (ReplaceFileW), with modes and links of its own.
class AtomicSaves : public Persistence {
 protected:
  // A new store for each save, so nothing remembered from an earlier one can affect it.
  void Save(const std::string& content) {
    host::SettingsStore(folder_ / "settings.json").SaveSetting("App", "Section", "Key", content);
  }
};

TEST_F(AtomicSaves, TemporaryFilesOfDeadWritersAreSwept) {
  // What writers killed in the middle of a save left: the old name and the new one.
  for (const char* name : {"settings.json.tmp4242", "settings.json.tmp77.k3j5x0a9b2cd"}) {
    WriteBytes(folder_ / name, std::string(100000, 'x'));
  }
  // Shares the prefix of the leftovers, but no number follows it. The sweep must not delete a file
  // on the strength of its prefix alone.
  WriteBytes(folder_ / "settings.json.tmpnot-a-writer", "kept");
  Save("1");
  EXPECT_EQ(Listing(), (std::set<std::string>{"settings.json", "settings.json.lock",
                                              "settings.json.tmpnot-a-writer"}));
}

TEST_F(AtomicSaves, TheTemporaryFileNeverFollowsALink) {
  fs::path victim = folder_ / "victim";
  WriteBytes(victim, "untouched");
  // A link planted at the name the temporary file once had.
  fs::create_symlink(victim, folder_ / ("settings.json.tmp" + std::to_string(::getpid())));
  // Opening that name and writing through the link would put the settings into the victim, so its
  // bytes are compared afterwards.
  Save("1");
  EXPECT_EQ(ReadBytes(victim), "untouched");
  EXPECT_EQ(Listing(), (std::set<std::string>{"settings.json", "settings.json.lock", "victim"}));
}

TEST_F(AtomicSaves, AReplacedFileKeepsItsMode) {
  Save("1");
  fs::path file = folder_ / "settings.json";
  // A save puts a new file in the place of the old one, and the new file would otherwise have the
  // mode it was created with. Several modes are tried so that one matching the default by chance
  // cannot pass for all.
  for (fs::perms mode : {fs::perms(0644), fs::perms(0640), fs::perms(0600)}) {
    fs::permissions(file, mode);
    Save("2");
    EXPECT_EQ(fs::status(file).permissions(), mode);
  }
}
#endif

}  // namespace
