// The type library of Songdeck and the member table of Tunelane: one table maps member ids to
// the typed members, and the published type information is built from it.

#include "controls/list/Tunelane.h"
#include "host/automation/member_builders.h"
#include "host/automation/member_table.h"

namespace songdeck {

namespace {

using host::ByRef;
using host::ByValue;
using host::Guid;
using host::Member;
using host::Type;
using host::Variant;
using host::VarType;
using Table = host::MemberTable<Tunelane>;
using Index = host::MemberArguments;

// These identifiers are how COM clients recognise the library, the class, its two interfaces and
// the enum. A program compiled against them stores the values, so changing one cuts existing
// clients off from this control.
constexpr Guid kLibraryGuid{
    0xabbd3a6b, 0x1485, 0x4d03, {0x99, 0x8a, 0xc2, 0xa7, 0x61, 0x7c, 0x8a, 0xcc}};
constexpr Guid kClassGuid{
    0x78990426, 0xa721, 0x46cc, {0x89, 0xc0, 0x05, 0xf8, 0xc1, 0x12, 0x8c, 0xc0}};
constexpr Guid kInterfaceGuid{
    0xb19eec1c, 0x1e77, 0x4468, {0xac, 0x48, 0x01, 0xcb, 0x52, 0x59, 0xdb, 0xec}};
constexpr Guid kEventsGuid{
    0xd4ec8a3a, 0xdbfb, 0x4249, {0xb7, 0x61, 0x07, 0x0c, 0xbb, 0x83, 0xdd, 0x23}};
constexpr Guid kBorderStyleGuid{
    0x1ac6597e, 0xce79, 0x4b3d, {0xba, 0x05, 0x03, 0x6c, 0x42, 0xb3, 0x8c, 0x0a}};

// Type references shared by the member entries below. A colour travels as a plain 32-bit integer
// and only carries the OLE_COLOR name for display, which is why its accessors cast to and from
// OleColor.
const host::TypeRef kLong = Type(VarType::I4);
const host::TypeRef kText = Type(VarType::BStr);
const host::TypeRef kColour = Type(VarType::I4, "OLE_COLOR");
const host::TypeRef kFontType = Type(VarType::Object, "StdFont");
const host::TypeRef kPictureType = Type(VarType::Object, "StdPicture");

// The descriptions of the members, as written for the control.
host::MemberInfo Described(host::MemberInfo info, const char* description, bool in_type_library) {
  // The text and the flag are stored separately: a member can have a description that is marked as
  // not belonging in the type library, as Font and BackColor do.
  info.description = description;
  info.description_in_typelib = in_type_library;
  return info;
}

// Builds the entry for one colour property from a getter and a setter. Tunelane overloads both
// under one name, so callers pass the same &Tunelane::Name twice and the parameter types pick the
// overload. The lambdas capture the member pointers by value because the entry outlives this call.
Table::Entry ColourProperty(const char* name, host::DispId id, const char* description,
                            OleColor (Tunelane::*get)() const, void (Tunelane::*let)(OleColor),
                            bool in_type_library) {
  return {
      .info = Described(Member(name, id, kColour), description, in_type_library),
      .get = [get](Tunelane& list, Index) { return Variant(static_cast<int32_t>((list.*get)())); },
      .let = [let](Tunelane& list, Index,
                   const Variant& v) { (list.*let)(static_cast<OleColor>(v.I4())); }};
}

// Turns an object argument into the concrete class a setter needs. An empty reference passes
// through as null, so the setter must accept null; an object of another class raises a type
// mismatch before the setter runs. The result shares ownership with the caller's reference.
template <class Object>
std::shared_ptr<Object> ObjectOf(const Variant& value) {
  const host::DispatchPtr& object = value.Object();
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<Object>(object);
  if (!typed) host::Raise(host::kErrTypeMismatch);
  return typed;
}

// Like ColourProperty, but for object values: the entry fills `set` instead of `let`, since a
// picture is assigned as a reference and not as a plain value. ObjectOf checks the class on the
// way in.
Table::Entry PictureProperty(const char* name, host::DispId id, const char* description,
                             host::PicturePtr (Tunelane::*get)() const,
                             void (Tunelane::*set)(host::PicturePtr)) {
  return {.info = Described(Member(name, id, kPictureType), description, true),
          .get = [get](Tunelane& list, Index) { return Variant(host::DispatchPtr((list.*get)())); },
          .set = [set](Tunelane& list, Index,
                       const Variant& v) { (list.*set)(ObjectOf<host::Picture>(v)); }};
}

// Marks a member as hidden from property browsers while it stays callable from code. ListIndex
// uses it, being run-time state and not a design setting.
host::MemberInfo NonBrowsable(host::MemberInfo info) {
  info.non_browsable = true;
  return info;
}

// The table is built on the first call and then shared by all lists, so its handlers hold no
// instance state and receive the list as a parameter. Handlers read `index` or `args` by position,
// so each argument list must keep the order its handler expects. An omitted Index for AddItem
// arrives as -1, which appends the item.
const Table& TunelaneTable() {
  static const Table table(
      host::InterfaceInfo{.name = "_Tunelane",
                          .guid = kInterfaceGuid,
                          .dual = true,
                          .hidden = true,
                          .non_extensible = true},
      {
          {.info = Member("ListCount", kMemberListCount, kLong),
           .get = [](Tunelane& list, Index) { return Variant(list.ListCount()); }},
          {.info = NonBrowsable(Member("ListIndex", kMemberListIndex, kLong)),
           .get = [](Tunelane& list, Index) { return Variant(list.ListIndex()); },
           .let = [](Tunelane& list, Index, const Variant& v) { list.ListIndex(v.I4()); }},
          {.info = Member("List", kMemberList, kText, true, {ByValue("Index", kLong)}),
           .let = [](Tunelane& list, Index index,
                     const Variant& v) { list.List(index[0].I4(), v.BStr()); },
           .get_text = [](Tunelane& list, Index index,
                          std::u16string& out) { list.ListInto(index[0].I4(), out); }},
          {.info = Member("Text", kMemberText, kText),
           .get = [](Tunelane& list, Index) { return Variant(list.Text()); }},
          {.info = Described(Member("Font", kMemberFont, kFontType),
                             "返回或设置在列表框中文本的字体。", false),
           .get = [](Tunelane& list, Index) { return Variant(host::DispatchPtr(list.Font())); },
           .set = [](Tunelane& list, Index,
                     const Variant& v) { list.Font(ObjectOf<host::Font>(v)); }},
          {.info = Member("Enabled", kMemberEnabled, Type(VarType::Bool)),
           .get = [](Tunelane& list, Index) { return Variant::Bool(list.Enabled()); },
           .let = [](Tunelane& list, Index, const Variant& v) { list.Enabled(v.BoolValue()); }},
          ColourProperty("BackColor", kMemberBackColor, "返回或设置对象的背景颜色。",
                         &Tunelane::BackColor, &Tunelane::BackColor, false),
          ColourProperty("ForeColor", kMemberForeColor, "返回或设置在对象里显示文本的前景颜色。",
                         &Tunelane::ForeColor, &Tunelane::ForeColor, true),
          ColourProperty("SelectForeColor", kMemberSelectForeColor,
                         "返回或设置在列表框里被选中项目的前景颜色。", &Tunelane::SelectForeColor,
                         &Tunelane::SelectForeColor, true),
          PictureProperty("BackPicture", kMemberBackPicture, "返回或设置在列表框里显示的图片。",
                          &Tunelane::BackPicture, &Tunelane::BackPicture),
          PictureProperty("SelectPicture", kMemberSelectPicture,
                          "返回或设置在列表框里被选中项目的图片。", &Tunelane::SelectPicture,
                          &Tunelane::SelectPicture),
          {.info = Described(Member("BorderStyle", kMemberBorderStyle,
                                    Type(VarType::I4, "BorderStyleConst"), false),
                             "返回或设置列表框的边框样式。", true),
           .get = [](Tunelane& list,
                     Index) { return Variant(static_cast<int32_t>(list.BorderStyle())); },
           .let =
               [](Tunelane& list, Index, const Variant& v) {
                 list.BorderStyle(static_cast<BorderStyleConst>(v.I4()));
               }},
          {.info = Described(Member("VisibleItemCount", kMemberVisibleItemCount, kLong, false),
                             "返回或设置列表框的可见项目数。", true),
           .get = [](Tunelane& list, Index) { return Variant(list.VisibleItemCount()); },
           .let = [](Tunelane& list, Index, const Variant& v) { list.VisibleItemCount(v.I4()); }},
          {.info = Member(
               "AddItem", kMemberAddItem, Type(VarType::Empty), false,
               {ByValue("Item", kText), host::OptionalByRef("Index", kLong, Variant(int32_t{-1}))}),
           .call =
               [](Tunelane& list, Index args) {
                 // Index arrives by reference but is never written.
                 list.AddItem(args[0].BStr(), args[1].I4());
                 // An empty Variant matches the Empty return type declared for the method.
                 return Variant();
               }},
          {.info = Member("RemoveItem", kMemberRemoveItem, Type(VarType::Empty), false,
                          {ByValue("Index", kLong)}),
           .call =
               [](Tunelane& list, Index args) {
                 // Removing a row can fire Click before this returns. With three items and row 2
                 // selected, removing row 2 leaves a count of 2, so RemoveItem moves the selection
                 // to row 1 through the ListIndex setter, which raises the event.
                 list.RemoveItem(args[0].I4());
                 return Variant();
               }},
          {.info = Member("Clear", kMemberClear, Type(VarType::Empty), false),
           .call =
               [](Tunelane& list, Index) {
                 // Clear resets the selection field directly, so it raises no Click of its own,
                 // unlike removing the last selected item through RemoveItem.
                 list.Clear();
                 return Variant();
               }},
      });
  return table;
}

// Describes the events a host can handle. The ids are the same TunelaneEvent values that Fire and
// the key handlers raise, so a new event needs an entry here as well. Key arguments are 16-bit and
// by reference, which lets a handler change them; KeyDown looks at its key code only after raising
// the event.
host::EventInterfaceInfo BuildEvents() {
  auto key = [](const char* name) { return ByRef(name, Type(VarType::I2)); };
  return {.name = "__Tunelane",
          .guid = kEventsGuid,
          .hidden = true,
          .events = {
              host::Event("Click", TunelaneEvent::Click),
              host::Event("DblClick", TunelaneEvent::DblClick),
              host::Event("KeyDown", TunelaneEvent::KeyDown, {key("KeyCode"), key("Shift")}),
              host::Event("KeyUp", TunelaneEvent::KeyUp, {key("KeyCode"), key("Shift")}),
              host::Event("KeyPress", TunelaneEvent::KeyPress, {key("KeyAscii")}),
              host::Event("Scroll", TunelaneEvent::Scroll),
          }};
}

// Assembles the whole type library description from the member table and the event list.
host::TypeLibraryInfo BuildLibrary() {
  host::TypeLibraryInfo library;
  library.name = "Songdeck";
  library.help = "Songdeck";
  library.guid = kLibraryGuid;
  library.major = 1;
  library.minor = 0;
  library.lcid = 0x409;
  // Code page 936 is Simplified Chinese, the language of the member descriptions; a code page
  // without those characters would lose them.
  library.description_code_page = 936;
  // The default names are plain strings and must match the interface name in TunelaneTable, the
  // name in BuildEvents and an event listed there. Renaming one side alone breaks the link.
  library.control_class = {.name = "Tunelane",
                           .guid = kClassGuid,
                           .prog_id = "Songdeck.Tunelane",
                           .control = true,
                           .default_interface = "_Tunelane",
                           .default_source = "__Tunelane",
                           .default_event = "Click"};
  // Taken from the table that Invoke dispatches through, so published ids and handled ids cannot
  // drift apart.
  library.dispatch = TunelaneTable().Interface();
  library.events = BuildEvents();
  // The enum's name must equal the type name given to the BorderStyle member, which refers to it
  // by that string.
  library.enums = {
      {"BorderStyleConst",
       kBorderStyleGuid,
       {{"bsNone", bsNone, "bsNone"}, {"bsFixedSingle", bsFixedSingle, "bsFixedSingle"}}}};
  return library;
}

}  // namespace

// Built on first use and kept until the program ends, so references into it stay valid. Waiting
// for the first call also keeps the build from depending on the order in which other files'
// globals are initialised.
const host::TypeLibraryInfo& TunelaneTypeLibrary() {
  static const host::TypeLibraryInfo library = BuildLibrary();
  return library;
}

const host::InterfaceInfo& Tunelane::Interface() const {
  return TunelaneTable().Interface();
}

// Returns a reference into the shared library description, so the first call may build all of it,
// member table included.
const host::EventInterfaceInfo& Tunelane::Events() const {
  return TunelaneTypeLibrary().events;
}

// The id selects the entry and `kind` selects which of its handlers applies: read, assign, assign
// an object or call.
host::Variant Tunelane::Invoke(host::DispId id, host::InvokeKind kind,
                               std::span<host::Variant> args) {
  return TunelaneTable().Invoke(*this, id, kind, args);
}

// Same dispatch as Invoke, but the outcome goes into a Variant the caller owns. The List entry
// suits this: its reader fills a given string through ListInto instead of returning a new one.
void Tunelane::InvokeInto(host::DispId id, host::InvokeKind kind, std::span<host::Variant> args,
                          host::Variant& result) {
  TunelaneTable().InvokeInto(*this, id, kind, args, result);
}

}  // namespace songdeck
