/*
 * Answers a client's questions about a control's class with type information from the library the
 * control carries. The object counts its own references and forwards queries for interfaces other
 * than its own to the control.
 */
#include "host/com/class_info.h"

#include <atomic>
#include <new>

#include "host/com/own_type_library.h"

namespace host::com {
namespace {

class ClassInfo final : public IProvideClassInfo2 {
 public:
  // The count starts at one for the caller. The reference on `outer` keeps the control alive until
  // the destructor gives it back.
  explicit ClassInfo(IUnknown* outer) : outer_(outer) { outer_->AddRef(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2)) {
      *object = static_cast<IProvideClassInfo2*>(this);
      AddRef();
      return S_OK;
    }
    // IUnknown goes this way too, so both objects show the same COM identity.
    return outer_->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    *info = OwnClassTypeInfo();
    return *info != nullptr ? S_OK : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override {
    if (guid == nullptr) return E_POINTER;
    *guid = GUID_NULL;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
    ITypeInfo* events = OwnInterfaceTypeInfo(true);
    if (events == nullptr) return E_FAIL;
    TYPEATTR* attributes = nullptr;
    const HRESULT result = events->GetTypeAttr(&attributes);
    if (SUCCEEDED(result)) {
      *guid = attributes->guid;
      // The GUID has to be copied out before this call, which ends the life of the attributes.
      events->ReleaseTypeAttr(attributes);
    }
    events->Release();
    return result;
  }

 private:
  ~ClassInfo() { outer_->Release(); }

  std::atomic<ULONG> references_{1};
  IUnknown* outer_;
};

}  // namespace

// Gives null instead of throwing when memory runs out, which ComDispatch::QueryInterface reports
// as E_OUTOFMEMORY.
IProvideClassInfo2* CreateClassInfo(IUnknown* outer) {
  return new (std::nothrow) ClassInfo(outer);
}

}  // namespace host::com
