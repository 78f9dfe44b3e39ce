#pragma once
// Type information: what a type library publishes about a class, its dispatch interface, its
// event interface and its enums. Each control builds it from its one member table.

#include <cstdint>
#include <string>
#include <vector>

#include "host/automation/guid.h"
#include "host/automation/variant.h"

namespace host {

using DispId = int32_t;

// How a member is invoked; a property may support several.
enum class InvokeKind : uint8_t { Method = 1, Get = 2, Let = 4, Set = 8 };

inline uint8_t operator|(InvokeKind a, InvokeKind b) {
  return static_cast<uint8_t>(a) | static_cast<uint8_t>(b);
}
inline uint8_t operator|(uint8_t a, InvokeKind b) {
  return a | static_cast<uint8_t>(b);
}

// A value's declared type: the automation type that carries it and, where it has one, the name
// the type library gives it (OLE_COLOR, StdFont, BorderStyleConst, ...).
struct TypeRef {
  VarType type = VarType::Empty;  // Empty means no value (a method returning nothing)
  std::string name;               // empty: the automation type's own name
};

struct ParamInfo {
  std::string name;
  TypeRef type;
  bool by_ref = false;
  bool optional = false;
  Variant default_value;  // for optional parameters
};

struct MemberInfo {
  std::string name;
  DispId id = 0;
  uint8_t kinds = 0;              // InvokeKind flags
  TypeRef type;                   // property type or method result
  std::vector<ParamInfo> params;  // method arguments, or the index arguments of a property
  bool value_by_ref = false;      // how let and set take the new value
  bool hidden = false;
  bool non_browsable = false;
  std::string description;              // the member's one-line description, if it has one
  bool description_in_typelib = false;  // published as the help string

  bool Supports(InvokeKind kind) const { return (kinds & static_cast<uint8_t>(kind)) != 0; }
  bool IsMethod() const { return Supports(InvokeKind::Method); }
};

// Built with named fields: InterfaceInfo{.name = "_Thing", .guid = ..., .dual = true}.
struct InterfaceInfo {
  std::string name{};
  Guid guid{};
  bool dual = false;
  bool hidden = false;
  bool non_extensible = false;
  std::vector<MemberInfo> members{};  // in interface order

  const MemberInfo* FindById(DispId id) const;
  // Case-insensitive, as late binding by name is.
  const MemberInfo* FindByName(std::string_view name) const;
};

struct EventInfo {
  std::string name;
  DispId number = 0;
  std::vector<ParamInfo> params;
};

struct EventInterfaceInfo {
  std::string name{};
  Guid guid{};
  bool hidden = true;
  std::vector<EventInfo> events{};

  const EventInfo* FindByNumber(DispId number) const;
};

struct EnumValueInfo {
  std::string name;
  int32_t value = 0;
  std::string help;
};

struct EnumInfo {
  std::string name;
  Guid guid;
  std::vector<EnumValueInfo> values;
};

struct ClassInfo {
  std::string name{};
  Guid guid{};
  std::string prog_id{};
  bool control = false;
  std::string default_interface{};
  std::string default_source{};
  std::string default_event{};  // the event a designer opens first
};

struct TypeLibraryInfo {
  std::string name;
  std::string help;
  Guid guid;
  uint16_t major = 1;
  uint16_t minor = 0;
  uint32_t lcid = 0x409;
  // Code page the member descriptions were written in (936 for GBK); 0 when none is given.
  uint32_t description_code_page = 0;
  ClassInfo control_class;
  InterfaceInfo dispatch;
  EventInterfaceInfo events;
  std::vector<EnumInfo> enums;
};

// Readable interface text of a whole type library.
std::string DescribeTypeLibrary(const TypeLibraryInfo& library);

}  // namespace host
