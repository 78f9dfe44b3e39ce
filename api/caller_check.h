#pragma once
// What every call into a form or control checks first: it comes from the thread that made the
// Application, and that Application still lives. Both raise the invalid call error (5): the
// call itself is fine, only not from there or not any more.

#include <memory>
#include <thread>

namespace formhost {

[[noreturn]] void RaiseOtherThread();
[[noreturn]] void RaiseApplicationGone();

// Raises unless the caller runs on `owner`, the Application's thread.
inline void CheckThread(std::thread::id owner) {
  if (std::this_thread::get_id() != owner) RaiseOtherThread();
}

// CheckThread, then raises when `life`, the Application's life token, has gone.
inline void CheckCaller(std::thread::id owner, const std::weak_ptr<const int>& life) {
  CheckThread(owner);
  if (life.expired()) RaiseApplicationGone();
}

}  // namespace formhost
