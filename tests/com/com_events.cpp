// Events to COM clients: sinks advised on the control objects' connection points hear the events
// and property changes the controls raise, and stop hearing them once unadvised.

#include <windows.h>
// After windows.h:
#include <oaidl.h>
#include <ocidl.h>
#include <ole2.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <map>

namespace {

// The event numbers the controls declare.
constexpr DISPID kListClick = 1;
constexpr DISPID kBarChange = 4;

// Counts each event and property change it is called with.
class CountingSink final : public IDispatch, public IPropertyNotifySink {
 public:
  // Reading an id that was never counted with [] gives 0, so a test can compare any id without
  // checking first that it is there.
  std::map<DISPID, int> events;
  std::map<DISPID, int> changes;

  // Both bases derive from IUnknown, so one of them has to stand for the object's identity:
  // IUnknown is answered with the IDispatch base each time. The static_casts matter, since the two
  // bases sit at different addresses within the object.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *object = static_cast<IDispatch*>(this);
    } else if (IsEqualIID(iid, IID_IPropertyNotifySink)) {
      *object = static_cast<IPropertyNotifySink*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Does not delete at zero: the sinks are local variables of the tests, and the count is there
  // only to be compared.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT*, EXCEPINFO*, UINT*) override {
    // Events come in as plain method calls. The two events counted here carry no arguments, which
    // the cArgs check below holds to.
    EXPECT_EQ(flags, DISPATCH_METHOD);
    ++events[id];
    EXPECT_EQ(params->cArgs, 0u);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override {
    ++changes[id];
    return S_OK;
  }
  // S_OK lets the announced change go ahead; S_FALSE would refuse it.
  HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }

  // The references the control holds: the test keeps the one it starts with.
  ULONG references = 1;
};

