#pragma once
// The type library this control library carries as its TYPELIB resource, loaded from the
// library's own file, and the type information of its one coclass.

#include <windows.h>
// After windows.h:
#include <oaidl.h>

namespace host::com {

// The coclass's type information, with one reference; null when the library carries none.
ITypeInfo* OwnClassTypeInfo();
// The coclass's default interface (`source` false) or its default event interface (true), with
// one reference; null when there is none.
ITypeInfo* OwnInterfaceTypeInfo(bool source);

}  // namespace host::com
