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

#define HOST_DEFINE_COM_CONTROL_SERVER(ControlClass, type_library, toolbox_bitmap)              \
  namespace {                                                                                   \
  host::ControlFactory<ControlClass>& ServerFactory() {                                         \
    static host::ControlFactory<ControlClass> factory;                                          \
    return factory;                                                                             \
  }                                                                                             \
  const std::vector<uint8_t>& ServerToolboxBitmap() {                                           \
    static const std::vector<uint8_t> bitmap = toolbox_bitmap();                                \
    return bitmap;                                                                              \
  }                                                                                             \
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
  extern "C" const host::TypeLibraryInfo* DllGetTypeLibrary() {                                 \
    return &type_library();                                                                     \
  }                                                                                             \
  extern "C" const uint8_t* DllGetResource(int32_t id, size_t* size) {                          \
    if (id != host::kToolboxBitmapResource || size == nullptr) return nullptr;                  \
    *size = ServerToolboxBitmap().size();                                                       \
    return ServerToolboxBitmap().data();                                                        \
  }
