// The type library of Slidewell and the member table of Glidestrip: one table maps member ids to
// the typed members, and the published type information is built from it.

#include "controls/scrollbar/Glidestrip.h"
#include "host/automation/member_builders.h"
#include "host/automation/member_table.h"

namespace slidewell {
namespace {

using host::Guid;
using host::Member;
using host::Type;
using host::Variant;
using host::VarType;
using Table = host::MemberTable<Glidestrip>;

// COM clients and registrations find the library, the class and its two interfaces by these
// values, so changing one cuts off whatever was built against it.
constexpr Guid kLibraryGuid{
    0x6bda0340, 0xc76f, 0x4d34, {0x93, 0xbd, 0x39, 0x8d, 0x74, 0xc2, 0x9a, 0xce}};
constexpr Guid kClassGuid{
    0x6e67dd64, 0xa7d9, 0x4793, {0xa6, 0xd6, 0x13, 0xc5, 0xd2, 0xf8, 0x48, 0xa1}};
constexpr Guid kInterfaceGuid{
    0xbf532412, 0xcd75, 0x41ba, {0xb4, 0xdd, 0x1c, 0x95, 0xfc, 0xfe, 0xbc, 0x6c}};
constexpr Guid kEventsGuid{
    0xb4511f9a, 0xe193, 0x4a02, {0x8d, 0xcf, 0x9a, 0x2c, 0xfd, 0xf8, 0xed, 0xf4}};

// A Long property read and written through the typed getter and setter.
Table::Entry LongProperty(const char* name, host::DispId id, int32_t (Glidestrip::*get)() const,
                          void (Glidestrip::*let)(int32_t)) {
  // The parameter types choose between overloads: &Glidestrip::Min passed twice gives the const
  // getter first and the setter second. Both pointers are captured by value, so the lambdas stay
  // valid after this function returns.
  return {.info = Member(name, id, Type(VarType::I4)),
          .get = [get](Glidestrip& bar, auto) { return Variant((bar.*get)()); },
          .let = [let](Glidestrip& bar, auto, const Variant& value) { (bar.*let)(value.I4()); }};
}

// Built on the first call and kept for the rest of the program, which lets Interface return a
// reference into it. A new property needs an entry here as well as its member id, since Invoke
// looks nowhere else.
const Table& GlidestripTable() {
  static const Table table(
      host::InterfaceInfo{.name = "_Glidestrip",
                          .guid = kInterfaceGuid,
                          .dual = true,
                          .hidden = true,
                          .non_extensible = true},
      {
          LongProperty("Min", kMemberMin, &Glidestrip::Min, &Glidestrip::Min),
          LongProperty("Max", kMemberMax, &Glidestrip::Max, &Glidestrip::Max),
          LongProperty("LargeChange", kMemberLargeChange, &Glidestrip::LargeChange,
                       &Glidestrip::LargeChange),
          LongProperty("SmallChange", kMemberSmallChange, &Glidestrip::SmallChange,
                       &Glidestrip::SmallChange),
          LongProperty("Value", kMemberValue, &Glidestrip::Value, &Glidestrip::Value),
          {.info = Member("Enabled", kMemberEnabled, Type(VarType::Bool)),
           .get = [](Glidestrip& bar, auto) { return Variant::Bool(bar.Enabled()); },
           .let = [](Glidestrip& bar, auto,
                     const Variant& value) { bar.Enabled(value.BoolValue()); }},
      });
  return table;
}

host::EventInterfaceInfo BuildEvents() {
  // The 16-bit by-reference type matches the int16_t& parameters of the key handlers. It lets a
  // host change a key before the bar acts on it: HandleNavigationKey receives the code as KeyDown
  // left it.
  auto key = [](const char* name) { return host::ByRef(name, Type(VarType::I2)); };
  return {.name = "__Glidestrip",
          .guid = kEventsGuid,
          .hidden = true,
          .events = {
              host::Event("KeyDown", GlidestripEvent::KeyDown, {key("KeyCode"), key("Shift")}),
              host::Event("KeyUp", GlidestripEvent::KeyUp, {key("KeyCode"), key("Shift")}),
              host::Event("KeyPress", GlidestripEvent::KeyPress, {key("KeyAscii")}),
              host::Event("Change", GlidestripEvent::Change),
              host::Event("Scroll", GlidestripEvent::Scroll),
          }};
}

host::TypeLibraryInfo BuildLibrary() {
  host::TypeLibraryInfo library;
  library.name = "Slidewell";
  library.help = "Slidewell";
  library.guid = kLibraryGuid;
  library.major = 1;
  library.minor = 0;
  library.lcid = 0x409;
  // The names given as defaults must match those declared elsewhere in this file: the interface
  // name in GlidestripTable, the event interface name in BuildEvents, and an event listed there.
  library.control_class = {.name = "Glidestrip",
                           .guid = kClassGuid,
                           .prog_id = "Slidewell.Glidestrip",
                           .control = true,
                           .default_interface = "_Glidestrip",
                           .default_source = "__Glidestrip",
                           .default_event = "Change"};
  // Taken from the table that also serves Invoke, so the published ids and the ones answered at
  // run time cannot drift apart.
  library.dispatch = GlidestripTable().Interface();
  library.events = BuildEvents();
  return library;
}

}  // namespace

// BuildLibrary runs once, on the first call. It needs the member table, which is completed on
// demand inside that call, so start-up order between source files plays no part.
const host::TypeLibraryInfo& GlidestripTypeLibrary() {
  static const host::TypeLibraryInfo library = BuildLibrary();
  return library;
}

const host::InterfaceInfo& Glidestrip::Interface() const {
  return GlidestripTable().Interface();
}

// Refers into the static library; a reference to a fresh BuildEvents result would dangle once this
// returned.
const host::EventInterfaceInfo& Glidestrip::Events() const {
  return GlidestripTypeLibrary().events;
}

// A call by id ends in the same typed members C++ code uses. Setting kMemberValue therefore goes
// through Glidestrip::Value, with its clamping, thumb move and Change event.
host::Variant Glidestrip::Invoke(host::DispId id, host::InvokeKind kind,
                                 std::span<host::Variant> args) {
  return GlidestripTable().Invoke(*this, id, kind, args);
}

}  // namespace slidewell
