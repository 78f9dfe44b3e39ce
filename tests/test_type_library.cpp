// What the two libraries publish: their type libraries, entry points and toolbox bitmaps, and
// how their dispatch interfaces answer bad calls.

#include <gtest/gtest.h>

#include <algorithm>

#ifdef _WIN32
#include <windows.h>

#include "host/platform/utf8_path.h"
#endif

#include "controls/list/Tunelane.h"
#include "controls/scrollbar/Glidestrip.h"
#include "host/container/runtime.h"
#include "host/server/class_factory.h"
#include "tests/support/form_fixture.h"

namespace {

using host::InvokeKind;
using host::Variant;

// Checks what the two control libraries publish and how calls through their dispatch interfaces
// behave. The first tests compare the type library data, and its printed form, with expected
// tables. The entry point tests load the built libraries through LoadedLibrary and call their
// exported functions. The last tests place a list on a form and send it bad calls and arguments
// needing conversion. Expected ids, names and order are written out as literals, so a change to
// the published interface shows up here.
struct ExpectedMember {
  const char* name;
  host::DispId id;
  uint8_t kinds;
  bool value_by_ref;
  bool non_browsable;
  bool help_in_library;
};

// Bit flags, combined with | in the table below: a readable and assignable property is 2 | 4 = 6,
// and one assigned by Set is 2 | 8 = 10.
constexpr uint8_t kGet = 2, kLet = 4, kSet = 8, kMethod = 1;

TEST(TypeLibrary, ListMembersInInterfaceOrder) {
  const host::TypeLibraryInfo& library = songdeck::TunelaneTypeLibrary();
  // The order of the rows is part of the check. The three flags are value by reference, hidden
  // from browsing, and help text published in the library.
  const ExpectedMember expected[] = {
      {"ListCount", 0x6803000A, kGet, true, false, false},
      {"ListIndex", 0x68030009, kGet | kLet, true, true, false},
      {"List", 0x68030008, kGet | kLet, true, false, false},
      {"Text", 0x68030007, kGet, true, false, false},
      {"Font", -512, kGet | kSet, true, false, false},
      {"Enabled", -514, kGet | kLet, true, false, false},
      {"BackColor", 0x68030006, kGet | kLet, true, false, false},
      {"ForeColor", 0x68030005, kGet | kLet, true, false, true},
      {"SelectForeColor", 0x68030004, kGet | kLet, true, false, true},
      {"BackPicture", 0x68030003, kGet | kSet, true, false, true},
      {"SelectPicture", 0x68030002, kGet | kSet, true, false, true},
      {"BorderStyle", 0x68030001, kGet | kLet, false, false, true},
      {"VisibleItemCount", 0x68030000, kGet | kLet, false, false, true},
      {"AddItem", 0x6003000B, kMethod, false, false, false},
      {"RemoveItem", 0x6003000C, kMethod, false, false, false},
      {"Clear", 0x6003000D, kMethod, false, false, false},
  };
  const auto& members = library.dispatch.members;
  // Must stop the test on a mismatch, since the loop indexes both lists with one counter.
  ASSERT_EQ(members.size(), std::size(expected));
  for (size_t i = 0; i < members.size(); ++i) {
    const auto& m = members[i];
    EXPECT_EQ(m.name, expected[i].name);
    EXPECT_EQ(m.id, expected[i].id) << m.name;
    EXPECT_EQ(m.kinds, expected[i].kinds) << m.name;
    // Methods have no property value, so the by-reference flag in their rows is not compared.
    if (!m.IsMethod()) {
      EXPECT_EQ(m.value_by_ref, expected[i].value_by_ref) << m.name;
    }
    EXPECT_EQ(m.non_browsable, expected[i].non_browsable) << m.name;
    // Help counts as published only if the member is marked for it and its text is not empty; a
    // description alone is not enough.
    EXPECT_EQ(m.description_in_typelib && !m.description.empty(), expected[i].help_in_library)
        << m.name;
  }
  // Font and BackColor carry descriptions that stay out of the library.
  EXPECT_FALSE(library.dispatch.FindByName("Font")->description.empty());
  EXPECT_FALSE(library.dispatch.FindByName("BackColor")->description.empty());

  const auto& add = *library.dispatch.FindByName("AddItem");
  ASSERT_EQ(add.params.size(), 2u);
  EXPECT_FALSE(add.params[0].by_ref);
  // The position is passed by reference and is still optional; when left out it becomes -1, which
  // AddItem takes as "append".
  EXPECT_TRUE(add.params[1].by_ref);
  EXPECT_TRUE(add.params[1].optional);
  EXPECT_EQ(add.params[1].default_value, Variant(int32_t{-1}));
}

TEST(TypeLibrary, IdentityEnumAndEvents) {
  const host::TypeLibraryInfo& list = songdeck::TunelaneTypeLibrary();
  EXPECT_EQ(list.name, "Songdeck");
  EXPECT_EQ(list.help, "Songdeck");
  EXPECT_EQ(list.lcid, 0x409u);
  EXPECT_EQ(list.major, 1);
  EXPECT_EQ(list.minor, 0);
  EXPECT_TRUE(list.control_class.control);
  EXPECT_EQ(list.control_class.default_interface, "_Tunelane");
  EXPECT_EQ(list.control_class.default_source, "__Tunelane");
  EXPECT_TRUE(list.dispatch.dual && list.dispatch.hidden && list.dispatch.non_extensible);
  // Stops here on a mismatch, because the next lines read the first enum.
  ASSERT_EQ(list.enums.size(), 1u);
  EXPECT_EQ(list.enums[0].name, "BorderStyleConst");
  EXPECT_EQ(list.enums[0].values[1].name, "bsFixedSingle");
  EXPECT_EQ(list.enums[0].values[1].help, "bsFixedSingle");

  // Pairs the name with the parameter count, so one comparison covers order, names and arity.
  std::vector<std::pair<std::string, size_t>> events;
  for (const auto& e : list.events.events) events.emplace_back(e.name, e.params.size());
  EXPECT_EQ(events, (std::vector<std::pair<std::string, size_t>>{{"Click", 0},
                                                                 {"DblClick", 0},
                                                                 {"KeyDown", 2},
                                                                 {"KeyUp", 2},
                                                                 {"KeyPress", 1},
                                                                 {"Scroll", 0}}));
  for (const auto& e : list.events.events) {
    for (const auto& p : e.params) EXPECT_TRUE(p.by_ref) << e.name;
  }

  const host::TypeLibraryInfo& bar = slidewell::GlidestripTypeLibrary();
  EXPECT_EQ(bar.name, "Slidewell");
  EXPECT_EQ(bar.control_class.prog_id, "Slidewell.Glidestrip");
  std::vector<std::pair<std::string, host::DispId>> members;
  for (const auto& m : bar.dispatch.members) members.emplace_back(m.name, m.id);
  // The ids run downwards while the members run forwards, from 0x68030005 for Min to 0x68030000
  // for Enabled.
  EXPECT_EQ(members, (std::vector<std::pair<std::string, host::DispId>>{{"Min", 0x68030005},
                                                                        {"Max", 0x68030004},
                                                                        {"LargeChange", 0x68030003},
                                                                        {"SmallChange", 0x68030002},
                                                                        {"Value", 0x68030001},
                                                                        {"Enabled", 0x68030000}}));
  ASSERT_EQ(bar.events.events.size(), 5u);
  EXPECT_EQ(bar.events.events[3].name, "Change");
  // An event's number is not its index: Change sits at index 3 and has number 4.
  EXPECT_EQ(bar.events.events[3].number, 4);
}

TEST(TypeLibrary, PrintedTextShowsAttributesAndHelp) {
  std::string text = host::DescribeTypeLibrary(songdeck::TunelaneTypeLibrary());
  // The pieces are looked up independently, so their order in the output is not checked, but
  // spacing and punctuation inside a piece must match exactly.
  for (const char* piece : {
           "helpstring(\"Songdeck\")",
           "lcid(0x409)",
           "version(1.0)",
           "library Songdeck",
           "[id(0x68030009), propput, nonbrowsable] void ListIndex([in] long* value);",
           "[id(0x6003000B)] void AddItem([in] BSTR Item, [in, optional, defaultvalue(-1)] long* "
           "Index);",
           "helpstring(\"返回或设置列表框的可见项目数。\")",
           "coclass Tunelane",
           ", control]",
           "bsNone = 0",
           "[id(0x00000003)] void KeyDown([in] short* KeyCode, [in] short* Shift);",
       }) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  }
  // The Font description is kept with the control, not published as its help string.
  EXPECT_EQ(text.find("helpstring(\"返回或设置在列表框中文本的字体。\")"), std::string::npos);
}

