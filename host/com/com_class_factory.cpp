/*
 * Lets COM clients create a control through IClassFactory. CreateInstance has the runtime's
 * factory build the control, asks it for the wanted interface and turns exceptions into result
 * codes, as none may cross a COM call.
 */
#include "host/com/com_class_factory.h"

#include <atomic>

#include "host/automation/dispatch.h"
#include "host/automation/runtime_error.h"
#include "host/com/com_error.h"
#include "host/com/control_object.h"
#include "host/com/module_count.h"

namespace host::com {
namespace {

class ComClassFactory final : public IClassFactory {
 public:
  ComClassFactory(ClassFactory& factory, std::string prog_id)
      : factory_(factory), prog_id_(std::move(prog_id)) {
    // Paired with ObjectDestroyed in the destructor, so the factory itself is in the module's
    // count while it lives.
    ObjectCreated();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // The control can't be made part of another object, so an outer unknown is refused before
    // anything is created.
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // A runtime error 429, which is 0x1AD, leaves here as 0x800A01AD.
    try {
      IDispatch* control = CreateControlObject(factory_, prog_id_);
      const HRESULT result = control->QueryInterface(iid, object);
      // Gives up the reference from creation. After a successful query the client's own remains;
      // after a failed one nothing here holds the control.
      control->Release();
      return result;
    } catch (const RuntimeError& error) {
      // The runtime's error as its own result code, 0x800A0000 | number (429: cannot create).
      return ReportFailure(kFailureFacility | (error.Number() & 0xFFFF), error.Description(),
                           prog_id_);
    } catch (const std::exception& error) {
      return ReportFailure(E_FAIL, error.what(), prog_id_);
    } catch (...) {
      return E_FAIL;
    }
  }

  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    LockModule(lock != FALSE);
    return S_OK;
  }

 private:
  ~ComClassFactory() { ObjectDestroyed(); }

  std::atomic<ULONG> references_{1};
  // Held by reference, so the runtime's factory must outlive this object.
  ClassFactory& factory_;
  std::string prog_id_;
};

}  // namespace

// Plain new throws when memory runs out, so a null result doesn't occur.
IClassFactory* CreateComClassFactory(ClassFactory& factory, std::string prog_id) {
  return new ComClassFactory(factory, std::move(prog_id));
}

}  // namespace host::com
