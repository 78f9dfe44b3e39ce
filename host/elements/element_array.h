/*
 * Keeps elements in a vector of owning pointers where a null slot is an index that is not loaded.
 * Access, loading and unloading share one existence test and raise a runtime error when it goes
 * against them. Loading copies element 0 as it stands at that moment, so what was set on it
 * beforehand carries over.
 */
#pragma once
// An element array: element 0 exists from the start; Load(i) adds a copy of element 0 that starts
// hidden, Unload(i) removes one. Element 0 can never be unloaded.

#include <memory>
#include <vector>

#include "host/automation/runtime_error.h"

namespace host {

constexpr int32_t kErrAlreadyLoaded = 360;
constexpr int32_t kErrNotLoaded = 340;
constexpr int32_t kErrCannotUnload = 362;

template <class T>
class ElementArray {
 public:
  template <class... Args>
  explicit ElementArray(Args&&... args) {
    elements_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    elements_[0]->SetIndex(0);
  }

  // The highest index that exists.
  int UBound() const {
    // With 0 and 3 loaded the vector has four slots, 1 and 2 null, and the result is 3.
    int top = static_cast<int>(elements_.size()) - 1;
    while (top > 0 && !elements_[top]) --top;
    return top;
  }
  bool Exists(int index) const {
    return index >= 0 && index < static_cast<int>(elements_.size()) && elements_[index];
  }
  T& operator()(int index) const {
    if (!Exists(index)) {
      throw RuntimeError(kErrNotLoaded, "Element " + std::to_string(index) + " does not exist");
    }
    return *elements_[index];
  }

  void Load(int index) {
    if (index < 0 || index > 32767) Raise(kErrInvalidCall);
    if (Exists(index)) throw RuntimeError(kErrAlreadyLoaded, "Element already loaded");
    // Load(5) on a single slot makes six, with 1 to 4 null. Growing moves the pointers, not the
    // elements, so references to elements stay valid. If the copy below throws, the new slots stay
    // null and UBound skips them.
    if (index >= static_cast<int>(elements_.size())) elements_.resize(index + 1);
    auto copy = std::make_unique<T>(*elements_[0]);
    copy->SetIndex(index);
    copy->SetVisible(false);
    elements_[index] = std::move(copy);
  }

  void Unload(int index) {
    if (index == 0) throw RuntimeError(kErrCannotUnload, "Element 0 cannot be unloaded");
    if (!Exists(index)) {
      throw RuntimeError(kErrNotLoaded, "Element " + std::to_string(index) + " does not exist");
    }
    elements_[index].reset();
    while (elements_.size() > 1 && !elements_.back()) elements_.pop_back();
  }

 private:
  std::vector<std::unique_ptr<T>> elements_;
};

}  // namespace host
