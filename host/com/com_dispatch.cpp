/*
 * Presents a runtime Dispatch object to COM clients as IDispatch. GetIDsOfNames resolves names
 * against the target's member table, and Invoke turns the COM arguments into Variants in
 * declaration order, calls the target and converts the results back. Exceptions end here as COM
 * error reports. An object made by CreateControl also offers type information and the interfaces
 * of its extension, while one made by Create is a bare dispatch object.
 */
#include "host/com/com_dispatch.h"

#include <algorithm>
#include <vector>

#include "host/automation/names.h"
#include "host/automation/runtime_error.h"
#include "host/com/class_info.h"
#include "host/com/com_error.h"
#include "host/com/com_variant.h"
#include "host/com/module_count.h"
#include "host/com/own_type_library.h"
#include "host/platform/windows_text.h"

namespace host::com {
namespace {

// Asks one of these objects for itself: only the runtime's own objects answer it.
constexpr IID kSelfInterface = {
    0x6A1F0002, 0x7C2E, 0x4B1D, {0x9E, 0x51, 0x2F, 0x40, 0x8C, 0x13, 0xA7, 0x02}};

// A null name reads as empty text, so the lookup can go on without a special case.
std::string NameOf(LPOLESTR name) {
  return name != nullptr ? Utf8FromWide(name) : std::string();
}

// How the flags a client sends read: a put is a let or, for an object value, a set; a read
// that may be a method call (flags 3, as VBScript sends) is a call, which the member table
// takes for a read of a property.
InvokeKind KindOf(WORD flags, const MemberInfo& member, const DISPPARAMS& params) {
  const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
  const bool put_ref = (flags & DISPATCH_PROPERTYPUTREF) != 0;
  if (put && put_ref) {
    // The first entry is the new value, since COM puts named arguments in front. Masking VT_BYREF
    // lets a reference to an object count as one. Both flags with an object value mean Set if the
    // member supports it; a number under the same flags means Let.
    const bool object = params.cArgs > 0 && (V_VT(&params.rgvarg[0]) & ~VT_BYREF) == VT_DISPATCH;
    return object && member.Supports(InvokeKind::Set) ? InvokeKind::Set : InvokeKind::Let;
  }
  if (put_ref) return InvokeKind::Set;
  if (put) return InvokeKind::Let;
  if ((flags & DISPATCH_METHOD) != 0) return InvokeKind::Method;
  return InvokeKind::Get;
}

}  // namespace

ComDispatch::ComDispatch(std::shared_ptr<Dispatch> target, std::string source)
    : target_(std::move(target)), source_(std::move(source)) {
  ObjectCreated();
}

ComDispatch::~ComDispatch() {
  ObjectDestroyed();
}

IDispatch* ComDispatch::Create(std::shared_ptr<Dispatch> target, std::string source) {
  return new ComDispatch(std::move(target), std::move(source));
}

IDispatch* ComDispatch::CreateControl(std::shared_ptr<Dispatch> target, std::string source,
                                      std::shared_ptr<ComExtension> extension) {
  auto* object = new ComDispatch(std::move(target), std::move(source));
  // Both fields are set before Attach, so a query made from within Attach already finds the
  // control's interfaces. The extension must not be null.
  object->control_ = true;
  object->extension_ = std::move(extension);
  object->extension_->Attach(static_cast<IDispatch*>(object));
  return object;
}

// Gives back the runtime object behind a COM pointer, or null when the pointer is null or belongs
// to some other implementation.
std::shared_ptr<Dispatch> ComDispatch::TargetOf(IDispatch* object) {
  void* self = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(kSelfInterface, &self))) return nullptr;
  // Valid because QueryInterface stores a plain ComDispatch pointer for this id; a cast to a base
  // there would break it.
  auto* own = static_cast<ComDispatch*>(self);
  // Copied before Release, which may destroy the wrapper and its own hold on the target.
  std::shared_ptr<Dispatch> target = own->target_;
  own->Release();
  return target;
}

HRESULT ComDispatch::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // IUnknown gets the same IDispatch pointer at each query, as COM identity demands.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
  } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
    *object = static_cast<ISupportErrorInfo*>(this);
  } else if (IsEqualIID(iid, kSelfInterface)) {
    *object = this;
  } else if (void* added = extension_ != nullptr ? extension_->Find(iid) : nullptr) {
    *object = added;
  } else if (control_ &&
             (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2))) {
    // A tear-off, holding its own reference on this object.
    *object = CreateClassInfo(static_cast<IDispatch*>(this));
    // Leaves before the shared AddRef: the new object already carries the client's reference, and
    // another on this object would not be released by anyone.
    return *object != nullptr ? S_OK : E_OUTOFMEMORY;
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Covers the pointers found by the extension as well: they are counted on this object.
  AddRef();
  return S_OK;
}

ULONG ComDispatch::AddRef() {
  return ++references_;
}

ULONG ComDispatch::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT ComDispatch::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = control_ ? 1 : 0;
  return S_OK;
}

