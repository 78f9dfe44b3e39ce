#include "host/persist/json_file.h"

#include <fstream>
#include <sstream>

#include "host/automation/runtime_error.h"
#include "host/platform/atomic_write.h"
#include "host/platform/file_lock.h"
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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return nlohmann::json::object();
    throw RuntimeError(kErrFileAccess, "Cannot read the " + what + " file " + PathToUtf8(path));
  }
  std::stringstream content;
  content << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(content.str(), nullptr, false);
  if (parsed.is_discarded()) Damaged(path, what, "it is not valid JSON");
  if (!parsed.is_object()) Damaged(path, what, "its top level is not an object");
  return parsed;
}

void UpdateJsonFile(const std::filesystem::path& path, const std::string& what,
                    const std::function<void(nlohmann::json&)>& change) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    throw RuntimeError(kErrFileAccess,
                       "Cannot create the folder " + PathToUtf8(path.parent_path()));
  }
  std::filesystem::path lock_file = path;
  lock_file += ".lock";
  FileLock lock(lock_file);
  nlohmann::json content = ReadJsonFile(path, what);
  change(content);

  // Texts that are not valid UTF-8 are written with replacement characters, never refused.
  WriteFileAtomically(
      path, content.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", what);
}

}  // namespace host
