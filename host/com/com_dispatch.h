#pragma once
// A runtime object as a COM object: IDispatch over its member table, and ISupportErrorInfo.
// Nothing thrown inside the runtime leaves one of its methods.

#include <windows.h>
// After windows.h:
#include <oaidl.h>

#include <atomic>
#include <memory>
#include <string>

#include "host/automation/dispatch.h"
#include "host/com/com_extension.h"

namespace host::com {

class ComDispatch final : public IDispatch, public ISupportErrorInfo {
 public:
  // A new COM object holding one reference, keeping `target` alive while it lives. `source`
  // names the class in the errors it reports.
  static IDispatch* Create(std::shared_ptr<Dispatch> target, std::string source);
  // A control's object: it answers QueryInterface for the interfaces of `extension` (its
  // connection points) too, and gives the type information of the type library its control
  // library carries (IDispatch::GetTypeInfo, IProvideClassInfo2).
  static IDispatch* CreateControl(std::shared_ptr<Dispatch> target, std::string source,
                                  std::shared_ptr<ComExtension> extension);
  // The runtime object behind one of these COM objects; null for any other object.
  static std::shared_ptr<Dispatch> TargetOf(IDispatch* object);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;
  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

 private:
  ComDispatch(std::shared_ptr<Dispatch> target, std::string source);
  ~ComDispatch();

  std::atomic<ULONG> references_{1};
  std::shared_ptr<Dispatch> target_;
  std::string source_;
  std::shared_ptr<ComExtension> extension_;
  bool control_ = false;
};

}  // namespace host::com
