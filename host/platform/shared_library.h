#pragma once
// Loading a control library and finding its entry points by name.

#include <filesystem>
#include <string>
#include <utility>

namespace host {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  // Raises the runtime's cannot-create error with the loader's reason when it fails.
  explicit SharedLibrary(const std::filesystem::path& path);
  SharedLibrary(SharedLibrary&& other) noexcept
      : handle_(other.handle_), path_(std::move(other.path_)) {
    other.handle_ = nullptr;
  }
  SharedLibrary& operator=(SharedLibrary&& other) noexcept {
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    other.handle_ = nullptr;
    return *this;
  }
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  // Libraries stay loaded for the life of the process: objects they made may still be alive.
  ~SharedLibrary() = default;

  void* Symbol(const char* name) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  void* handle_ = nullptr;
  std::filesystem::path path_;
};

}  // namespace host