// A control library loaded the way the runtime loads it.
class LoadedLibrary {
 public:
  // A load that fails with a RuntimeError leaves Loaded() false instead of throwing, so the test
  // can report the path. Other exceptions still pass through.
  explicit LoadedLibrary(const char* path) {
    try {
      library_ = host::SharedLibrary(path);
      loaded_ = true;
    } catch (const host::RuntimeError&) {
    }
  }
  // The caller names the function type and nothing verifies it against the export, so a wrong F
  // compiles and fails only when called. Treat the returned pointers as usable only while this
  // object lives.
  template <class F>
  F Entry(const char* name) const {
    return reinterpret_cast<F>(library_.Symbol(name));
  }
  bool Loaded() const { return loaded_; }

 private:
  host::SharedLibrary library_;
  bool loaded_ = false;
};

TEST(EntryPoints, ToolboxBitmapFactoryAndUnloadAnswer) {
  // Both paths are macros supplied by the build, and both libraries must pass the same checks.
  for (const char* path : {SONGDECK_LIBRARY, SLIDEWELL_LIBRARY}) {
    LoadedLibrary library(path);
    ASSERT_TRUE(library.Loaded()) << path;
    auto resource = library.Entry<host::DllGetResourceFn>("DllGetResource");
    ASSERT_NE(resource, nullptr);
    size_t size = 0;
    const uint8_t* bitmap = resource(30000, &size);
    ASSERT_NE(bitmap, nullptr) << path;
    // The header reads below go up to offset 28, so the size is checked before them.
    ASSERT_GT(size, 30u);
    EXPECT_EQ(bitmap[0], 'B');
    EXPECT_EQ(bitmap[1], 'M');
    // Bitmap headers store numbers low byte first: the bytes 16, 0, 0, 0 give 16.
    auto read32 = [&](size_t at) {
      return int32_t(bitmap[at] | bitmap[at + 1] << 8 | bitmap[at + 2] << 16 |
                     bitmap[at + 3] << 24);
    };
    EXPECT_EQ(read32(18), 16);  // width
    EXPECT_EQ(read32(22), 15);  // height
    EXPECT_EQ(bitmap[28], 4);   // bits per pixel: 16 colours
    // An id without a resource answers null rather than failing.
    EXPECT_EQ(resource(1, &size), nullptr);

    auto get_class = library.Entry<host::DllGetClassObjectFn>("DllGetClassObject");
    auto get_library = library.Entry<host::DllGetTypeLibraryFn>("DllGetTypeLibrary");
    auto can_unload = library.Entry<host::DllCanUnloadNowFn>("DllCanUnloadNow");
    ASSERT_TRUE(get_class && get_library && can_unload);
    // The class id comes from the library's own type library, so this also checks that the
    // published class can be created.
    host::Guid clsid = get_library()->control_class.guid;
    void* object = nullptr;
    EXPECT_EQ(get_class(&clsid, &host::kClassFactoryInterface, &object), host::kResultOk);
    EXPECT_NE(object, nullptr);
    // Serves first as an unknown class and then as an unknown interface, which must give two
    // different results.
    host::Guid other{};
    EXPECT_EQ(get_class(&other, &host::kClassFactoryInterface, &object),
              host::kResultClassNotAvailable);
    EXPECT_EQ(get_class(&clsid, &other, &object), host::kResultNoInterface);

    // The library may be unloaded only while none of its instances live.
    ASSERT_EQ(get_class(&clsid, &host::kClassFactoryInterface, &object), host::kResultOk);
    // Holding the class factory does not keep the library in use; only instances count.
    EXPECT_EQ(can_unload(), host::kResultOk);
    // Declared before the instance, so it is destroyed after it.
    host::Runtime runtime;
    auto instance = static_cast<host::ClassFactory*>(object)->CreateInstance(runtime);
    EXPECT_EQ(can_unload(), host::kResultFalse);
    // The instance must go before the library object leaves scope at the end of the loop body,
    // since its code lives in that library.
    instance.reset();
    EXPECT_EQ(can_unload(), host::kResultOk);
  }
}

