#pragma once
// Replaces a file's content so that a crash at any point leaves either the old file or the new
// one: the content goes to a temporary file beside it, is flushed to disk, then renamed over it.

#include <filesystem>
#include <string_view>

namespace host {

// Raises the runtime's file access error naming `what` when the file cannot be written.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const std::string& what);

}  // namespace host
