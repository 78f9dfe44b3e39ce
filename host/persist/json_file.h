#pragma once
// A per-user JSON file that is read without ever being changed and rewritten atomically: the new
// content goes to a temporary file that is renamed over the old one, under a lock, so a crash
// leaves the old file or the new one, never a torn one.

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

// A missing file reads as an empty object. A damaged one raises the runtime's file format error
// naming the file; it is left as it is.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& what);

// Reads the file under its lock, lets `change` edit the content and writes it back.
void UpdateJsonFile(const std::filesystem::path& path, const std::string& what,
                    const std::function<void(nlohmann::json&)>& change);

}  // namespace host
