#pragma once
// A per-user JSON file that is read without ever being changed and rewritten atomically: the new
// content goes to a temporary file that is renamed over the old one, under a lock, so a crash
// leaves the old file or the new one, never a torn one.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

// The largest per-user file (the class registry, the settings store) that is read or written.
constexpr size_t kMaxUserFileBytes = size_t{16} * 1024 * 1024;

// A missing file reads as an empty object. A damaged one (not JSON, not an object, larger than
// kMaxUserFileBytes, nested deeper than kMaxJsonDepth) raises the runtime's file format error
// naming the file; it is left as it is.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& what);

// Reads the file under its lock, lets `change` edit the content and writes it back, with the
// objects of the top `indented_levels` levels one member a line. Content that would make the
// file larger than kMaxUserFileBytes is refused with the file access error, and the file is
// left as it was.
void UpdateJsonFile(const std::filesystem::path& path, const std::string& what,
                    const std::function<void(nlohmann::json&)>& change, int indented_levels = 3);

}  // namespace host
