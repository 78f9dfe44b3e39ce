#include "host/container/property_bag.h"

#include <algorithm>

#include "host/automation/conversions.h"

namespace host {
namespace {

bool IsNumeric(VarType type) {
  return type == VarType::I2 || type == VarType::I4 || type == VarType::R4 || type == VarType::R8 ||
         type == VarType::Bool;
}

}  // namespace

bool SameValue(const Variant& a, const Variant& b) {
  if (IsNumeric(a.Type()) && IsNumeric(b.Type())) return ToR8(a) == ToR8(b);
  if (a.Type() != b.Type()) return false;
  return a == b;
}

Variant PropertyBag::ReadProperty(const std::string& key, const Variant& default_value) const {
  auto found = values_.find(key);
  return found == values_.end() ? default_value : found->second;
}

void PropertyBag::WriteProperty(const std::string& key, const Variant& value,
                                const Variant& default_value) {
  if (SameValue(value, default_value)) {
    if (values_.erase(key) != 0) order_.erase(std::find(order_.begin(), order_.end(), key));
    return;
  }
  Put(key, value);
}

void PropertyBag::Put(const std::string& key, Variant value) {
  if (values_.count(key) == 0) order_.push_back(key);
  values_[key] = std::move(value);
}

}  // namespace host
