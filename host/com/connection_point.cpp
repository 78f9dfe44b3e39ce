/*
 * Keeps the list of sinks for one outgoing interface. Advise stores a sink with a new cookie,
 * Unadvise finds it again by that cookie, and Sinks and EnumConnections give out copies of the
 * list. A sink can call back into the point when it is released, so entries leave the list before
 * their reference goes.
 */
#include "host/com/connection_point.h"

#include "host/com/com_enumerator.h"

namespace host::com {

ConnectionPoint::~ConnectionPoint() {
  // Released one at a time, so a sink that calls back while it goes sees the rest still here.
  while (!connections_.empty()) {
    ComRef<IUnknown> sink = std::move(connections_.back().sink);
    connections_.pop_back();
  }
}

std::vector<ComRef<IUnknown>> ConnectionPoint::Sinks() const {
  std::vector<ComRef<IUnknown>> sinks;
  sinks.reserve(connections_.size());
  for (const Connection& connection : connections_) sinks.push_back(connection.sink);
  return sinks;
}

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // The point answers for its own two interfaces only and does not pass other requests to the
  // container, although it shares the container's reference count.
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (container == nullptr) return E_POINTER;
  return outer_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (cookie == nullptr) return E_POINTER;
  *cookie = 0;
  if (sink == nullptr) return E_POINTER;
  void* found = nullptr;
  // The point's own interface is tried first, and IDispatch only where the point accepts it.
  if (FAILED(sink->QueryInterface(iid_, &found)) &&
      (!accept_dispatch_ || FAILED(sink->QueryInterface(IID_IDispatch, &found)))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  // QueryInterface has already added the reference, so it is adopted rather than counted again. If
  // push_back throws, it is released on the way out.
  auto held = ComRef<IUnknown>::Adopt(static_cast<IUnknown*>(found));
  try {
    connections_.push_back({next_cookie_, std::move(held)});
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  *cookie = next_cookie_++;
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  for (auto at = connections_.begin(); at != connections_.end(); ++at) {
    if (at->cookie != cookie) continue;
    // Erased before it is released: the release may call back into this point.
    ComRef<IUnknown> sink = std::move(at->sink);
    connections_.erase(at);
    return S_OK;
  }
  return CONNECT_E_NOCONNECTION;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (connections == nullptr) return E_POINTER;
  *connections = nullptr;
  try {
    std::vector<CONNECTDATA> items;
    items.reserve(connections_.size());
    for (const Connection& connection : connections_) {
      // These pointers are borrowed from the list; the enumerator adds its own references when it
      // is created.
      items.push_back({connection.sink.get(), connection.cookie});
    }
    *connections =
        Enumerator<IEnumConnections, CONNECTDATA>::Create(IID_IEnumConnections, std::move(items));
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace host::com
