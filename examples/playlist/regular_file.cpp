/*
 * Classifies a path by its status, which follows symbolic links, so a link to a folder is refused
 * as a folder.
 */
#include "regular_file.h"

namespace playlist {

std::string NotRegularFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error || status.type() == fs::file_type::not_found || fs::is_regular_file(status)) return {};
  if (fs::is_directory(status)) return "it is a folder";
  return "it is not a regular file";
}

}  // namespace playlist