#ifdef _WIN32
// On Windows the toolbox bitmap is also the library's bitmap resource 30000: the same picture, as
// a bitmap resource holds it, without the file header.
TEST(EntryPoints, ToolboxBitmapIsTheLibrarysBitmapResource) {
  for (const char* path : {SONGDECK_LIBRARY, SLIDEWELL_LIBRARY}) {
    LoadedLibrary library(path);
    ASSERT_TRUE(library.Loaded()) << path;
    size_t size = 0;
    const uint8_t* bitmap = library.Entry<host::DllGetResourceFn>("DllGetResource")(30000, &size);
    ASSERT_NE(bitmap, nullptr);
    // Looks up the module already loaded, by file name, without adding a reference, so the
    // LoadedLibrary above has to stay alive while the module is used.
    HMODULE module = ::GetModuleHandleW(host::PathFromUtf8(path).filename().wstring().c_str());
    ASSERT_NE(module, nullptr) << path;
    // Type 2 is the Win32 bitmap resource type, RT_BITMAP.
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(30000), MAKEINTRESOURCEW(2));
    ASSERT_NE(found, nullptr) << path;
    // The pointer leads into the loaded module's own data, so there is nothing to free.
    const auto* resource =
        static_cast<const uint8_t*>(::LockResource(::LoadResource(module, found)));
    constexpr size_t kFileHeader = 14;
    // Equal sizes are required before the comparison below, which reads as many resource bytes as
    // the bitmap has after its 14-byte file header.
    ASSERT_EQ(::SizeofResource(module, found), size - kFileHeader) << path;
    EXPECT_TRUE(std::equal(bitmap + kFileHeader, bitmap + size, resource)) << path;
  }
}
#endif

