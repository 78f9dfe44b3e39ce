/*
 * Converts between a program's own types and Variant: text goes in as UTF-8, and the conversions
 * out run in Guarded, so a failing one raises a RuntimeError.
 */
#include "formhost/values.h"

#include "api/boundary.h"
#include "host/automation/conversions.h"

namespace formhost {

Variant Text(std::string_view utf8) {
  return Variant::Text(utf8);
}

std::string Utf8(const Variant& value) {
  return Guarded([&] { return host::ToUtf8(value); });
}

int32_t Int(const Variant& value) {
  return Guarded([&] { return host::ToI4(value); });
}

double Number(const Variant& value) {
  return Guarded([&] { return host::ToR8(value); });
}

bool Truth(const Variant& value) {
  return Guarded([&] { return host::ToBool(value); });
}

}  // namespace formhost
