#pragma once
// The property bag a container hands a control to read or write its saved state. A key whose
// value equals its default is not written; a missing key reads as its default.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/automation/variant.h"

namespace host {

class PropertyBag {
 public:
  // Makes a value the first time it is read; may raise the runtime's errors.
  using Maker = std::function<Variant()>;

  Variant ReadProperty(const std::string& key, const Variant& default_value) const;
  void WriteProperty(const std::string& key, const Variant& value, const Variant& default_value);

  bool Contains(const std::string& key) const { return values_.count(key) != 0; }
  // Keys in the order they were first written.
  const std::vector<std::string>& Keys() const { return order_; }
  // The value under `key` (made now if it was put deferred); throws std::out_of_range when there
  // is none.
  const Variant& At(const std::string& key) const;
  // Stores a value as a form file delivers it, without the default rule.
  void Put(const std::string& key, Variant value);
  // Stores a value that is made only when a control reads it (a picture, decoded then), so that
  // what no control reads costs nothing but its bytes.
  void PutDeferred(const std::string& key, Maker make);

 private:
  struct Entry {
    Variant value;
    Maker make;  // set until the value is made
  };
  const Variant& Made(Entry& entry) const;

  mutable std::map<std::string, Entry> values_;
  std::vector<std::string> order_;
};

// Whether two values count as equal for the default rule: numbers and Booleans by value, texts
// by content, objects by identity.
bool SameValue(const Variant& a, const Variant& b);

}  // namespace host
