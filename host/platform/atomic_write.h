#pragma once
// Replaces a file's content so that a crash at any point leaves either the old file or the new
// one, and no debris once the next save has run:
//   - the content goes to a temporary file beside it, FILE.tmp<pid>.<random>, created
//     exclusively and never through a link planted at its name;
//   - it is flushed to disk, given the mode of the file it replaces (a new file gets the usual
//     0666 less the umask), renamed over it, and the folder is flushed so the rename lasts;
//   - all of it runs under an exclusive lock on the folder, so any temporary file a writer finds
//     there belongs to a writer that died; those of this file (FILE.tmp<digits>, with or without
//     a suffix) and those of any other file of the folder (NAME.tmp<pid>.<random> whose process
//     is gone) are removed first;
//   - only a regular file is replaced: a path that holds a device, FIFO, socket or folder is
//     refused before anything is written.

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Raises the runtime's file access error naming `what` and the path when the file cannot be
// written, is not a regular file, or its folder cannot be read (it could not be locked).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const std::string& what);

}  // namespace host
