#pragma once
// The little the tests ask of the system directly, the same on POSIX and Windows: the process id,
// for folders of their own, and setting an environment variable to a UTF-8 value.

#include <string>

#ifdef _WIN32
#include <process.h>
#include <stdlib.h>
#include <windows.h>
#else
#include <unistd.h>

#include <cstdlib>
#endif

namespace testing_support {

inline int ProcessId() {
#ifdef _WIN32
  return ::_getpid();
#else
  return static_cast<int>(::getpid());
#endif
}

inline void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  auto wide = [](const std::string& text) {
    int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                          length);
    return out;
  };
  ::_wputenv_s(wide(name).c_str(), wide(value).c_str());
#else
  ::setenv(name, value.c_str(), 1);
#endif
}

}  // namespace testing_support
