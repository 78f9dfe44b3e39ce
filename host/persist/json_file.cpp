/*
 * Loads a per-user JSON file in stages, each refusing what the next should not have to handle:
 * file kind and size, then nesting, then syntax, then a top level that is no object. An update
 * takes a lock, goes through the same read, lets the callback edit the parsed value and hands the
 * finished text to the atomic writer. A throw before that last step leaves the file untouched.
 */
#include "host/persist/json_file.h"

#include "host/automation/runtime_error.h"
#include "host/persist/json_text.h"
#include "host/platform/atomic_write.h"
#include "host/platform/file_lock.h"
#include "host/platform/regular_file.h"
#include "host/platform/utf8_path.h"

namespace host {
namespace {

[[noreturn]] void Damaged(const std::filesystem::path& path, const std::string& what,
                          const std::string& detail) {
  throw RuntimeError(kErrBadFileFormat,
                     "The " + what + " file " + PathToUtf8(path) + " is damaged: " + detail);
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& what) {
  std::string text;
  switch (ReadWholeFile(path, kMaxUserFileBytes, text)) {
    case FileRead::kRead:
      break;
    case FileRead::kMissing:
      return nlohmann::json::object();
    case FileRead::kTooLarge:
      Damaged(path, what, "it is larger than " + std::to_string(kMaxUserFileBytes) + " bytes");
    case FileRead::kNotRegular:
      throw RuntimeError(kErrFileAccess, "Cannot read the " + what + " file " + PathToUtf8(path) +
                                             ": it is not a regular file");
    case FileRead::kUnreadable:
      throw RuntimeError(kErrFileAccess, "Cannot read the " + what + " file " + PathToUtf8(path));
  }
  std::string nesting = NestingProblem(text);
  if (!nesting.empty()) Damaged(path, what, nesting);
  // No callback and no exceptions, so bad syntax comes back as a discarded value. A file of zero
  // bytes is damage here too; only a missing one reads as empty.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) Damaged(path, what, "it is not valid JSON");
  if (!parsed.is_object()) Damaged(path, what, "its top level is not an object");
  return parsed;
}

void UpdateJsonFile(const std::filesystem::path& path, const std::string& what,
                    const std::function<void(nlohmann::json&)>& change, int indented_levels) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    throw RuntimeError(kErrFileAccess,
                       "Cannot create the folder " + PathToUtf8(path.parent_path()));
  }
  // The lock sits on a neighbour, "a.json.lock" for "a.json". The write renames a new file over
  // the path, so a lock on the old file would not hold back a writer that opens the new one.
  std::filesystem::path lock_file = path;
  lock_file += ".lock";
  FileLock lock(lock_file);
  nlohmann::json content = ReadJsonFile(path, what);
  change(content);

  std::string text = JsonFileText(content, indented_levels);
  // Measured with indentation included, so the result stays readable by ReadJsonFile; exactly
  // 16777216 bytes still passes.
  if (text.size() > kMaxUserFileBytes) {
    throw RuntimeError(kErrFileAccess, "Cannot write the " + what + " file " + path.string() +
                                           ": it would be larger than " +
                                           std::to_string(kMaxUserFileBytes) + " bytes");
  }
  WriteFileAtomically(path, text, what);
}

}  // namespace host
