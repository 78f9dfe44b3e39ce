#pragma once
// One outgoing interface of an object: any number of sinks, each known by the cookie Advise gave.
// It is part of its container's object: AddRef and Release count that object.

#include <windows.h>
// After windows.h:
#include <ocidl.h>
#include <olectl.h>

#include <vector>

#include "host/com/com_ref.h"

namespace host::com {

class ConnectionPoint final : public IConnectionPoint {
 public:
  // `accept_dispatch`: a sink that answers IDispatch but not `iid` is taken too, as a sink of a
  // dispatch interface may be.
  ConnectionPoint(const IID& iid, bool accept_dispatch)
      : iid_(iid), accept_dispatch_(accept_dispatch) {}
  ~ConnectionPoint();
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  // The object the point belongs to; set before any client sees the point.
  void Attach(IUnknown* outer) { outer_ = outer; }
  // The sinks advised now, each as the interface it was advised with (`iid`, or IDispatch).
  // Callers iterate over this copy, so a sink may unadvise while it is being called.
  std::vector<ComRef<IUnknown>> Sinks() const;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return outer_->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return outer_->Release(); }
  // IConnectionPoint
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE
  GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

 private:
  struct Connection {
    DWORD cookie;
    ComRef<IUnknown> sink;
  };

  IID iid_;
  bool accept_dispatch_;
  IUnknown* outer_ = nullptr;
  std::vector<Connection> connections_;
  DWORD next_cookie_ = 1;
};

}  // namespace host::com
