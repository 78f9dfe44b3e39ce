/*
 * Lists COM items for a client through one class template, so that both enumerator interfaces
 * share a single body. The UnknownOf overloads tell the template which pointer in an item carries
 * the reference count. Next, Skip and Reset move one position, next_, which stays between 0 and
 * the number of items, and Clone copies the list together with that position.
 */
#pragma once
// IEnumConnections and IEnumConnectionPoints over a snapshot: each enumerator holds a reference to
// every item it lists and hands out new references from Next.

#include <windows.h>
// After windows.h:
#include <ocidl.h>

#include <atomic>
#include <vector>

#include "host/com/module_count.h"

namespace host::com {

// Both overloads stand before the template because their argument types come from outside this
// namespace, where argument-dependent lookup would not find them.
inline IUnknown* UnknownOf(const CONNECTDATA& item) {
  return item.pUnk;
}
inline IUnknown* UnknownOf(IConnectionPoint* item) {
  return item;
}

template <class Enum, class Item>
class Enumerator final : public Enum {
 public:
  // A new enumerator holding one reference, with its own references to `items`.
  static Enum* Create(const IID& iid, std::vector<Item> items) {
    return new Enumerator(iid, std::move(items), 0);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, iid_)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<Enum*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // With three items and next_ at 2, Next(2) gives one item, sets `fetched` to 1 and returns
  // S_FALSE. `fetched` may be null only for a count of 0 or 1, where the result alone tells how
  // many were given.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, Item* out, ULONG* fetched) override {
    if (out == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    ULONG given = 0;
    for (; given < count && next_ < items_.size(); ++given, ++next_) {
      out[given] = items_[next_];
      UnknownOf(out[given])->AddRef();
    }
    if (fetched != nullptr) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const size_t left = items_.size() - next_;
    // Compared with what is left rather than added first, so a huge count stops at the end and
    // cannot wrap next_.
    next_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(Enum** copy) override {
    if (copy == nullptr) return E_POINTER;
    try {
      *copy = new Enumerator(iid_, items_, next_);
      return S_OK;
    } catch (...) {
      *copy = nullptr;
      return E_OUTOFMEMORY;
    }
  }

 private:
  // Clone comes through here as well, so each copy has references of its own and may outlive the
  // enumerator it came from.
  Enumerator(const IID& iid, std::vector<Item> items, size_t next)
      : iid_(iid), items_(std::move(items)), next_(next) {
    for (const Item& item : items_) UnknownOf(item)->AddRef();
    ObjectCreated();
  }
  ~Enumerator() {
    for (const Item& item : items_) UnknownOf(item)->Release();
    ObjectDestroyed();
  }

  std::atomic<ULONG> references_{1};
  IID iid_;
  std::vector<Item> items_;
  size_t next_ = 0;
};

}  // namespace host::com
