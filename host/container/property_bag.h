#pragma once
// The property bag a container hands a control to read or write its saved state. A key whose
// value equals its default is not written; a missing key reads as its default.

#include <map>
#include <string>
#include <vector>

#include "host/automation/variant.h"

namespace host {

class PropertyBag {
 public:
  Variant ReadProperty(const std::string& key, const Variant& default_value) const;
  void WriteProperty(const std::string& key, const Variant& value, const Variant& default_value);

  bool Contains(const std::string& key) const { return values_.count(key) != 0; }
  // Keys in the order they were first written.
  const std::vector<std::string>& Keys() const { return order_; }
  const Variant& At(const std::string& key) const { return values_.at(key); }
  // Stores a value as a form file delivers it, without the default rule.
  void Put(const std::string& key, Variant value);

 private:
  std::map<std::string, Variant> values_;
  std::vector<std::string> order_;
};

// Whether two values count as equal for the default rule: numbers and Booleans by value, texts
// by content, objects by identity.
bool SameValue(const Variant& a, const Variant& b);

}  // namespace host
