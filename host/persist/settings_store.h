#pragma once
// The per-user settings store: texts under application, section and key. All of it lives in one
// JSON file, so no name ever becomes part of a path.

#include <filesystem>
#include <string>

namespace host {

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

  // The saved text, or `default_value` when there is none. A damaged store raises an error.
  std::string GetSetting(const std::string& application, const std::string& section,
                         const std::string& key, const std::string& default_value) const;
  void SaveSetting(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& value);

  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace host
