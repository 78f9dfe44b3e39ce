#include <windows.h>

#include "host/automation/runtime_error.h"
#include "host/platform/file_lock.h"
#include "host/platform/utf8_path.h"
#include "host/platform/windows_text.h"

namespace host {
namespace {

// How long a lock another process holds is waited for before the write fails.
constexpr DWORD kWaitMilliseconds = 10000;
constexpr DWORD kPollMilliseconds = 20;

}  // namespace

// The whole lock file is locked exclusively with LockFileEx; other processes opening it share it,
// so they wait at the lock rather than fail at the open.
FileLock::FileLock(const std::filesystem::path& lock_path) {
  handle_ = ::CreateFileW(lock_path.c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) {
    handle_ = nullptr;
    throw RuntimeError(kErrFileAccess, "Cannot open lock file " + PathToUtf8(lock_path) + ": " +
                                           WindowsErrorText(::GetLastError()));
  }
  for (DWORD waited = 0;; waited += kPollMilliseconds) {
    OVERLAPPED whole{};
    if (::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                     MAXDWORD, &whole)) {
      return;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION || waited >= kWaitMilliseconds) {
      ::CloseHandle(handle_);
      handle_ = nullptr;
      throw RuntimeError(kErrFileAccess,
                         "Cannot lock " + PathToUtf8(lock_path) + ": " +
                             (error == ERROR_LOCK_VIOLATION ? "another program holds it"
                                                            : WindowsErrorText(error)));
    }
    ::Sleep(kPollMilliseconds);
  }
}

FileLock::~FileLock() {
  if (handle_ != nullptr) {
    OVERLAPPED whole{};
    ::UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &whole);
    ::CloseHandle(handle_);
  }
}

}  // namespace host
