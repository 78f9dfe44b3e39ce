#pragma once
// The standard class factory of a control library's one class, over the runtime's own.

#include <windows.h>
// After windows.h:
#include <unknwn.h>

#include <string>

namespace host {
class ClassFactory;
}

namespace host::com {

// A new IClassFactory (one reference) making `prog_id`'s instances with `factory`.
IClassFactory* CreateComClassFactory(ClassFactory& factory, std::string prog_id);

}  // namespace host::com
