#pragma once
// IProvideClassInfo2 for a control object: its coclass and default event interface, from the
// type library its control library carries. A tear-off: a small object of its own that answers
// every other interface, and its identity, through the control object.

#include <windows.h>
// After windows.h:
#include <ocidl.h>

namespace host::com {

// Holds one reference, and one on `outer` while it lives.
IProvideClassInfo2* CreateClassInfo(IUnknown* outer);

}  // namespace host::com
