#pragma once
// How scripts write values and how their output shows them.

#include <string>

#include "host/automation/variant.h"

namespace formhost {

// Texts in double quotes with \r \n \t \\ \" and \uXXXX escapes; numbers as the runtime formats
// them; True / False; Nothing or <ObjectKind> for objects; Empty and Missing by name.
std::string ShowValue(const host::Variant& value);

}  // namespace formhost
