#pragma once
// Automation values between a COM client's VARIANTs and the runtime's, by the runtime's own
// conversion rules.

#include <windows.h>
// After windows.h:
#include <oaidl.h>

#include "host/automation/variant.h"

namespace host::com {

// The value `value` holds, by reference or not. An optional argument left out (VT_ERROR with
// DISP_E_PARAMNOTFOUND) is the missing value; a type the runtime has no rule for is a type
// mismatch (13), as is an object that is not one of the runtime's.
Variant FromComVariant(const VARIANT& value);

// `value` as a new VARIANT in `out`, which holds nothing yet; objects become COM objects.
void ToComVariant(const Variant& value, VARIANT& out);

// Writes `value` back into the caller's variable that the by-reference argument `argument`
// points at, converted to that variable's type.
void WriteBack(const Variant& value, VARIANT& argument);

}  // namespace host::com
