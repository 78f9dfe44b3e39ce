// The type libraries the registered controls carry: each loads from its library's file and from
// its registration, the list's interface there says what the running control answers, and a
// control object gives its type information (IDispatch, IProvideClassInfo2).

#include <windows.h>
// After windows.h:
#include <oaidl.h>
#include <ocidl.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Reads the default value of a key, as the null value name asks. A missing key, or a text longer
// than the buffer, gives an empty string, which callers can't tell from an empty value.
std::wstring RegistryText(const std::wstring& key) {
  wchar_t text[1024] = {};
  // In bytes, not characters: 2048 for the 1024 wide characters, terminator included.
  DWORD size = sizeof text;
  if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS) {
    return {};
  }
  return text;
}

// Follows the programmatic id to its class: the default value under its CLSID key is the id in
// braces, so the result has the form CLSID\{...}.
std::wstring ClassKey(const wchar_t* prog_id) {
  return L"CLSID\\" + RegistryText(std::wstring(prog_id) + L"\\CLSID");
}

// One member of a dispinterface: its id and the ways it is invoked (INVOKEKIND flags).
struct Member {
  MEMBERID id = 0;
  // A property that can be read and assigned has both flags set: get is 2 and put is 4, so
  // ListIndex ends up with 6.
  int kinds = 0;
};

// Keeps COM initialized around each test; ListObject builds on it and adds a running control.
class TypeLibraries : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::CoInitialize(nullptr), S_OK); }
  void TearDown() override { ::CoUninitialize(); }
};

TEST_F(TypeLibraries, EachLoadsFromItsLibraryAndFromItsRegistration) {
  for (const wchar_t* prog_id : {L"Songdeck.Tunelane", L"Slidewell.Glidestrip"}) {
    const std::wstring key = ClassKey(prog_id);
    const std::wstring file = RegistryText(key + L"\\InprocServer32");
    ASSERT_FALSE(file.empty()) << prog_id;
    ITypeLib* library = nullptr;
    // REGKIND_NONE loads the file without registering it. A load that registered the library would
    // make the LoadRegTypeLib check below succeed by itself.
    ASSERT_EQ(::LoadTypeLibEx(file.c_str(), REGKIND_NONE, &library), S_OK) << file;
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    // Copied out because ReleaseTLibAttr frees the structure, and the id is needed for the
    // registry checks further down.
    const GUID library_id = attributes->guid;
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    library->ReleaseTLibAttr(attributes);

    CLSID clsid{};
    ASSERT_EQ(::CLSIDFromProgID(prog_id, &clsid), S_OK);
    ITypeInfo* coclass = nullptr;
    // The CLSID comes from the registry and the description from the file, so this shows that the
    // two speak of the same class.
    EXPECT_EQ(library->GetTypeInfoOfGuid(clsid, &coclass), S_OK) << prog_id;
    if (coclass != nullptr) coclass->Release();
    library->Release();

    // The class names its library, which is registered at its version.
    wchar_t id_text[64] = {};
    ::StringFromGUID2(library_id, id_text, 64);
    // Compared as text: StringFromGUID2 writes the braced form with capital digits, and the
    // registry has to hold exactly that.
    EXPECT_EQ(RegistryText(key + L"\\TypeLib"), id_text);
    EXPECT_EQ(RegistryText(key + L"\\Version"), L"1.0");
    ITypeLib* registered = nullptr;
    EXPECT_EQ(::LoadRegTypeLib(library_id, 1, 0, LOCALE_NEUTRAL, &registered), S_OK) << prog_id;
    if (registered != nullptr) registered->Release();
  }
}

class ListObject : public TypeLibraries {
 protected:
  void SetUp() override {
    // COM has to be initialized before the object is created; TearDown goes the other way and
    // releases the object first.
    TypeLibraries::SetUp();
    CLSID clsid{};
    ASSERT_EQ(::CLSIDFromProgID(L"Songdeck.Tunelane", &clsid), S_OK);
    ASSERT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                 reinterpret_cast<void**>(&list_)),
              S_OK);
  }
  void TearDown() override {
    if (list_ != nullptr) list_->Release();
    TypeLibraries::TearDown();
  }

  // The members the interface declares, by name.
  static std::map<std::wstring, Member> MembersOf(ITypeInfo* info) {
    std::map<std::wstring, Member> members;
    TYPEATTR* attributes = nullptr;
    if (info->GetTypeAttr(&attributes) != S_OK) return members;
    // Taken before ReleaseTypeAttr, after which attributes must not be read.
    const WORD count = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);
    for (UINT i = 0; i < count; ++i) {
      FUNCDESC* function = nullptr;
      // A function that can't be read is left out of the map, so a test notices it only if it asks
      // for that name.
      if (info->GetFuncDesc(i, &function) != S_OK) continue;
      BSTR name = nullptr;
      if (info->GetDocumentation(function->memid, &name, nullptr, nullptr, nullptr) == S_OK) {
        // Reading and assigning a property are separate functions with the same name and id, so
        // their kinds are gathered in one entry instead of the later one replacing the earlier.
        Member& member = members[name];
        member.id = function->memid;
        member.kinds |= function->invkind;
      }
      ::SysFreeString(name);
      info->ReleaseFuncDesc(function);
    }
    return members;
  }

  IDispatch* list_ = nullptr;
};

