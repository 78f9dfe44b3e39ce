#pragma once
// Replaces a file's content so that a crash at any point leaves either the old file or the new
// one, and no debris once the next save has run:
//   - the content goes to a temporary file beside it, FILE.tmp<pid>.<random>, created
//     exclusively and never through a link planted at its name;
//   - it is flushed to disk, given the mode of the file it replaces (a new file gets the usual
//     0666 less the umask), renamed over it, and the folder is flushed so the rename lasts;
//   - all of it runs under an exclusive lock on the folder, so any temporary file a writer finds
//     there belongs to a writer that died; those (FILE.tmp<digits>, with or without a suffix)
//     are removed first.

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Raises the runtime's file access error naming `what` when the file cannot be written.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const std::string& what);

}  // namespace host