// Holds no object of its own: the helpers are static, and each test releases what Create and Point
// return before TearDown leaves COM.
class ComEvents : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::CoInitialize(nullptr), S_OK); }
  void TearDown() override { ::CoUninitialize(); }

  // The caller owns the one reference returned, or gets null when creation failed.
  static IDispatch* Create(const wchar_t* prog_id) {
    CLSID clsid{};
    EXPECT_EQ(::CLSIDFromProgID(prog_id, &clsid), S_OK);
    IDispatch* object = nullptr;
    EXPECT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                 reinterpret_cast<void**>(&object)),
              S_OK);
    return object;
  }

  // The connection point of `object` whose interface is `iid`, or the event interface's (the
  // first one the enumeration lists) when `iid` is null.
  static IConnectionPoint* Point(IDispatch* object, const IID* iid) {
    IConnectionPointContainer* container = nullptr;
    EXPECT_EQ(
        object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)),
        S_OK);
    // EXPECT_EQ records a failure but goes on, so a null container has to be stopped here.
    if (container == nullptr) return nullptr;
    IConnectionPoint* point = nullptr;
    if (iid != nullptr) {
      EXPECT_EQ(container->FindConnectionPoint(*iid, &point), S_OK);
    } else {
      IEnumConnectionPoints* points = nullptr;
      EXPECT_EQ(container->EnumConnectionPoints(&points), S_OK);
      ULONG fetched = 0;
      // Next returns S_OK only when it delivers the full number asked for, here one. The reference
      // it adds to point is the one handed to the caller.
      EXPECT_EQ(points->Next(1, &point, &fetched), S_OK);
      points->Release();
      IID events{};
      EXPECT_EQ(point->GetConnectionInterface(&events), S_OK);
      IConnectionPoint* found = nullptr;
      // Looking the enumerated point up again by its own interface id must lead to the same
      // pointer. The lookup adds a reference of its own, which is released at once.
      EXPECT_EQ(container->FindConnectionPoint(events, &found), S_OK);
      EXPECT_EQ(found, point);
      if (found != nullptr) found->Release();
    }
    IConnectionPointContainer* back = nullptr;
    EXPECT_EQ(point->GetConnectionPointContainer(&back), S_OK);
    // The point must lead back to the container it came from. After the releases below, the caller
    // is left with a reference to the point alone.
    EXPECT_EQ(back, container);
    if (back != nullptr) back->Release();
    container->Release();
    return point;
  }

  static DISPID Id(IDispatch* object, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    return id;
  }

  static HRESULT Call(IDispatch* object, const wchar_t* name, WORD flags, VARIANT* arg) {
    DISPID put = DISPID_PROPERTYPUT;
    // Takes at most one argument, so no order has to be reversed: a null arg gives a count of 0,
    // any other a count of 1.
    DISPPARAMS params{arg, nullptr, arg != nullptr ? 1u : 0u, 0};
    if (flags & DISPATCH_PROPERTYPUT) {
      params.rgdispidNamedArgs = &put;
      params.cNamedArgs = 1;
    }
    EXCEPINFO exception{};
    VARIANT result;
    ::VariantInit(&result);
    const HRESULT hr = object->Invoke(Id(object, name), IID_NULL, LOCALE_USER_DEFAULT, flags,
                                      &params, &result, &exception, nullptr);
    ::VariantClear(&result);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
    return hr;
  }
  // Assigns a number to a property as a script's "object.Name = number" does. A VT_I2 owns no
  // memory, so nothing is cleared afterwards.
  static HRESULT Let(IDispatch* object, const wchar_t* name, short number) {
    VARIANT value;
    ::VariantInit(&value);
    V_VT(&value) = VT_I2;
    V_I2(&value) = number;
    return Call(object, name, DISPATCH_PROPERTYPUT, &value);
  }
  static HRESULT AddItem(IDispatch* list, const wchar_t* text) {
    VARIANT value;
    ::VariantInit(&value);
    V_VT(&value) = VT_BSTR;
    // The string stays this function's through the call and is freed by the VariantClear after it,
    // whether or not the call succeeded.
    V_BSTR(&value) = ::SysAllocString(text);
    const HRESULT hr = Call(list, L"AddItem", DISPATCH_METHOD, &value);
    ::VariantClear(&value);
    return hr;
  }

  // DllCanUnloadNow of the loaded library `name`.
  static bool CanUnload(const wchar_t* name) {
    HMODULE module = ::GetModuleHandleW(name);
    auto can_unload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(::GetProcAddress(module, "DllCanUnloadNow")));
    // A library that does not export the function counts as one that cannot be unloaded.
    return can_unload != nullptr && can_unload() == S_OK;
  }
};

