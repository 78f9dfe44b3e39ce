/*
 * Forwards the convenience calls of Dispatch to the virtual Invoke, and wraps Invoke for callers
 * that need an error result instead of an exception.
 */
#include "host/automation/dispatch.h"

#include "host/automation/runtime_error.h"

namespace host {

DispId Dispatch::IdOfName(std::string_view name) const {
  const MemberInfo* member = Interface().FindByName(name);
  if (member == nullptr) Raise(kErrNoSuchMember);
  return member->id;
}

// The arguments are a copy, so whatever the callee writes to a by-reference one is lost when this
// returns.
Variant Dispatch::Get(DispId id, std::vector<Variant> args) {
  return Invoke(id, InvokeKind::Get, args);
}

void Dispatch::Let(DispId id, Variant value) {
  Variant args[] = {std::move(value)};
  Invoke(id, InvokeKind::Let, args);
}

void Dispatch::SetRef(DispId id, Variant value) {
  Variant args[] = {std::move(value)};
  Invoke(id, InvokeKind::Set, args);
}

Variant Dispatch::Call(DispId id, std::vector<Variant> args) {
  return Invoke(id, InvokeKind::Method, args);
}

InvokeResult InvokeAtBoundary(Dispatch& object, DispId id, InvokeKind kind,
                              std::span<Variant> args) noexcept {
  InvokeResult result;
  try {
    result.value = object.Invoke(id, kind, args);
  } catch (const RuntimeError& error) {
    // Error 13 becomes 0x800A000D.
    result.hresult = kFailureFacility | (error.Number() & 0xFFFF);
    result.number = error.Number();
    result.description = error.Description();
  } catch (const std::exception& error) {
    result.hresult = kFailureFacility | kErrInvalidCall;
    result.number = kErrInvalidCall;
    result.description = error.what();
  }
  return result;
}

}  // namespace host
