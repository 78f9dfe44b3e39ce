/*
 * Finds a placed control's members and events by name. InvokeByName relies on FindMember, which
 * returns the member together with the object that has it.
 */
#include "host/engine/late_binding.h"

#include <string>

#include "host/automation/names.h"
#include "host/automation/runtime_error.h"
#include "host/container/control_site.h"

namespace host {

std::optional<BoundMember> FindMember(ControlSite& site, std::string_view name) {
  // The first match wins, so a control's own member hides an extender member of the same name.
  for (Dispatch* object : {&site.Object(), &site.Extender()}) {
    if (const MemberInfo* info = object->Interface().FindByName(name)) {
      return BoundMember{object, info};
    }
  }
  return std::nullopt;
}

Variant InvokeByName(ControlSite& site, std::string_view name, InvokeKind kind,
                     std::span<Variant> args) {
  const std::optional<BoundMember> member = FindMember(site, name);
  if (!member) {
    throw RuntimeError(kErrNoSuchMember, site.Name() + " (" + site.ProgId() +
                                             ") has no member named '" + std::string(name) + "'");
  }
  // The id belongs to the interface it was found in, so the call must go to that same object.
  return member->object->Invoke(member->info->id, kind, args);
}

const EventInfo* FindEvent(const ControlSite& site, std::string_view name) {
  for (const EventInfo& info : site.Control().Events().events) {
    if (SameName(info.name, name)) return &info;
  }
  return nullptr;
}

}  // namespace host
