#pragma once
// Late-bound access to an object by member id, as a container or another control reaches it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/automation/type_info.h"
#include "host/automation/variant.h"

namespace host {

class Dispatch {
 public:
  virtual ~Dispatch() = default;

  virtual const InterfaceInfo& Interface() const = 0;
  // Arguments in declaration order; for let and set the new value comes last. By-reference
  // arguments are the caller's own variables: the callee may write them.
  virtual Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) = 0;
  // The same with the result written into `result`. Objects whose members give text may reuse
  // the storage of the text `result` holds, so that a caller reading texts again and again with
  // one result variable allocates nothing.
  virtual void InvokeInto(DispId id, InvokeKind kind, std::span<Variant> args, Variant& result) {
    result = Invoke(id, kind, args);
  }

  // The member id of a name, any case; 438 when there is no such member.
  DispId IdOfName(std::string_view name) const;

  Variant Get(DispId id, std::vector<Variant> args = {});
  void Let(DispId id, Variant value);
  void SetRef(DispId id, Variant value);
  Variant Call(DispId id, std::vector<Variant> args = {});
};

// The error result of a call that crossed the boundary: 0 for success, otherwise a failure code
// carrying the runtime's error number and text.
struct InvokeResult {
  int32_t hresult = 0;
  int32_t number = 0;
  std::string description;
  Variant value;
  bool Failed() const { return hresult != 0; }
};

constexpr int32_t kFailureFacility = static_cast<int32_t>(0x800A0000u);

// Invokes and turns a runtime error (or any other exception) into an error result; never throws.
InvokeResult InvokeAtBoundary(Dispatch& object, DispId id, InvokeKind kind,
                              std::span<Variant> args) noexcept;

}  // namespace host
