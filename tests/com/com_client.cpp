// A COM client of the registered list: created by programmatic id as any container creates it,
// driven through IDispatch the way script engines call it, and unloadable once released.

#include <windows.h>
// After windows.h:
#include <oaidl.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each test its own COM initialization and one new list object, held as an IDispatch
// pointer. SetUp turns the programmatic id into a CLSID and creates the object in process;
// TearDown lets it go before leaving COM. Call is the path the member calls take: it looks the
// name up through Id, packs the arguments and invokes, while ReadText, ReadCount and AddItem wrap
// it with the flags and result types they expect.
class ComClient : public ::testing::Test {
 protected:
  void SetUp() override {
    // S_OK exactly: S_FALSE would mean COM was already initialized on this thread, so a missing
    // CoUninitialize in an earlier test shows here.
    ASSERT_EQ(::CoInitialize(nullptr), S_OK);
    CLSID clsid{};
    ASSERT_EQ(::CLSIDFromProgID(L"Songdeck.Tunelane", &clsid), S_OK);
    const HRESULT created = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                               reinterpret_cast<void**>(&list_));
    ASSERT_EQ(created, S_OK) << ErrorText();
  }
  void TearDown() override {
    // Null when creation failed or when a test has released the object itself. The release has to
    // come before CoUninitialize, which unloads in-process libraries and would leave the pointer
    // dangling.
    if (list_ != nullptr) list_->Release();
    ::CoUninitialize();
  }

  // GetErrorInfo takes the error object off the thread, so a second call in a row finds none.
  // Streamed after an assertion, this runs only when that assertion fails.
  static std::wstring ErrorText() {
    IErrorInfo* info = nullptr;
    if (::GetErrorInfo(0, &info) != S_OK || info == nullptr) return L"(no error object)";
    BSTR text = nullptr;
    info->GetDescription(&text);
    // A null BSTR is a valid empty string, but std::wstring cannot be built from a null pointer.
    std::wstring result = text != nullptr ? text : L"";
    ::SysFreeString(text);
    info->Release();
    return result;
  }

  DISPID Id(const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    EXPECT_EQ(list_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << name;
    return id;
  }

  // Arguments in declaration order; COM takes them last to first.
  HRESULT Call(const wchar_t* name, WORD flags, std::vector<VARIANT> args, VARIANT* result,
               EXCEPINFO* exception = nullptr) {
    // For {item, index} this gives rgvarg[0] = index and rgvarg[1] = item. The copies are shallow:
    // any BSTR inside still belongs to the caller, who clears it after the call.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // A property put has to name its new value DISPID_PROPERTYPUT. Named arguments come first in
    // rgvarg, so the value must be the last element of args to land at index 0 after the reversal.
    if (flags & DISPATCH_PROPERTYPUT) {
      params.rgdispidNamedArgs = &put;
      params.cNamedArgs = 1;
    }
    // Invoke may fill in strings that its caller has to free. When a test passes its own
    // EXCEPINFO, they stay alive for it to check and free.
    EXCEPINFO ignored{};
    const HRESULT hr = list_->Invoke(Id(name), IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                     result, exception != nullptr ? exception : &ignored, nullptr);
    if (exception == nullptr) {
      ::SysFreeString(ignored.bstrSource);
      ::SysFreeString(ignored.bstrDescription);
    }
    return hr;
  }

  // The VARIANT owns the new string, so whoever calls this clears it once the call is done.
  static VARIANT Text(const wchar_t* text) {
    VARIANT value;
    ::VariantInit(&value);
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = ::SysAllocString(text);
    return value;
  }
  static VARIANT I2(short number) {
    VARIANT value;
    ::VariantInit(&value);
    V_VT(&value) = VT_I2;
    V_I2(&value) = number;
    return value;
  }

  // A property read as VBScript sends it: method or property get, flags 3.
  std::wstring ReadText(const wchar_t* name, std::vector<VARIANT> index = {}) {
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(Call(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, index, &result), S_OK);
    EXPECT_EQ(V_VT(&result), VT_BSTR);
    // The type is checked before the union is read: the bytes of a number taken as a BSTR would be
    // followed as a pointer.
    std::wstring text = V_VT(&result) == VT_BSTR ? V_BSTR(&result) : L"";
    ::VariantClear(&result);
    return text;
  }
  long ReadCount() {
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(Call(L"ListCount", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    // A VT_I4 holds its number in place, so the result needs no VariantClear.
    EXPECT_EQ(V_VT(&result), VT_I4);
    return V_I4(&result);
  }
  void AddItem(const wchar_t* text) {
    VARIANT item = Text(text);
    ASSERT_EQ(Call(L"AddItem", DISPATCH_METHOD, {item}, nullptr), S_OK) << ErrorText();
    ::VariantClear(&item);
  }

  IDispatch* list_ = nullptr;
};

TEST_F(ComClient, MethodsAndPropertiesByNameAnyCase) {
  AddItem(L"one");
  EXPECT_EQ(ReadCount(), 1);
  EXPECT_EQ(ReadText(L"list", {I2(0)}), L"one");
  EXPECT_EQ(Id(L"LISTCOUNT"), Id(L"ListCount"));
  // Starts at 0, not DISPID_UNKNOWN, so the last check proves that the failed lookup wrote the
  // value itself.
  DISPID id = 0;
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"NoSuchMember")};
  EXPECT_EQ(list_->GetIDsOfNames(IID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id),
            DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(ComClient, ByReferenceArgumentsAreDereferenced) {
  AddItem(L"one");
  // AddItem "two", index: both variables by reference, as VBScript passes them.
  VARIANT text = Text(L"two");
  VARIANT index = I2(0);
  VARIANT text_ref;
  ::VariantInit(&text_ref);
  // The wrapper holds only the address of text, so text must outlive the call, and the wrapper
  // itself has nothing to clear.
  V_VT(&text_ref) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&text_ref) = &text;
  VARIANT index_ref;
  ::VariantInit(&index_ref);
  V_VT(&index_ref) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&index_ref) = &index;
  ASSERT_EQ(Call(L"AddItem", DISPATCH_METHOD, {text_ref, index_ref}, nullptr), S_OK) << ErrorText();
  EXPECT_EQ(ReadCount(), 2);
  // Index 0 puts "two" ahead of "one". Had the index been lost or misread, the new entry could
  // have ended up behind it.
  EXPECT_EQ(ReadText(L"List", {I2(0)}), L"two");
  EXPECT_EQ(ReadText(L"List", {I2(1)}), L"one");
  // The variables are the caller's still, unchanged.
  EXPECT_EQ(V_VT(&text), VT_BSTR);
  EXPECT_EQ(std::wstring(V_BSTR(&text)), L"two");
  EXPECT_EQ(V_VT(&index), VT_I2);
  ::VariantClear(&text);
}

