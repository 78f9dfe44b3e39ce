#include "host/platform/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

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

// The folder of a file, open for locking, listing and flushing; closed and unlocked when it goes.
class Folder {
 public:
  explicit Folder(const std::filesystem::path& folder)
      : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
        error_(descriptor_ < 0 ? errno : 0) {
    if (descriptor_ < 0) return;
    while (::flock(descriptor_, LOCK_EX) != 0) {
      if (errno != EINTR) break;
    }
  }
  ~Folder() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  int Descriptor() const { return descriptor_; }
  // Why the folder could not be opened, when it could not.
  int Error() const { return error_; }

 private:
  int descriptor_;
  int error_;
};

// Whether `name` is a temporary file of a save of `file_name`: FILE.tmp, digits, and either
// nothing more or a dot and a suffix.
bool IsTemporaryOf(std::string_view name, const std::string& file_name) {
  const std::string prefix = file_name + ".tmp";
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  size_t i = prefix.size();
  size_t digits = i;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
  if (i == digits) return false;
  return i == name.size() || name[i] == '.';
}

// Whether `name` is what a save of some other file of the folder names its temporary file,
// NAME.tmp<pid>.<12 digits or lowercase letters>, and the process `pid` is gone.
bool IsDeadWritersTemporary(std::string_view name) {
  const size_t tmp = name.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp == 0) return false;
  const size_t dot = name.find('.', tmp + 4);
  if (dot == std::string_view::npos || name.size() - dot - 1 != 12) return false;
  const std::string_view digits = name.substr(tmp + 4, dot - tmp - 4);
  if (digits.empty() || digits.size() > 9) return false;
  long pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    pid = pid * 10 + (c - '0');
  }
  for (char c : name.substr(dot + 1)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes what dead writers left in the folder. The caller holds the folder's lock, which every
// writer holds from creating its temporary file to renaming it, so a temporary file of this
// save's own file is a dead writer's; those of other files must also match our name pattern
// exactly and name a process that is gone. Only regular files are removed, looked at without
// following links; unlinking removes a name, never what a link points at.
void SweepDeadTemporaries(const Folder& folder, const std::string& file_name) {
  int listing = ::openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return;
  }
  std::vector<std::string> dead;
  while (dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (!IsTemporaryOf(name, file_name) && !IsDeadWritersTemporary(name)) continue;
    struct stat found {};
    if (::fstatat(folder.Descriptor(), entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(found.st_mode)) {
      dead.emplace_back(name);
    }
  }
  ::closedir(entries);
  for (const std::string& name : dead) ::unlinkat(folder.Descriptor(), name.c_str(), 0);
}

std::string RandomSuffix() {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device source;
  std::string suffix;
  for (int i = 0; i < 12; ++i) suffix.push_back(kDigits[source() % 36]);
  return suffix;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const std::string& what) {
  auto fail = [&](const std::string& why = {}) -> void {
    throw RuntimeError(kErrFileAccess, "Cannot write the " + what + " file " + path.string() + why);
  };
  const std::filesystem::path folder_path =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string file_name = path.filename().string();
  Folder folder(folder_path);
  if (folder.Descriptor() < 0) {
    // A missing folder fails as any write there would; one that is there but cannot be opened
    // would leave the save without its lock and its sweep.
    if (folder.Error() == ENOENT || folder.Error() == ENOTDIR) fail();
    fail(": the folder " + folder_path.string() + " cannot be read");
  }
  SweepDeadTemporaries(folder, file_name);

  // Only a regular file is replaced: a device, FIFO, socket or folder at the path is refused
  // before anything is written. A link is looked at through (a link to a device is refused); a
  // link to a regular file is itself replaced by the new file, as rename does, and its target
  // is left as it was. The mode of the file being replaced carries over; a new file gets 0666
  // less the umask, as open gives it.
  struct stat existing {};
  const bool replacing = ::stat(path.c_str(), &existing) == 0;
  if (replacing && !S_ISREG(existing.st_mode)) fail(": it is not a regular file");

  std::filesystem::path temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
    temporary = path.string() + ".tmp" + std::to_string(::getpid()) + "." + RandomSuffix();
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        replacing ? 0600 : 0666);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) fail();
  bool written = WriteAll(descriptor, content) &&
                 (!replacing || ::fchmod(descriptor, existing.st_mode & 07777) == 0) &&
                 ::fsync(descriptor) == 0;
  written = (::close(descriptor) == 0) && written;
  if (written) written = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    ::unlink(temporary.c_str());
    fail();
  }
  // The rename lasts only once the folder itself is on disk.
  ::fsync(folder.Descriptor());
}

}  // namespace host
