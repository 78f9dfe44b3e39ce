#pragma once
// Members and events of a placed control by name, as scripts, the API and the designer reach
// them: the control's own members first, then those its place on the form gives it through its
// extender (Left, Top, Width, Height, Visible, TabStop, Name). Names compare without regard to
// case.

#include <optional>
#include <span>
#include <string_view>

#include "host/automation/dispatch.h"
#include "host/automation/type_info.h"

namespace host {

class ControlSite;

struct BoundMember {
  Dispatch* object = nullptr;
  const MemberInfo* info = nullptr;
};

// None when neither the control nor its extender has a member of that name.
std::optional<BoundMember> FindMember(ControlSite& site, std::string_view name);

// Invokes the member of that name; one that is not there raises 438 naming the control.
Variant InvokeByName(ControlSite& site, std::string_view name, InvokeKind kind,
                     std::span<Variant> args);

// The control's event of that name; null when it raises none.
const EventInfo* FindEvent(const ControlSite& site, std::string_view name);

}  // namespace host
