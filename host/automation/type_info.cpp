/*
 * Finds members and events in a control's type information, and prints a whole type library as
 * interface definition text. DescribeTypeLibrary writes to a single stream in a fixed order:
 * library header, enums, dispatch interface, event interface, coclass. DescribeMember prints the
 * dispatch members, and the small text helpers build the types, ids, attributes and parameters it
 * joins. Descriptions that the library itself doesn't publish follow at the end as comment lines.
 */
#include "host/automation/type_info.h"

#include <cstdio>
#include <sstream>

#include "host/automation/conversions.h"
#include "host/automation/names.h"

namespace host {
namespace {

// A declared name wins over the automation type, so an I4 named OLE_COLOR prints as OLE_COLOR and
// an unnamed one as long.
std::string TypeText(const TypeRef& type) {
  // The standard font and picture objects are declared by their dispatch interfaces.
  if (type.name == "StdFont") return "IFontDisp*";
  if (type.name == "StdPicture") return "IPictureDisp*";
  if (!type.name.empty()) return type.name;
  switch (type.type) {
    case VarType::Empty:
      return "void";
    case VarType::I2:
      return "short";
    case VarType::I4:
      return "long";
    case VarType::R4:
      return "float";
    case VarType::R8:
      return "double";
    case VarType::Bool:
      return "VARIANT_BOOL";
    case VarType::BStr:
      return "BSTR";
    case VarType::Object:
      return "IDispatch*";
    case VarType::Missing:
      return "VARIANT";
  }
  return "VARIANT";
}

// The uuid attribute takes the GUID without its braces.
std::string Uuid(const Guid& guid) {
  std::string text = guid.ToString();
  if (text.size() > 2 && text.front() == '{') text = text.substr(1, text.size() - 2);
  return "uuid(" + text + ")";
}

// The cast to unsigned prints a negative id as its 32-bit pattern. Ten characters and the
// terminator fit the buffer.
std::string Hex(int32_t id) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<uint32_t>(id));
  return buffer;
}

// Negative ids stay decimal, so -4 reads as -4 and not as 0xFFFFFFFC, while 13 becomes 0x0000000D.
std::string IdText(int32_t id) {
  return id < 0 ? std::to_string(id) : Hex(id);
}

std::string ParamText(const ParamInfo& param) {
  std::string attributes = "[in";
  if (param.optional) {
    attributes += ", optional, defaultvalue(" + ToUtf8(param.default_value) + ")";
  }
  attributes += "] ";
  return attributes + TypeText(param.type) + (param.by_ref ? "* " : " ") + param.name;
}

// `kind` is the property keyword, or an empty string for a method; it is read at once, so it must
// not be null. A description left out here for want of description_in_typelib is picked up by the
// closing comment block of DescribeTypeLibrary.
std::string Attributes(const MemberInfo& member, const char* kind) {
  std::string text = "[id(" + IdText(member.id) + ")";
  if (*kind != 0) text += std::string(", ") + kind;
  if (member.hidden) text += ", hidden";
  if (member.non_browsable) text += ", nonbrowsable";
  if (member.description_in_typelib && !member.description.empty()) {
    text += ", helpstring(\"" + member.description + "\")";
  }
  return text + "]";
}

// Writes one line for a method, but one for each supported kind of a property: a member with Get
// and Let yields a propput and a propget line with the same id.
void DescribeMember(std::ostringstream& out, const MemberInfo& member) {
  std::vector<std::string> index;
  for (const ParamInfo& param : member.params) index.push_back(ParamText(param));
  auto joined = [&](std::vector<std::string> parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "") + parts[i];
    return text;
  };
  // The method test comes first and returns, so a member that also had property flags would print
  // as a method alone.
  if (member.IsMethod()) {
    out << "    " << Attributes(member, "") << " " << TypeText(member.type) << " " << member.name
        << "(" << joined(index) << ");\n";
    return;
  }
  // Within a property the setter comes before the getter.
  auto put = [&](const char* kind) {
    // Works on a copy of the index parameters, because the new value is appended after them and
    // must not show up in the lines that follow. A property Item(index) is put as Item(index,
    // value) but read as Item(index).
    std::vector<std::string> parts = index;
    parts.push_back(std::string("[in] ") + TypeText(member.type) +
                    (member.value_by_ref ? "* " : " ") + "value");
    out << "    " << Attributes(member, kind) << " void " << member.name << "(" << joined(parts)
        << ");\n";
  };
  if (member.Supports(InvokeKind::Let)) put("propput");
  if (member.Supports(InvokeKind::Set)) put("propputref");
  if (member.Supports(InvokeKind::Get)) {
    out << "    " << Attributes(member, "propget") << " " << TypeText(member.type) << " "
        << member.name << "(" << joined(index) << ");\n";
  }
}

}  // namespace