HRESULT ComDispatch::GetTypeInfo(UINT index, LCID /*locale*/, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  // A control has one type description, at index 0; other objects report a count of zero and
  // refuse each index.
  if (!control_ || index != 0) return DISP_E_BADINDEX;
  *info = OwnInterfaceTypeInfo(false);
  return *info != nullptr ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

HRESULT ComDispatch::GetIDsOfNames(REFIID /*iid*/, LPOLESTR* names, UINT count, LCID /*locale*/,
                                   DISPID* ids) {
  if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
  try {
    // Filled first, so that names which stay unresolved read as DISPID_UNKNOWN whichever way the
    // method returns.
    std::fill(ids, ids + count, DISPID_UNKNOWN);
    const MemberInfo* member = target_->Interface().FindByName(NameOf(names[0]));
    if (member == nullptr) return DISP_E_UNKNOWNNAME;
    ids[0] = member->id;
    // Named arguments: a parameter's id is its place in the declaration.
    HRESULT result = S_OK;
    // The first name is the member and the rest are its parameters. For Move(Left, Top), the names
    // Move and Top give the member's id and 1. An unknown parameter sets the error but doesn't
    // stop the loop, so later names still get their ids.
    for (UINT i = 1; i < count; ++i) {
      const std::string name = NameOf(names[i]);
      auto found = std::find_if(member->params.begin(), member->params.end(),
                                [&](const ParamInfo& param) { return SameName(param.name, name); });
      if (found == member->params.end()) {
        result = DISP_E_UNKNOWNNAME;
      } else {
        ids[i] = static_cast<DISPID>(found - member->params.begin());
      }
    }
    return result;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT ComDispatch::Invoke(DISPID id, REFIID /*iid*/, LCID /*locale*/, WORD flags,
                            DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                            UINT* argument_error) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (params == nullptr) params = &none;
  // Done before the first return, so a failed call leaves the caller an empty value, not an
  // uninitialized one.
  if (result != nullptr) ::VariantInit(result);
  ::SetErrorInfo(0, nullptr);
  try {
    const MemberInfo* member = target_->Interface().FindById(id);
    if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
    const InvokeKind kind = KindOf(flags, *member, *params);
    const bool put = kind == InvokeKind::Let || kind == InvokeKind::Set;
    const UINT named = params->cNamedArgs;
    // Without this check the unsigned subtraction for `positional` would wrap around.
    if (named > params->cArgs) return E_INVALIDARG;
    // A put's new value is the named argument DISPID_PROPERTYPUT; it goes last.
    if (put && (named == 0 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) {
      return DISP_E_PARAMNOTFOUND;
    }
    // In a put, named slot 0 is the new value and isn't matched to a parameter.
    const UINT first_named = put ? 1 : 0;
    const UINT positional = params->cArgs - named;
    // Where each of the caller's arguments goes, in declaration order (COM gives them last to
    // first, named ones first of all).
    std::vector<VARIANT*> places(positional, nullptr);
    // For f(1, 2, 3) the array holds 3, 2, 1, so place 0 takes entry 2.
    for (UINT i = 0; i < positional; ++i) places[i] = &params->rgvarg[params->cArgs - 1 - i];
    for (UINT n = first_named; n < named; ++n) {
      const DISPID at = params->rgdispidNamedArgs[n];
      // The sign is tested before the cast, which would make a negative id huge.
      if (at < 0 || static_cast<size_t>(at) >= member->params.size()) {
        if (argument_error != nullptr) *argument_error = n;
        return DISP_E_PARAMNOTFOUND;
      }
      // Gaps opened here stay null and become Missing. With parameters a, b and c, the call f(1,
      // c:=3) fills places 0 and 2 and leaves b missing.
      if (places.size() <= static_cast<size_t>(at)) places.resize(static_cast<size_t>(at) + 1);
      places[static_cast<size_t>(at)] = &params->rgvarg[n];
    }
    // Appended after the index arguments, where the target expects the new value.
    if (put) places.push_back(&params->rgvarg[0]);

    std::vector<Variant> args;
    args.reserve(places.size());
    for (VARIANT* place : places) {
      args.push_back(place != nullptr ? FromComVariant(*place) : Variant::Missing());
    }
    // A copy from before the call, needed to tell which arguments the member changed.
    const std::vector<Variant> given = args;
    Variant value;
    target_->InvokeInto(id, kind, args, value);
    // By-reference arguments are the caller's variables: what the member wrote goes back.
    for (size_t i = 0; i < places.size(); ++i) {
      // Unchanged arguments are left alone, and a null place has no variable behind it. `places`,
      // `args` and `given` share one index.
      if (places[i] != nullptr && !(args[i] == given[i])) WriteBack(args[i], *places[i]);
    }
    // A caller that passes no result pointer discards the value.
    if (result != nullptr) ToComVariant(value, *result);
    return S_OK;
  } catch (const RuntimeError& error) {
    // A runtime error keeps its own number; the handlers below report other exceptions as an
    // invalid call, number 5.
    return ReportError(error.Number(), error.Description(), source_, exception);
  } catch (const std::exception& error) {
    return ReportError(kErrInvalidCall, error.what(), source_, exception);
  } catch (...) {
    return ReportError(kErrInvalidCall, "Invalid procedure call or argument", source_, exception);
  }
}

// Rich error information is promised for IDispatch alone, the interface whose Invoke reports it.
HRESULT ComDispatch::InterfaceSupportsErrorInfo(REFIID iid) {
  return IsEqualIID(iid, IID_IDispatch) ? S_OK : S_FALSE;
}

}  // namespace host::com