TEST_F(ComClient, LeftOutOptionalArgumentAndPropertyPut) {
  AddItem(L"one");
  VARIANT item = Text(L"last");
  VARIANT missing;
  ::VariantInit(&missing);
  // Automation's form for an argument left out: it keeps its place in the list but carries
  // DISP_E_PARAMNOTFOUND instead of a value. The item then goes to the end, to index 1.
  V_VT(&missing) = VT_ERROR;
  V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;
  ASSERT_EQ(Call(L"AddItem", DISPATCH_METHOD, {item, missing}, nullptr), S_OK) << ErrorText();
  ::VariantClear(&item);
  EXPECT_EQ(ReadText(L"List", {I2(1)}), L"last");
  // ListIndex = 1, the new value as the named argument DISPID_PROPERTYPUT.
  VARIANT value = I2(1);
  ASSERT_EQ(Call(L"ListIndex", DISPATCH_PROPERTYPUT, {value}, nullptr), S_OK) << ErrorText();
  EXPECT_EQ(ReadText(L"Text"), L"last");
}

TEST_F(ComClient, RuntimeErrorComesBackAsExceptionWithItsNumberAndText) {
  EXCEPINFO exception{};
  VARIANT result;
  ::VariantInit(&result);
  const HRESULT hr = Call(L"List", DISPATCH_PROPERTYGET, {I2(99)}, &result, &exception);
  ASSERT_EQ(hr, DISP_E_EXCEPTION);
  const unsigned number = static_cast<unsigned>(exception.scode) & 0xFFFF;
  // A runtime error number travels in the low 16 bits under 0x800A0000: 381 is 0x17D, so its scode
  // is 0x800A017D.
  EXPECT_EQ(static_cast<unsigned>(exception.scode) & 0xFFFF0000u, 0x800A0000u);
  EXPECT_TRUE(number == 9 || number == 381) << number;
  ASSERT_NE(exception.bstrDescription, nullptr);
  const std::wstring description = exception.bstrDescription;
  EXPECT_FALSE(description.empty());
  // The same text as the thread's error object, which the object says it supports.
  ISupportErrorInfo* support = nullptr;
  ASSERT_EQ(list_->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_OK);
  support->Release();
  // This read takes the error object off the thread, and the QueryInterface and support calls
  // before it must have left it there.
  EXPECT_EQ(ErrorText(), description);
  ::SysFreeString(exception.bstrSource);
  ::SysFreeString(exception.bstrDescription);
}

TEST_F(ComClient, LibraryUnloadsOnlyOnceEverythingIsReleased) {
  // GetModuleHandleW adds no reference to the library, so looking it up does not affect how long
  // it stays loaded.
  HMODULE library = ::GetModuleHandleW(L"Songdeck.dll");
  ASSERT_NE(library, nullptr);
  using CanUnloadFn = HRESULT(STDAPICALLTYPE*)();
  auto can_unload = reinterpret_cast<CanUnloadFn>(
      reinterpret_cast<void*>(::GetProcAddress(library, "DllCanUnloadNow")));
  ASSERT_NE(can_unload, nullptr);
  EXPECT_EQ(can_unload(), S_FALSE);
  // A second reference keeps it too.
  list_->AddRef();
  EXPECT_EQ(list_->Release(), 1u);
  list_->Release();
  // Keeps TearDown from releasing the object a second time.
  list_ = nullptr;
  EXPECT_EQ(can_unload(), S_OK);
  // A lock on the class factory keeps it loaded until it is taken off.
  CLSID clsid{};
  ASSERT_EQ(::CLSIDFromProgID(L"Songdeck.Tunelane", &clsid), S_OK);
  IClassFactory* factory = nullptr;
  ASSERT_EQ(::CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
            S_OK);
  // The lock is counted apart from the factory's references: after the Release below, it alone
  // makes can_unload answer S_FALSE.
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  factory->Release();
  EXPECT_EQ(can_unload(), S_FALSE);
  // The lock belongs to the library, not to one pointer, so a factory obtained anew can take it
  // off.
  CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                   reinterpret_cast<void**>(&factory));
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  factory->Release();
  EXPECT_EQ(can_unload(), S_OK);
}

}  // namespace
