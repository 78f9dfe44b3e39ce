#pragma once
// Whether a path names a file the program may read to its end: a folder, a FIFO or a device
// (/dev/zero never ends, a FIFO waits for a writer) is refused before it is opened.

#include <filesystem>
#include <string>

namespace playlist {

// Why `file` is not a regular file ("it is a folder"), or empty when it is one or when it
// cannot be looked at (opening it then says why).
std::string NotRegularFile(const std::filesystem::path& file);

}  // namespace playlist
