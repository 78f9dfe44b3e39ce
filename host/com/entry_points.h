#pragma once
// The work of a control library's standard entry points on Windows, for its one class.

#include <windows.h>

#include "host/automation/type_info.h"

namespace host {
class ClassFactory;
}

namespace host::com {

// DllGetClassObject: the standard class factory for IID_IClassFactory and IID_IUnknown, and
// the runtime's own factory for its private interface id, which the runtime creates controls
// in-process through.
HRESULT GetClassObject(const TypeLibraryInfo& library, ClassFactory& factory, REFCLSID clsid,
                       REFIID iid, void** object) noexcept;

// DllInstall: registers (or removes) the class for the current user only when the command line
// is "user", machine-wide otherwise.
HRESULT Install(const TypeLibraryInfo& library, const void* module_address, bool install,
                LPCWSTR command_line) noexcept;

// DllCanUnloadNow: S_OK once no object lives and no lock is held.
HRESULT CanUnloadNow(bool live_instances) noexcept;

}  // namespace host::com
