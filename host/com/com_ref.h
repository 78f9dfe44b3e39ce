#pragma once
// One counted reference to a COM interface, released when it goes.

#include <utility>

namespace host::com {

template <class T>
class ComRef {
 public:
  ComRef() = default;
  // Takes a reference of its own.
  explicit ComRef(T* pointer) : pointer_(pointer) {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  ComRef(const ComRef& other) : ComRef(other.pointer_) {}
  ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComRef() {
    if (pointer_ != nullptr) pointer_->Release();
  }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  // Hands the reference over: the caller releases it.
  T* Detach() { return std::exchange(pointer_, nullptr); }
  // Adopts a reference the caller already holds (one a QueryInterface returned).
  static ComRef Adopt(T* pointer) {
    ComRef result;
    result.pointer_ = pointer;
    return result;
  }

 private:
  T* pointer_ = nullptr;
};

}  // namespace host::com
