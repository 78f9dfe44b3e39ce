#pragma once
// Small builders for the entries of a member table, so each class's table reads as a list of its
// members with their ids, types and flags.

#include <string>
#include <vector>

#include "host/automation/type_info.h"

namespace host {

inline TypeRef Type(VarType type, std::string name = {}) {
  return TypeRef{type, std::move(name)};
}

inline ParamInfo ByValue(std::string name, TypeRef type) {
  return ParamInfo{std::move(name), std::move(type), false, false, {}};
}

inline ParamInfo ByRef(std::string name, TypeRef type) {
  return ParamInfo{std::move(name), std::move(type), true, false, {}};
}

inline ParamInfo OptionalByRef(std::string name, TypeRef type, Variant default_value) {
  return ParamInfo{std::move(name), std::move(type), true, true, std::move(default_value)};
}

// A property or method; `value_by_ref` says how let and set take the new value.
inline MemberInfo Member(std::string name, DispId id, TypeRef type, bool value_by_ref = true,
                         std::vector<ParamInfo> params = {}) {
  MemberInfo info;
  info.name = std::move(name);
  info.id = id;
  info.type = std::move(type);
  info.value_by_ref = value_by_ref;
  info.params = std::move(params);
  return info;
}

// An event of an event interface, numbered by the control's own event enum.
template <class Number>
EventInfo Event(std::string name, Number number, std::vector<ParamInfo> params = {}) {
  return EventInfo{std::move(name), static_cast<DispId>(number), std::move(params)};
}

}  // namespace host
