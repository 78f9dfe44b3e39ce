// What the host reads and saves is a regular file: readers refuse folders, FIFOs and devices
// without blocking or reading without end, and files past their limit from their size; saves
// refuse to replace anything else and clear what dead writers left in the folder.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/engine.h"
#include "host/form/form_file.h"
#include "host/form/value_text.h"
#include "host/persist/json_file.h"
#include "host/platform/atomic_write.h"
#include "tests/support/system.h"
#include "tools/formhost/script_runner.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the process and the test, so that test programs
// running side by side do not touch each other's files.
class FileAccess : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    folder_ =
        fs::temp_directory_path() /
        ("host_file_access_" + std::to_string(testing_support::ProcessId()) + "_" + test->name());
    // Process ids are reused, so a folder from an earlier run that died may carry the same name.
    fs::remove_all(folder_);
    ASSERT_TRUE(fs::create_directories(folder_));
  }
  void TearDown() override {
    std::error_code ignored;
    // A folder without its owner permissions could not be emptied. The error codes are ignored so
    // that cleaning up does not throw.
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  fs::path Fifo(const std::string& name) const {
    const fs::path path = folder_ / name;
    // Opening a FIFO for reading blocks until a writer comes, so a reader that opened it plainly
    // would hang the test here.
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  fs::path Socket(const std::string& name) const {
    const fs::path path = folder_ / name;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy() adds no terminator. The zeroed address and the byte held back supply it.
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding is what creates the socket's file, and closing the descriptor does not remove it, so
    // the path stays usable as a test target.
    EXPECT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(descriptor);
    return path;
  }
  fs::path Write(const std::string& name, const std::string& content) const {
    // The unnamed stream ends with this statement, so the content is flushed and the file closed
    // before the path is returned.
    std::ofstream(folder_ / name, std::ios::binary) << content;
    return folder_ / name;
  }

  fs::path folder_;
};

// The runtime error's number, -1 for any other exception, 0 for none.
int ErrorOf(const std::function<void()>& run, std::string* description = nullptr) {
  try {
    run();
  } catch (const host::RuntimeError& error) {
    // Written for a RuntimeError alone. After any other outcome the caller's text keeps what an
    // earlier call left in it.
    if (description != nullptr) *description = error.Description();
    return error.Number();
  } catch (...) {
    return -1;
  }
  return 0;
}

// The ScriptError that stopped the script, "(none)" when it ran to its end.
std::string ScriptErrorOf(const fs::path& file) {
  // Each script gets a fresh runtime, and what it prints is collected in out and dropped. An
  // exception of another type comes back as its own text, so it cannot pass for an expected
  // message.
  host::Runtime runtime;
  std::ostringstream out;
  formhost::ScriptRunner runner(runtime, out);
  try {
    runner.RunFile(file);
  } catch (const formhost::ScriptError& error) {
    return error.what();
  } catch (...) {
    return "(another exception)";
  }
  return "(none)";
}

TEST_F(FileAccess, ReadersRefuseWhatIsNotARegularFileOrIsPastTheirLimit) {
  const fs::path sparse = folder_ / "sparse";
  std::ofstream(sparse).close();
  // Sets the size to 1 GiB (1073741824 bytes) without writing that content; the added range reads
  // as zero bytes.
  fs::resize_file(sparse, uint64_t{1} << 30);
  const fs::path subfolder = folder_ / "folder";
  fs::create_directory(subfolder);
  struct Case {
    fs::path path;
    int picture, form, settings;  // the errors each reader raises
    std::string script;           // what the ScriptError that stops the script says
  };
  const Case cases[] = {
      {Fifo("fifo"), 75, 75, 75, "cannot read the script: it is not a regular file"},
      {"/dev/zero", 75, 75, 75, "cannot read the script: it is not a regular file"},
      {"/dev/null", 75, 75, 75, "cannot read the script: it is not a regular file"},
      {subfolder, 75, 75, 75, "cannot read the script: it is not a regular file"},
      {"/proc/self/mem", 75, 75, 75, ":1: cannot read the script"},
      {sparse, 321, 321, 321, ":1: the line is longer than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    const std::string path = c.path.string();
    std::string text;
    EXPECT_EQ(ErrorOf([&] { host::PictureFromFile(c.path); }, &text), c.picture) << path;
    // The description has to name the file, as the error number does not tell which one was
    // refused.
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_EQ(ErrorOf([&] { host::ReadFormFile(c.path); }, &text), c.form) << path;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_EQ(ErrorOf([&] { host::ReadJsonFile(c.path, "settings"); }, &text), c.settings) << path;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    const std::string script = ScriptErrorOf(c.path);
    // rfind with position 0 can match at the start alone, so this asks that the message begin with
    // the path.
    EXPECT_EQ(script.rfind(path, 0), 0u) << script;
    EXPECT_NE(script.find(c.script), std::string::npos) << path << ": " << script;
  }
  // The refused reads must leave the FIFO in place as a FIFO.
  EXPECT_EQ(fs::status(folder_ / "fifo").type(), fs::file_type::fifo);
}

TEST_F(FileAccess, SavesReplaceOnlyRegularFiles) {
  const fs::path target = Write("target", "old");
  // The link dangles at this point. Its FIFO is made below, while the table of cases is built.
  fs::create_symlink(folder_ / "fifo", folder_ / "link-to-fifo");
  fs::create_directory(folder_ / "folder");
  struct Case {
    fs::path path;
    std::function<void(const fs::path&)> save;
    std::string error;  // empty when the save is made
  };
  host::Runtime runtime;
  host::FormEngine engine(runtime);
  auto atomically = [](const fs::path& path) { host::WriteFileAtomically(path, "new", "form"); };
  auto png = [&](const fs::path& path) { engine.WritePng(path); };
  // The link row shows that the check follows a link to what it names. The row with a missing
  // parent folder expects a message without a reason, and the last row creates a new file.
  const Case cases[] = {
      {Fifo("fifo"), atomically, "Cannot write the form file FILE: it is not a regular file"},
      {folder_ / "link-to-fifo", atomically,
       "Cannot write the form file FILE: it is not a regular file"},
      {folder_ / "folder", atomically, "Cannot write the form file FILE: it is not a regular file"},
      {Socket("socket"), png, "Cannot write the picture file FILE: it is not a regular file"},
      {folder_ / "missing" / "a.png", png, "Cannot write the picture file FILE"},
      {folder_ / "form", atomically, ""},
  };
  for (const Case& c : cases) {
    // symlink_status looks at the link itself, so a link replaced by a file would show as a
    // changed type. For the missing path both readings are not_found.
    const fs::file_type before = fs::symlink_status(c.path).type();
    std::string text;
    const int error = ErrorOf([&] { c.save(c.path); }, &text);
    if (c.error.empty()) {
      EXPECT_EQ(error, 0) << c.path << ": " << text;
      continue;
    }
    std::string expected = c.error;
    // Puts the real path in place of the four letters FILE, so the whole message can be compared.
    expected.replace(expected.find("FILE"), 4, c.path.string());
    EXPECT_EQ(error, host::kErrFileAccess) << c.path;
    EXPECT_EQ(text, expected);
    EXPECT_EQ(fs::symlink_status(c.path).type(), before) << c.path;
  }
  // A link to a regular file is replaced by the saved file; its target is left as it was.
  fs::create_symlink(target, folder_ / "link");
  host::WriteFileAtomically(folder_ / "link", "new", "form");
  EXPECT_EQ(fs::symlink_status(folder_ / "link").type(), fs::file_type::regular);
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  // Nothing was left behind by the refused saves.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(FileAccess, SavesClearDeadWritersTemporariesOfEveryFileInTheFolder) {
  // A child that has exited and been waited for supplies a process id that no longer runs. Without
  // the wait it would remain as a zombie, whose id still exists.
  const pid_t child = ::fork();
  // _exit leaves without running the exit handlers or flushing the buffers copied from the parent.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  const std::string live = std::to_string(::getpid());
  Write("target", "kept");
  struct Case {
    std::string name;
    bool link;     // a link to "target" rather than a file
    bool removed;  // by a save of "saved.json"
  };
  // A removable name has text before ".tmp", then the id of a dead process, a dot and twelve
  // lower-case letters or digits. The near misses each break one part: capitals, eleven
  // characters, no suffix, "tmpx", or nothing in front. A live process keeps its temporary for
  // another file, since it may still be writing it.
  const Case cases[] = {
      {"other.json.tmp" + dead + ".abcdefghij12", false, true},
      {"picture.png.tmp" + dead + ".0123456789ab", false, true},
      {"saved.json.tmp" + live + ".abcdefghij12", false, true},  // its own: under the lock
      {"other.json.tmp" + live + ".abcdefghij12", false, false},
      {"other.json.tmp" + dead + ".ABCDEFGHIJ12", false, false},
      {"other.json.tmp" + dead + ".abcdefghij1", false, false},
      {"other.json.tmp" + dead, false, false},
      {"other.json.tmpx" + dead + ".abcdefghij12", false, false},
      {".tmp" + dead + ".abcdefghij12", false, false},
      {"link.tmp" + dead + ".abcdefghij12", true, false},
  };
  for (const Case& c : cases) {
    if (c.link) {
      fs::create_symlink(folder_ / "target", folder_ / c.name);
    } else {
      Write(c.name, "debris");
    }
  }
  // One save clears the whole folder, including temporaries of files it does not write.
  host::WriteFileAtomically(folder_ / "saved.json", "{}", "settings");
  for (const Case& c : cases) {
    // The status is taken without following links, so the link row tests the link and not its
    // target.
    EXPECT_EQ(!fs::exists(fs::symlink_status(folder_ / c.name)), c.removed) << c.name;
  }
  EXPECT_TRUE(fs::is_regular_file(folder_ / "target"));
}

TEST_F(FileAccess, SavesInAFolderThatCannotBeListedFail) {
  // The superuser can list the folder whatever its mode, so the failure expected below would not
  // occur.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  // Write and execute without read lets files be created in the folder but not listed, so the save
  // fails at the listing step.
  fs::permissions(locked, fs::perms::owner_write | fs::perms::owner_exec);
  std::string text;
  EXPECT_EQ(ErrorOf([&] { host::WriteFileAtomically(locked / "a.json", "{}", "settings"); }, &text),
            host::kErrFileAccess);
  EXPECT_NE(text.find("the folder " + locked.string() + " cannot be read"), std::string::npos)
      << text;
  // TearDown restores the outer folder alone, so this one must be readable again before it can be
  // removed.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(locked / "a.json"));
}

}  // namespace
#endif
