/*
 * Generates the exported functions of a control library from one macro, each a thin call into the
 * host's registration, class object or unload code. The type library function and the factory that
 * ServerFactory() returns are the two things these functions pass on. HOST_DEFINE_SERVER_OBJECTS
 * comes first because the later functions use ServerFactory.
 */
#pragma once
// Defines the entry points of a Windows control library serving `ControlClass`: the standard
// ones a COM client calls (the library's .def file exports them undecorated), and the runtime's
// own type library and resource entry points.

#include <windows.h>
// After windows.h:
#include <ole2.h>

#include <cstdint>
#include <vector>

#include "host/com/entry_points.h"
#include "host/server/server.h"

// Use it once in a library, at file scope: a second use would define the same exported names
// again. `type_library` is the name of a function, since the macro adds the call parentheses
// itself. ServerAddress gives the registration calls an address that lies inside this library.
// Whether the library may unload also depends on the factory's live instances, which are passed to
// CanUnloadNow. Inside the body a comment with two slashes would swallow the lines joined after it
// by the backslashes.
#define HOST_DEFINE_COM_CONTROL_SERVER(ControlClass, type_library, toolbox_bitmap)              \
  HOST_DEFINE_SERVER_OBJECTS(ControlClass, toolbox_bitmap)                                      \
  namespace {                                                                                   \
  const void* ServerAddress() {                                                                 \
    return reinterpret_cast<const void*>(&ServerFactory);                                       \
  }                                                                                             \
  }                                                                                             \
  STDAPI DllRegisterServer() {                                                                  \
    return host::RegisterServer(type_library(), ServerAddress());                               \
  }                                                                                             \
  STDAPI DllUnregisterServer() {                                                                \
    return host::UnregisterServer(type_library(), ServerAddress());                             \
  }                                                                                             \
  STDAPI DllInstall(BOOL install, LPCWSTR command_line) {                                       \
    return host::com::Install(type_library(), ServerAddress(), install != FALSE, command_line); \
  }                                                                                             \
  STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {                        \
    return host::com::GetClassObject(type_library(), ServerFactory(), clsid, iid, object);      \
  }                                                                                             \
  STDAPI DllCanUnloadNow() {                                                                    \
    return host::com::CanUnloadNow(ServerFactory().HasLiveInstances());                         \
  }                                                                                             \
  HOST_DEFINE_RUNTIME_ENTRY_POINTS(extern "C", type_library)
