#include "host/com/event_arguments.h"

#include "host/automation/conversions.h"
#include "host/com/com_variant.h"

namespace host::com {
namespace {

// The declared type's value in `value`, or the value as it is where the type is a Variant.
Variant Declared(const Variant& value, const ParamInfo& param) {
  switch (param.type.type) {
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Bool:
    case VarType::BStr:
      return ConvertTo(value, param.type.type);
    default:
      return value;
  }
}

bool Typed(VarType type) {
  switch (type) {
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Bool:
    case VarType::BStr:
      return true;
    default:
      return false;
  }
}

// A pointer to the data `value` holds, for VT_BYREF | its type.
void PointAt(VARIANT& value, VARIANT& reference) {
  switch (V_VT(&value)) {
    case VT_I2:
      V_I2REF(&reference) = &V_I2(&value);
      break;
    case VT_I4:
      V_I4REF(&reference) = &V_I4(&value);
      break;
    case VT_R4:
      V_R4REF(&reference) = &V_R4(&value);
      break;
    case VT_R8:
      V_R8REF(&reference) = &V_R8(&value);
      break;
    case VT_BOOL:
      V_BOOLREF(&reference) = &V_BOOL(&value);
      break;
    case VT_BSTR:
      V_BSTRREF(&reference) = &V_BSTR(&value);
      break;
    default:
      V_VT(&reference) = VT_BYREF | VT_VARIANT;
      V_VARIANTREF(&reference) = &value;
      return;
  }
  V_VT(&reference) = VT_BYREF | V_VT(&value);
}

}  // namespace

EventArguments::EventArguments(const EventInfo* event, std::span<const Variant> args) {
  const size_t count = args.size();
  values_.resize(count);
  passed_.resize(count);
  by_ref_.resize(count, false);
  for (VARIANT& value : values_) ::VariantInit(&value);
  for (VARIANT& value : passed_) ::VariantInit(&value);
  for (size_t i = 0; i < count; ++i) {
    const ParamInfo* param =
        event != nullptr && i < event->params.size() ? &event->params[i] : nullptr;
    ToComVariant(param != nullptr ? Declared(args[i], *param) : args[i], values_[i]);
    VARIANT& passed = passed_[count - 1 - i];
    if (param != nullptr && param->by_ref) {
      by_ref_[i] = true;
      // A Variant parameter goes as VT_BYREF | VT_VARIANT whatever it holds.
      if (Typed(param->type.type)) {
        PointAt(values_[i], passed);
      } else {
        V_VT(&passed) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&passed) = &values_[i];
      }
    } else {
      // By value: the sink gets a copy of its own to read.
      passed = values_[i];
    }
  }
}

EventArguments::~EventArguments() {
  // By-value ones share their data with values_, so only values_ is cleared.
  for (VARIANT& value : values_) ::VariantClear(&value);
}

void EventArguments::ReadBack(std::span<Variant> args) const {
  for (size_t i = 0; i < args.size() && i < by_ref_.size(); ++i) {
    if (by_ref_[i]) args[i] = FromComVariant(passed_[args.size() - 1 - i]);
  }
}

}  // namespace host::com