TEST_F(ComEvents, ListClickReachesEverySinkUntilUnadvised) {
  IDispatch* list = Create(L"Songdeck.Tunelane");
  ASSERT_NE(list, nullptr);
  IConnectionPoint* point = Point(list, nullptr);
  ASSERT_NE(point, nullptr);
  CountingSink first;
  CountingSink second;
  DWORD first_cookie = 0;
  DWORD second_cookie = 0;
  // The cast picks one of the sink's two IUnknown bases; without it, the conversion to IUnknown*
  // would be ambiguous.
  ASSERT_EQ(point->Advise(static_cast<IDispatch*>(&first), &first_cookie), S_OK);
  ASSERT_EQ(point->Advise(static_cast<IDispatch*>(&second), &second_cookie), S_OK);
  EXPECT_NE(first_cookie, second_cookie);

  IEnumConnections* connections = nullptr;
  ASSERT_EQ(point->EnumConnections(&connections), S_OK);
  CONNECTDATA data[3]{};
  ULONG fetched = 0;
  // Asking for three when two are advised gives S_FALSE with fetched = 2, which proves there is no
  // third connection.
  EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  // Each entry comes with a reference of its own. Left unreleased, it would keep first.references
  // above 1 in the check after Unadvise.
  for (ULONG i = 0; i < fetched; ++i) data[i].pUnk->Release();
  connections->Release();

  ASSERT_EQ(AddItem(list, L"one"), S_OK);
  ASSERT_EQ(AddItem(list, L"two"), S_OK);
  ASSERT_EQ(Let(list, L"ListIndex", 1), S_OK);
  // One click in total: the two AddItem calls raise none, and setting ListIndex raises one for
  // each sink.
  EXPECT_EQ(first.events[kListClick], 1);
  EXPECT_EQ(second.events[kListClick], 1);

  EXPECT_EQ(point->Unadvise(first_cookie), S_OK);
  // A cookie is good for one Unadvise; the second finds no connection.
  EXPECT_EQ(point->Unadvise(first_cookie), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(first.references, 1u);
  // Moving from index 1 to 0 raises another click, so the second sink goes to 2 while the first
  // stays at 1.
  ASSERT_EQ(Let(list, L"ListIndex", 0), S_OK);
  EXPECT_EQ(first.events[kListClick], 1);
  EXPECT_EQ(second.events[kListClick], 2);

  point->Release();
  EXPECT_FALSE(CanUnload(L"Songdeck.dll"));
  // With the point already released, this must be the last reference: one left behind by Point or
  // the enumeration would show as a count above 0.
  EXPECT_EQ(list->Release(), 0u);
  // The object's going released the sink still advised.
  EXPECT_EQ(second.references, 1u);
  EXPECT_TRUE(CanUnload(L"Songdeck.dll"));
}

TEST_F(ComEvents, BarChangeAndPropertyChangeReachTheSinks) {
  IDispatch* bar = Create(L"Slidewell.Glidestrip");
  ASSERT_NE(bar, nullptr);
  IConnectionPoint* events = Point(bar, nullptr);
  // Looked up by its interface id, because a null iid would give the event interface's point
  // again.
  IConnectionPoint* properties = Point(bar, &IID_IPropertyNotifySink);
  ASSERT_NE(events, nullptr);
  ASSERT_NE(properties, nullptr);
  CountingSink sink;
  DWORD event_cookie = 0;
  DWORD property_cookie = 0;
  ASSERT_EQ(events->Advise(static_cast<IDispatch*>(&sink), &event_cookie), S_OK);
  // The pointer passed is the sink's IDispatch, so the control has to ask it for
  // IPropertyNotifySink before it can call OnChanged.
  ASSERT_EQ(properties->Advise(static_cast<IDispatch*>(&sink), &property_cookie), S_OK);

  ASSERT_EQ(Let(bar, L"Value", 5), S_OK);
  // One assignment is heard twice, under different numbers: as event 4 in events, and under the
  // DISPID of Value in changes.
  EXPECT_EQ(sink.events[kBarChange], 1);
  EXPECT_EQ(sink.changes[Id(bar, L"Value")], 1);

  EXPECT_EQ(events->Unadvise(event_cookie), S_OK);
  EXPECT_EQ(properties->Unadvise(property_cookie), S_OK);
  EXPECT_EQ(sink.references, 1u);
  // 6 differs from the 5 set before, so the counts stay at 1 because nothing is advised, not
  // because the value is the same.
  ASSERT_EQ(Let(bar, L"Value", 6), S_OK);
  EXPECT_EQ(sink.events[kBarChange], 1);
  EXPECT_EQ(sink.changes[Id(bar, L"Value")], 1);

  events->Release();
  properties->Release();
  EXPECT_EQ(bar->Release(), 0u);
  EXPECT_TRUE(CanUnload(L"Slidewell.dll"));
}

TEST_F(ComEvents, ASinkWithoutTheInterfaceIsRefused) {
  IDispatch* bar = Create(L"Slidewell.Glidestrip");
  ASSERT_NE(bar, nullptr);
  IConnectionPointContainer* container = nullptr;
  ASSERT_EQ(
      bar->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)),
      S_OK);
  IConnectionPoint* point = nullptr;
  // The lookup is by the exact interface a point serves. The bar's event interface derives from
  // IDispatch, but IDispatch itself names no point, and no reference comes back to release.
  EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, &point), CONNECT_E_NOCONNECTION);
  container->Release();
  EXPECT_EQ(bar->Release(), 0u);
}

}  // namespace