class DispatchErrors : public testing_support::FormFixture {};

TEST_F(DispatchErrors, BadCallsGiveTheRuntimeErrorAndChangeNothing) {
  host::ControlSite& site = form.Place("List1", "Songdeck.Tunelane", true);
  host::Dispatch& list = site.Object();
  // One known item lets the end of the test prove that no bad call added, removed or replaced
  // anything.
  list.Call(songdeck::kMemberAddItem, {Variant::Text("kept")});
  TakeLog();
  struct Case {
    const char* what;
    host::DispId id;
    InvokeKind kind;
    std::vector<Variant> args;
    int32_t number;
  };
  // Each row breaks one rule. For example, 1e10 exceeds the 32-bit limit of 2147483647, 70000 fits
  // 32 bits but not 16, and position 5 is past the single item. Assigning the read-only ListCount
  // reports wrong arguments, not an unknown member.
  std::vector<Case> cases = {
      {"unknown member", 0x7777, InvokeKind::Get, {}, host::kErrNoSuchMember},
      {"no arguments", songdeck::kMemberAddItem, InvokeKind::Method, {}, host::kErrWrongArguments},
      {"too many",
       songdeck::kMemberAddItem,
       InvokeKind::Method,
       {Variant::Text("a"), Variant(int32_t{0}), Variant(int32_t{0})},
       host::kErrWrongArguments},
      {"left out",
       songdeck::kMemberRemoveItem,
       InvokeKind::Method,
       {Variant::Missing()},
       host::kErrArgumentNotOptional},
      {"text for a number",
       songdeck::kMemberListIndex,
       InvokeKind::Let,
       {Variant::Text("abc")},
       host::kErrTypeMismatch},
      {"too large",
       songdeck::kMemberListIndex,
       InvokeKind::Let,
       {Variant(1e10)},
       host::kErrOverflow},
      {"read-only",
       songdeck::kMemberListCount,
       InvokeKind::Let,
       {Variant(int32_t{1})},
       host::kErrWrongArguments},
      {"a picture for the font",
       songdeck::kMemberFont,
       InvokeKind::Set,
       {Variant(
           host::DispatchPtr(std::make_shared<host::Picture>(1, 1, std::vector<uint32_t>{0})))},
       host::kErrTypeMismatch},
      {"a number for an object",
       songdeck::kMemberBackPicture,
       InvokeKind::Set,
       {Variant(int32_t{3})},
       host::kErrTypeMismatch},
      {"border style beyond 16 bits",
       songdeck::kMemberBorderStyle,
       InvokeKind::Let,
       {Variant(int32_t{70000})},
       host::kErrOverflow},
      {"invalid position",
       songdeck::kMemberList,
       InvokeKind::Get,
       {Variant(int32_t{5})},
       host::kErrInvalidPosition},
  };
  for (Case& c : cases) {
    // The boundary call returns the error as a result instead of throwing, so the fields can be
    // compared directly.
    host::InvokeResult result = host::InvokeAtBoundary(list, c.id, c.kind, c.args);
    EXPECT_TRUE(result.Failed()) << c.what;
    EXPECT_EQ(result.number, c.number) << c.what << ": " << result.description;
    // The error number fills the low 16 bits of the result code: a number of 13 would give
    // 0x800A000D. The cast is needed because the code is compared as a signed value.
    EXPECT_EQ(result.hresult, static_cast<int32_t>(0x800A0000u) | c.number) << c.what;
  }
  EXPECT_EQ(host::ToI4(list.Get(songdeck::kMemberListCount)), 1);
  EXPECT_EQ(host::ToUtf8(list.Get(songdeck::kMemberList, {Variant(int32_t{0})})), "kept");
  // The refused calls must not raise events either, the out-of-range ListIndex included.
  EXPECT_TRUE(TakeLog().empty());

  // Called directly rather than through the boundary, an unknown name throws. Known names match
  // regardless of case, as "additem" shows.
  EXPECT_THROW(list.IdOfName("NoSuchThing"), host::RuntimeError);
  EXPECT_EQ(list.IdOfName("additem"), songdeck::kMemberAddItem);
}

