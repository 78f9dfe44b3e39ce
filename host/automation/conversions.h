#pragma once
// The one set of conversion rules for every value that crosses the automation boundary, so a
// script, a form file and a C++ host see the same errors for the same input: text that is not a
// number is a type mismatch (13), a number out of the target's range an overflow (6).

#include <cstdint>
#include <string>

#include "host/automation/variant.h"

namespace host {

int16_t ToI2(const Variant& value);
int32_t ToI4(const Variant& value);
float ToR4(const Variant& value);
double ToR8(const Variant& value);
bool ToBool(const Variant& value);
std::u16string ToText(const Variant& value);
std::string ToUtf8(const Variant& value);
// An object reference (possibly none); anything else is a type mismatch.
DispatchPtr ToObject(const Variant& value);

// Converts to the given type; Empty and Missing targets take the value unchanged.
Variant ConvertTo(const Variant& value, VarType type);

// Parses number text as the runtime reads it: optional sign, decimals, exponent, or &H / &O
// prefixed integers; surrounding spaces are allowed. Returns false when it is not a number.
bool ParseNumber(std::u16string_view text, double& result);

}  // namespace host
