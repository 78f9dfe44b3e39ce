#pragma once
// What a playlist entry is, decided before it becomes the player's argument: an address
// ("scheme://...") stays as written, and any other entry is a file. No argument the player gets
// starts with '-', so none is taken for an option.

#include <filesystem>
#include <string>
#include <string_view>

namespace playlist {

// Whether `entry` starts with a scheme and "://": a letter, then letters, digits, '+', '-' or
// '.'. So "--script=x://y.lua" is no address.
bool IsAddress(std::string_view entry);

// The player's argument for a non-empty entry: an address or an absolute path as written, a
// relative path joined to `folder` (the playlist's), with "./" before one that would start with
// '-'.
std::string EntryPath(const std::filesystem::path& folder, std::string_view entry);

// `argument` with "./" before it when it starts with '-'.
std::string NotAnOption(std::string argument);

}  // namespace playlist
