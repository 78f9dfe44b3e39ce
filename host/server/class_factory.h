#pragma once
// What a control library hands out through its entry points: a class factory for its one class,
// and the result codes the entry points answer with.

#include <cstdint>
#include <memory>

#include "host/automation/guid.h"
#include "host/automation/type_info.h"

namespace host {

class Runtime;
class UserControl;

constexpr int32_t kResultOk = 0;
constexpr int32_t kResultFalse = 1;
constexpr int32_t kResultFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kResultNoInterface = static_cast<int32_t>(0x80004002u);
constexpr int32_t kResultPointer = static_cast<int32_t>(0x80004003u);
constexpr int32_t kResultClassNotAvailable = static_cast<int32_t>(0x80040111u);

// The interface id a caller passes to DllGetClassObject to ask for a ClassFactory.
inline constexpr Guid kClassFactoryInterface{
    0x6A1F0001, 0x7C2E, 0x4B1D, {0x9E, 0x51, 0x2F, 0x40, 0x8C, 0x13, 0xA7, 0x01}};

class ClassFactory {
 public:
  virtual ~ClassFactory() = default;
  // A new, unsited instance: the container sites it and runs its life cycle.
  virtual std::shared_ptr<UserControl> CreateInstance(Runtime& runtime) = 0;
};

// The calling convention of the standard entry points: Windows' own (stdcall on 32-bit).
#ifdef _WIN32
#define HOST_ENTRY_CALL __stdcall
#else
#define HOST_ENTRY_CALL
#endif

// The entry points each control library exports with C linkage.
extern "C" {
using DllRegisterServerFn = int32_t(HOST_ENTRY_CALL*)();
using DllUnregisterServerFn = int32_t(HOST_ENTRY_CALL*)();
using DllGetClassObjectFn = int32_t(HOST_ENTRY_CALL*)(const Guid* clsid, const Guid* iid,
                                                      void** object);
using DllCanUnloadNowFn = int32_t(HOST_ENTRY_CALL*)();
// The library's type library, as its embedded type information.
using DllGetTypeLibraryFn = const TypeLibraryInfo* (*)();
// A resource of the library (the toolbox bitmap is 30000); null when there is none.
using DllGetResourceFn = const uint8_t* (*)(int32_t id, size_t* size);
}

}  // namespace host