TEST_F(ListObject, GivesItsInterfaceTypeInfoWhichTheControlAnswers) {
  UINT count = 0;
  ASSERT_EQ(list_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(list_->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->typekind, TKIND_DISPATCH);
  info->ReleaseTypeAttr(attributes);

  const std::map<std::wstring, Member> members = MembersOf(info);
  ASSERT_TRUE(members.count(L"AddItem"));
  ASSERT_TRUE(members.count(L"ListCount"));
  ASSERT_TRUE(members.count(L"ListIndex"));
  EXPECT_EQ(members.at(L"AddItem").kinds, INVOKE_FUNC);
  // The ids are fixed numbers because clients that bind early store them and call Invoke without
  // looking the name up again.
  EXPECT_EQ(members.at(L"AddItem").id, 0x6003000B);
  EXPECT_EQ(members.at(L"ListCount").kinds, INVOKE_PROPERTYGET);
  EXPECT_EQ(members.at(L"ListCount").id, 0x6803000A);
  EXPECT_EQ(members.at(L"ListIndex").kinds, INVOKE_PROPERTYGET | INVOKE_PROPERTYPUT);
  // Font is assigned as an object reference, hence PROPERTYPUTREF where ListIndex has PROPERTYPUT.
  EXPECT_EQ(members.at(L"Font").kinds, INVOKE_PROPERTYGET | INVOKE_PROPERTYPUTREF);
  EXPECT_EQ(members.at(L"Font").id, -512);  // the standard font property

  // Every declared member is the one the running control binds its name to.
  for (const auto& [name, member] : members) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
    // The type information also lists the methods of IUnknown and IDispatch, which are called
    // directly and not by name through Invoke. The prefix test covers both GetTypeInfo and
    // GetTypeInfoCount.
    if (name == L"QueryInterface" || name == L"AddRef" || name == L"Release" ||
        name.rfind(L"GetTypeInfo", 0) == 0 || name == L"GetIDsOfNames" || name == L"Invoke") {
      continue;
    }
    EXPECT_EQ(list_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, member.id);
  }

  // AddItem's Index is optional and taken by reference.
  MEMBERID add = 0;
  LPOLESTR add_name[] = {const_cast<LPOLESTR>(L"AddItem")};
  // Asks the type information itself, not the control, so its own name lookup is checked as well.
  ASSERT_EQ(info->GetIDsOfNames(add_name, 1, &add), S_OK);
  EXPECT_EQ(add, 0x6003000B);
  TYPEATTR* counts = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&counts), S_OK);
  const WORD functions = counts->cFuncs;
  info->ReleaseTypeAttr(counts);
  bool found = false;
  for (UINT i = 0; i < functions; ++i) {
    FUNCDESC* function = nullptr;
    ASSERT_EQ(info->GetFuncDesc(i, &function), S_OK);
    if (function->memid == add) {
      found = true;
      // Has to stop the test on any other count, since the lines below read parameters 0 and 1.
      ASSERT_EQ(function->cParams, 2);
      EXPECT_EQ(function->lprgelemdescParam[0].tdesc.vt, VT_BSTR);
      // VT_PTR is how a by-reference parameter is described; the type it points to is held one
      // level further down.
      EXPECT_EQ(function->lprgelemdescParam[1].tdesc.vt, VT_PTR);
      EXPECT_NE(function->lprgelemdescParam[1].paramdesc.wParamFlags & PARAMFLAG_FOPT, 0);
    }
    info->ReleaseFuncDesc(function);
  }
  // Without this, a loop that met no function with AddItem's id would pass with none of its
  // parameters checked.
  EXPECT_TRUE(found);
  info->Release();
}

TEST_F(ListObject, GivesItsClassAndEventInterface) {
  IProvideClassInfo2* class_info = nullptr;
  ASSERT_EQ(list_->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&class_info)),
            S_OK);
  GUID events{};
  // The id a container asks for to learn which interface its event sink has to implement.
  ASSERT_EQ(class_info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
  wchar_t events_text[64] = {};
  ::StringFromGUID2(events, events_text, 64);
  EXPECT_STREQ(events_text, L"{D4EC8A3A-DBFB-4249-B761-070CBB83DD23}");

  ITypeInfo* coclass = nullptr;
  ASSERT_EQ(class_info->GetClassInfo(&coclass), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(coclass->GetTypeAttr(&attributes), S_OK);
  // GetClassInfo describes the whole class, whereas the control's GetTypeInfo describes its one
  // dispatch interface.
  EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
  CLSID clsid{};
  ASSERT_EQ(::CLSIDFromProgID(L"Songdeck.Tunelane", &clsid), S_OK);
  EXPECT_TRUE(IsEqualGUID(attributes->guid, clsid));
  coclass->ReleaseTypeAttr(attributes);
  coclass->Release();

  // The tear-off is the same object as the control.
  IUnknown* from_info = nullptr;
  IUnknown* from_list = nullptr;
  ASSERT_EQ(class_info->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&from_info)), S_OK);
  ASSERT_EQ(list_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&from_list)), S_OK);
  // COM's test of identity: interface pointers may differ within one object, but asking any of
  // them for IUnknown must give the same address.
  EXPECT_EQ(from_info, from_list);
  from_info->Release();
  from_list->Release();
  class_info->Release();
}

}  // namespace
