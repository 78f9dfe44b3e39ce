/*
 * Delivers a control's events and property changes to the sinks that clients have advised. Attach
 * hands the owning object to both connection points, which clients reach through Find and then
 * FindConnectionPoint or EnumConnectionPoints. Fire and Changed take a copy of the sinks from
 * their point and call each in turn, holding the owner until they finish.
 */
#include "host/com/control_connections.h"

#include <vector>

#include "host/com/com_enumerator.h"
#include "host/com/event_arguments.h"

namespace host::com {
namespace {

IID IidOf(const Guid& guid) {
  IID iid{guid.data1, guid.data2, guid.data3, {}};
  for (size_t i = 0; i < guid.data4.size(); ++i) iid.Data4[i] = guid.data4[i];
  return iid;
}

}  // namespace

// The event point also takes sinks that answer only IDispatch, since Fire calls nothing but
// Invoke. The property point must not: Changed treats each of its sinks as an IPropertyNotifySink.
ControlConnections::ControlConnections(const InterfaceInfo& members,
                                       const EventInterfaceInfo& events)
    : members_(members),
      events_info_(events),
      events_(IidOf(events.guid), true),
      properties_(IID_IPropertyNotifySink, false) {}

void ControlConnections::Attach(IUnknown* outer) {
  outer_ = outer;
  events_.Attach(outer);
  properties_.Attach(outer);
}

void* ControlConnections::Find(REFIID iid) {
  if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
    return static_cast<IConnectionPointContainer*>(this);
  }
  return nullptr;
}

HRESULT ControlConnections::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points == nullptr) return E_POINTER;
  *points = nullptr;
  try {
    // Each reference the enumerator takes on a point counts the owning object, so the points stay
    // valid while the enumerator lives.
    std::vector<IConnectionPoint*> items{&events_, &properties_};
    *points = Enumerator<IEnumConnectionPoints, IConnectionPoint*>::Create(
        IID_IEnumConnectionPoints, std::move(items));
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT ControlConnections::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  IID own{};
  for (ConnectionPoint* candidate : {&events_, &properties_}) {
    candidate->GetConnectionInterface(&own);
    if (!IsEqualIID(iid, own)) continue;
    *point = candidate;
    candidate->AddRef();
    return S_OK;
  }
  return CONNECT_E_NOCONNECTION;
}

void ControlConnections::Fire(DispId number, std::span<Variant> args) noexcept {
  // Held for the whole delivery: a sink may release the last outside reference meanwhile.
  const ComRef<IUnknown> hold(outer_);
  try {
    const EventInfo* event = events_info_.FindByNumber(number);
    for (const ComRef<IUnknown>& sink : events_.Sinks()) {
      try {
        // Built anew for each sink from `args`, which ReadBack updates: if the first sink sets an
        // argument to 1, the second sink receives 1.
        EventArguments arguments(event, args);
        // The cast relies on what Advise stored: either the event interface, called here as a
        // dispatch interface, or IDispatch itself.
        auto* target = static_cast<IDispatch*>(sink.get());
        DISPPARAMS params = arguments.Params();
        VARIANT result;
        ::VariantInit(&result);
        EXCEPINFO exception{};
        UINT argument_error = 0;
        // An event has no use for a return value, so the result is only cleared. The strings in
        // `exception` belong to the caller of Invoke and are freed here; a null one is accepted.
        target->Invoke(number, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                       &exception, &argument_error);
        ::VariantClear(&result);
        ::SysFreeString(exception.bstrSource);
        ::SysFreeString(exception.bstrDescription);
        ::SysFreeString(exception.bstrHelpFile);
        arguments.ReadBack(args);
      } catch (...) {
        // One sink's failure is its own: the others still hear the event.
      }
    }
  } catch (...) {
    // Nothing thrown goes back into the control.
  }
}

void ControlConnections::Changed(std::string_view name) noexcept {
  const ComRef<IUnknown> hold(outer_);
  try {
    const MemberInfo* member = members_.FindByName(name);
    // A name that is not among the members is still announced, with DISPID_UNKNOWN in place of an
    // id.
    const DISPID id = member != nullptr ? member->id : DISPID_UNKNOWN;
    for (const ComRef<IUnknown>& sink : properties_.Sinks()) {
      // Advised as IPropertyNotifySink: the pointer is that interface.
      reinterpret_cast<IPropertyNotifySink*>(sink.get())->OnChanged(id);
    }
  } catch (...) {
    // Nothing thrown goes back into the control.
  }
}

}  // namespace host::com