TEST_F(DispatchErrors, ArgumentsAreConvertedByTheRuntimeRules) {
  host::Dispatch& list = form.Place("List1", "Songdeck.Tunelane", true).Object();
  // A number as the item text, a text as the position, an omitted optional position.
  list.Call(songdeck::kMemberAddItem, {Variant(int32_t{42})});
  // The padded text " 0 " converts to position 0, so "first" goes ahead of "42", which moves to
  // position 1.
  list.Call(songdeck::kMemberAddItem, {Variant::Text("first"), Variant::Text(" 0 ")});
  // The missing position takes its default of -1, so this item is appended and becomes number 2.
  list.Call(songdeck::kMemberAddItem, {Variant(2.5), Variant::Missing()});
  EXPECT_EQ(host::ToUtf8(list.Get(songdeck::kMemberList, {Variant(int32_t{0})})), "first");
  EXPECT_EQ(host::ToUtf8(list.Get(songdeck::kMemberList, {Variant(int32_t{1})})), "42");
  EXPECT_EQ(host::ToUtf8(list.Get(songdeck::kMemberList, {Variant(int32_t{2})})), "2.5");
  // 1.5 rounds to 2, half to even.
  list.Let(songdeck::kMemberListIndex, Variant(1.5));
  // Three items exist, so 2 is a valid position and clamping plays no part in the result.
  EXPECT_EQ(host::ToI4(list.Get(songdeck::kMemberListIndex)), 2);
}

}  // namespace