// Returns the first match, or null when there is none. The pointer leads into `members`, so it is
// good only while that vector stays unchanged.
const MemberInfo* InterfaceInfo::FindById(DispId id) const {
  for (const MemberInfo& member : members) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

// Same result and lifetime as FindById. If two names differed only in case, the earlier member
// would win.
const MemberInfo* InterfaceInfo::FindByName(std::string_view name) const {
  for (const MemberInfo& member : members) {
    if (SameName(member.name, name)) return &member;
  }
  return nullptr;
}

// Null means that the interface has no event with this number; the pointer leads into `events`.
const EventInfo* EventInterfaceInfo::FindByNumber(DispId number) const {
  for (const EventInfo& event : events) {
    if (event.number == number) return &event;
  }
  return nullptr;
}

std::string DescribeTypeLibrary(const TypeLibraryInfo& library) {
  std::ostringstream out;
  char lcid[16];
  // Formatted apart because the stream writes integers in decimal: the default locale must read
  // 0x409, not 1033.
  std::snprintf(lcid, sizeof lcid, "0x%X", library.lcid);
  // The text is interface definition language that widl compiles to the library itself.
  out << "import \"ocidl.idl\";\n\n[\n  " << Uuid(library.guid) << ",\n  version(" << library.major
      << "." << library.minor << "),\n  lcid(" << lcid << "),\n  helpstring(\"" << library.help
      << "\")\n]\nlibrary " << library.name << " {\n"
      << "  importlib(\"stdole2.tlb\");\n\n";

  for (const EnumInfo& info : library.enums) {
    out << "  typedef [" << Uuid(info.guid) << "]\n  enum " << info.name << " {\n";
    // Members are separated by commas with none after the last, hence the test on the index.
    for (size_t i = 0; i < info.values.size(); ++i) {
      const EnumValueInfo& value = info.values[i];
      // widl takes no attributes on enum members, so their help stays out of the text.
      out << "    " << value.name << " = " << value.value
          << (i + 1 < info.values.size() ? ",\n" : "\n");
    }
    out << "  } " << info.name << ";\n\n";
  }

  const InterfaceInfo& dispatch = library.dispatch;
  // A dispinterface is neither dual nor nonextensible to widl: callers reach its members through
  // IDispatch alone.
  out << "  [" << Uuid(dispatch.guid);
  if (dispatch.hidden) out << ", hidden";
  out << "]\n  dispinterface " << dispatch.name << " {\n  properties:\n  methods:\n";
  // Members keep the order of the table.
  for (const MemberInfo& member : dispatch.members) DescribeMember(out, member);
  out << "  };\n\n";

  const EventInterfaceInfo& events = library.events;
  out << "  [" << Uuid(events.guid) << (events.hidden ? ", hidden" : "") << "]\n  dispinterface "
      << events.name << " {\n  properties:\n  methods:\n";
  for (const EventInfo& event : events.events) {
    // Event ids go through Hex directly, unlike member ids, so an event numbered -600 prints as
    // 0xFFFFFDA8. Events have no result type and are written as void.
    out << "    [id(" << Hex(event.number) << ")] void " << event.name << "(";
    for (size_t i = 0; i < event.params.size(); ++i) {
      out << (i ? ", " : "") << ParamText(event.params[i]);
    }
    out << ");\n";
  }
  out << "  };\n\n";

  // The coclass refers to its interfaces through its own two strings, not through dispatch.name
  // and events.name. They have to agree with the names written above for the text to hold
  // together.
  const ClassInfo& cls = library.control_class;
  out << "  [" << Uuid(cls.guid) << (cls.control ? ", control" : "") << "]\n  coclass " << cls.name
      << " {\n    [default] dispinterface " << cls.default_interface
      << ";\n    [default, source] dispinterface " << cls.default_source << ";\n  };\n";
  out << "};\n";

  // Delays the heading until the first description that needs it, so a library without any gets no
  // empty block.
  bool any_private = false;
  for (const MemberInfo& member : dispatch.members) {
    // Those published were already written as help strings by Attributes.
    if (member.description.empty() || member.description_in_typelib) continue;
    if (!any_private) {
      out << "\n// Member descriptions kept with the control, not in the library";
      if (library.description_code_page != 0) {
        out << " (written in code page " << library.description_code_page << ")";
      }
      out << ":\n";
    }
    any_private = true;
    out << "//   " << member.name << ": \"" << member.description << "\"\n";
  }
  return out.str();
}

}  // namespace host
