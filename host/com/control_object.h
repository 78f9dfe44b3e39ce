#pragma once
// A new control instance for a COM client: sited on a holder of its own in the process's
// runtime, loaded as a new instance (InitProperties) at its design size.

#include <windows.h>
// After windows.h:
#include <oaidl.h>

#include <string>

namespace host {
class ClassFactory;
}

namespace host::com {

// Holds one reference. Raises the runtime's error when the control cannot be made.
IDispatch* CreateControlObject(ClassFactory& factory, const std::string& prog_id);

}  // namespace host::com
