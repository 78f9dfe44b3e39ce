/*
 * Converts values in three directions: a client's argument into a Variant, a Variant into a fresh
 * VARIANT, and a changed Variant back into the variable a by-reference argument points at. The
 * helpers at the top handle objects, strings and types without a case of their own. New strings
 * and objects are owned by the VARIANT that receives them.
 */
#include "host/com/com_variant.h"

#include <new>
#include <string>

#include "host/automation/conversions.h"
#include "host/automation/runtime_error.h"
#include "host/com/com_dispatch.h"

namespace host::com {
namespace {

// Only objects that ComDispatch made can pass, because TargetOf gives null for others. A null
// pointer is a valid value and becomes Nothing.
Variant FromObject(IUnknown* object) {
  if (object == nullptr) return Variant::Nothing();
  IDispatch* dispatch = nullptr;
  if (FAILED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
    Raise(kErrTypeMismatch);
  }
  DispatchPtr target = ComDispatch::TargetOf(dispatch);
  // The shared pointer keeps the target alive by itself, and releasing before the check means that
  // the raise below leaks no reference.
  dispatch->Release();
  if (!target) Raise(kErrTypeMismatch);
  return Variant(std::move(target));
}

// A null BSTR counts as the empty string. The length comes from SysStringLen, so text with
// embedded zero characters is kept whole.
Variant FromText(BSTR text) {
  if (text == nullptr) return Variant(std::u16string());
  return Variant(std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text)));
}

// A type the runtime has no rule for, as a double when the system can make one of it.
Variant FromOther(const VARIANT& value) {
  VARIANT number;
  ::VariantInit(&number);
  // An unsigned byte holding 200 arrives here and becomes the double 200.0. A double owns no
  // memory, so `number` needs no VariantClear.
  if (FAILED(::VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_R8)))
    Raise(kErrTypeMismatch);
  return Variant(V_R8(&number));
}

BSTR NewText(const std::u16string& text) {
  BSTR copy = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
  if (copy == nullptr) throw std::bad_alloc();
  return copy;
}

}  // namespace

Variant FromComVariant(const VARIANT& given) {
  const VARIANT* value = &given;
  // A VARIANT may point at another VARIANT, so the chain is followed to the one that holds the
  // value.
  while (V_VT(value) == (VT_BYREF | VT_VARIANT)) {
    value = V_VARIANTREF(value);
    if (value == nullptr) Raise(kErrTypeMismatch);
  }
  // The flag is split from the type so that one case serves both forms: VT_BYREF | VT_I4 is
  // 0x4003, which leaves 3, VT_I4, and sets `ref`.
  const bool ref = (V_VT(value) & VT_BYREF) != 0;
  switch (V_VT(value) & ~VT_BYREF) {
    case VT_EMPTY:
      return Variant();
    case VT_I2:
      return Variant(int16_t(ref ? *V_I2REF(value) : V_I2(value)));
    case VT_I4:
      return Variant(int32_t(ref ? *V_I4REF(value) : V_I4(value)));
    case VT_R4:
      return Variant(ref ? *V_R4REF(value) : V_R4(value));
    case VT_R8:
      return Variant(ref ? *V_R8REF(value) : V_R8(value));
    case VT_BOOL:
      // Any value other than zero is true, not just VARIANT_TRUE, which is -1.
      return Variant::Bool((ref ? *V_BOOLREF(value) : V_BOOL(value)) != VARIANT_FALSE);
    case VT_BSTR:
      return FromText(ref ? *V_BSTRREF(value) : V_BSTR(value));
    case VT_DISPATCH:
      return FromObject(ref ? *V_DISPATCHREF(value) : V_DISPATCH(value));
    case VT_UNKNOWN:
      return FromObject(ref ? *V_UNKNOWNREF(value) : V_UNKNOWN(value));
    case VT_ERROR:
      if ((ref ? *V_ERRORREF(value) : V_ERROR(value)) == DISP_E_PARAMNOTFOUND) {
        return Variant::Missing();
      }
      Raise(kErrTypeMismatch);
    case VT_NULL:
      Raise(kErrTypeMismatch);
    default:
      return FromOther(*value);
  }
}

void ToComVariant(const Variant& value, VARIANT& out) {
  ::VariantInit(&out);
  switch (value.Type()) {
    case VarType::Empty:
      return;
    case VarType::Missing:
      V_VT(&out) = VT_ERROR;
      V_ERROR(&out) = DISP_E_PARAMNOTFOUND;
      return;
    case VarType::I2:
      V_VT(&out) = VT_I2;
      V_I2(&out) = value.I2();
      return;
    case VarType::I4:
      V_VT(&out) = VT_I4;
      V_I4(&out) = value.I4();
      return;
    case VarType::R4:
      V_VT(&out) = VT_R4;
      V_R4(&out) = value.R4();
      return;
    case VarType::R8:
      V_VT(&out) = VT_R8;
      V_R8(&out) = value.R8();
      return;
    case VarType::Bool:
      V_VT(&out) = VT_BOOL;
      V_BOOL(&out) = value.BoolValue() ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case VarType::BStr:
      // The string is made before the type is set: if the allocation throws, `out` is still an
      // empty VARIANT and can be cleared without harm.
      V_BSTR(&out) = NewText(value.BStr());
      V_VT(&out) = VT_BSTR;
      return;
    case VarType::Object:
      // The reference that Create returns belongs to `out`. Nothing goes out as VT_DISPATCH with a
      // null pointer, which FromObject turns back into Nothing.
      V_DISPATCH(&out) = value.Object() ? ComDispatch::Create(value.Object(), "") : nullptr;
      V_VT(&out) = VT_DISPATCH;
      return;
  }
}

void WriteBack(const Variant& value, VARIANT& argument) {
  if ((V_VT(&argument) & VT_BYREF) == 0) return;
  switch (V_VT(&argument) & ~VT_BYREF) {
    case VT_VARIANT: {
      VARIANT fresh;
      // The new value is complete before the old one is cleared, so a failed conversion leaves the
      // caller's variable intact. This variable takes on the type of `value`, while the typed ones
      // below keep theirs.
      ToComVariant(value, fresh);
      ::VariantClear(V_VARIANTREF(&argument));
      *V_VARIANTREF(&argument) = fresh;
      return;
    }
    case VT_I2:
      *V_I2REF(&argument) = ToI2(value);
      return;
    case VT_I4:
      *V_I4REF(&argument) = ToI4(value);
      return;
    case VT_R4:
      *V_R4REF(&argument) = ToR4(value);
      return;
    case VT_R8:
      *V_R8REF(&argument) = ToR8(value);
      return;
    case VT_BOOL:
      *V_BOOLREF(&argument) = ToBool(value) ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case VT_BSTR: {
      // Converted and allocated before the old string is freed, for the same reason as above.
      BSTR fresh = NewText(ToText(value));
      ::SysFreeString(*V_BSTRREF(&argument));
      *V_BSTRREF(&argument) = fresh;
      return;
    }
    default:
      // Objects and other types are the caller's to keep: the runtime writes none of them.
      return;
  }
}

}  // namespace host::com
