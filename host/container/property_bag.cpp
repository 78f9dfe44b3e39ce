/*
 * Keeps a control's saved values in a map for lookup and their keys in a list for order; both must
 * hold the same keys. Deferred values are made on first read, through Made, which both read
 * methods use.
 */
#include "host/container/property_bag.h"

#include <algorithm>
#include <stdexcept>

#include "host/automation/conversions.h"

namespace host {
namespace {

bool IsNumeric(VarType type) {
  return type == VarType::I2 || type == VarType::I4 || type == VarType::R4 || type == VarType::R8 ||
         type == VarType::Bool;
}

}  // namespace

bool SameValue(const Variant& a, const Variant& b) {
  // An I2 of 5 equals an R8 of 5.0. Apart from numbers and Booleans, values of different types are
  // never equal, so Empty differs from 0.
  if (IsNumeric(a.Type()) && IsNumeric(b.Type())) return ToR8(a) == ToR8(b);
  if (a.Type() != b.Type()) return false;
  return a == b;
}

const Variant& PropertyBag::Made(Entry& entry) const {
  // The maker is cleared only after it succeeds. The map is mutable so that this caching works in
  // the constant read methods.
  if (entry.make) {
    // A maker that fails stays, so the next read fails the same way.
    entry.value = entry.make();
    entry.make = nullptr;
  }
  return entry.value;
}

Variant PropertyBag::ReadProperty(const std::string& key, const Variant& default_value) const {
  auto found = values_.find(key);
  return found == values_.end() ? default_value : Made(found->second);
}

const Variant& PropertyBag::At(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) throw std::out_of_range("no property " + key);
  return Made(found->second);
}

void PropertyBag::WriteProperty(const std::string& key, const Variant& value,
                                const Variant& default_value) {
  if (SameValue(value, default_value)) {
    // Removing the key from both containers drops an earlier value that would otherwise still be
    // read. If it is written again later, it goes to the end of the order.
    if (values_.erase(key) != 0) order_.erase(std::find(order_.begin(), order_.end(), key));
    return;
  }
  Put(key, value);
}

void PropertyBag::Put(const std::string& key, Variant value) {
  auto [it, added] = values_.try_emplace(key);
  if (added) order_.push_back(key);
  // Replaces the whole entry, so a pending maker is dropped; an existing key keeps its place.
  it->second = Entry{std::move(value), nullptr};
}

void PropertyBag::PutDeferred(const std::string& key, Maker make) {
  auto [it, added] = values_.try_emplace(key);
  if (added) order_.push_back(key);
  it->second = Entry{Variant(), std::move(make)};
}

}  // namespace host
