#pragma once
// The connection points of a control object: its event interface, whose sinks receive each event
// the control raises, and IPropertyNotifySink, whose sinks hear of each changed property.

#include <windows.h>
// After windows.h:
#include <ocidl.h>

#include <span>
#include <string_view>

#include "host/automation/type_info.h"
#include "host/com/com_extension.h"
#include "host/com/connection_point.h"

namespace host::com {

class ControlConnections final : public IConnectionPointContainer, public ComExtension {
 public:
  // `members` and `events` describe the control and outlive this object.
  ControlConnections(const InterfaceInfo& members, const EventInterfaceInfo& events);

  // Calls every event sink's Invoke(number, DISPATCH_METHOD); what a sink writes into a
  // by-reference argument is in `args` before the next sink is called.
  void Fire(DispId number, std::span<Variant> args) noexcept;
  // Calls every property sink's OnChanged with the member id of `name`.
  void Changed(std::string_view name) noexcept;

  // ComExtension
  void Attach(IUnknown* outer) override;
  void* Find(REFIID iid) override;
  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    return outer_->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return outer_->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return outer_->Release(); }
  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

 private:
  const InterfaceInfo& members_;
  const EventInterfaceInfo& events_info_;
  IUnknown* outer_ = nullptr;
  ConnectionPoint events_;
  ConnectionPoint properties_;
};

}  // namespace host::com
