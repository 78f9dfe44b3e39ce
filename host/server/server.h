#pragma once
// What the entry points of a self-registering control library do, carried out by the runtime
// from the library's type library.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/server/class_factory.h"
#include "host/server/system_classes.h"

namespace host {

constexpr int32_t kToolboxBitmapResource = 30000;

// Writes (or removes) the library's class into the per-user class registry, or on Windows the
// system's in `scope` (see SystemClassRegistryInUse). `module_address` is any address inside the
// library, from which its path is found. Returns an error result on failure; LastServerError()
// then says why.
int32_t RegisterServer(const TypeLibraryInfo& library, const void* module_address,
                       ClassScope scope = ClassScope::Machine);
int32_t UnregisterServer(const TypeLibraryInfo& library, const void* module_address,
                         ClassScope scope = ClassScope::Machine);
const std::string& LastServerError();

// A factory for a control class T, constructed as T(runtime), that counts its live instances so
// the library can answer whether it may be unloaded.
template <class T>
class ControlFactory : public ClassFactory {
 public:
  std::shared_ptr<UserControl> CreateInstance(Runtime& runtime) override {
    // Counted only once it exists: a constructor that throws leaves the count as it was. Should
    // the shared pointer fail to allocate, it runs the deleter, which gives the count back.
    auto object = std::make_unique<T>(runtime);
    auto counter = live_;
    ++*counter;
    return std::shared_ptr<T>(object.release(), [counter](T* instance) {
      delete instance;
      --*counter;
    });
  }
  bool HasLiveInstances() const { return *live_ > 0; }

 private:
  std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

// DllGetClassObject's work for a library with one class.
int32_t GetClassObject(const TypeLibraryInfo& library, ClassFactory& factory, const Guid* clsid,
                       const Guid* iid, void** object);

}  // namespace host

// An entry point of a control library, exported by name with C linkage. On Windows the library
// exports these and nothing else; elsewhere the library is built with hidden visibility.
#ifdef _WIN32
#define HOST_ENTRY_POINT extern "C" __declspec(dllexport)
#else
#define HOST_ENTRY_POINT extern "C" __attribute__((visibility("default")))
#endif

// What the entry points of a control library serving `ControlClass` share: its class factory and
// the bytes of its toolbox bitmap, drawn by `toolbox_bitmap()` once.
#define HOST_DEFINE_SERVER_OBJECTS(ControlClass, toolbox_bitmap) \
  namespace {                                                    \
  host::ControlFactory<ControlClass>& ServerFactory() {          \
    static host::ControlFactory<ControlClass> factory;           \
    return factory;                                              \
  }                                                              \
  const std::vector<uint8_t>& ServerToolboxBitmap() {            \
    static const std::vector<uint8_t> bitmap = toolbox_bitmap(); \
    return bitmap;                                               \
  }                                                              \
  }

// The entry points the runtime itself calls: the type library and the resources, each declared
// with `linkage`.
#define HOST_DEFINE_RUNTIME_ENTRY_POINTS(linkage, type_library)                \
  linkage const host::TypeLibraryInfo* DllGetTypeLibrary() {                   \
    return &type_library();                                                    \
  }                                                                            \
  linkage const uint8_t* DllGetResource(int32_t id, size_t* size) {            \
    if (id != host::kToolboxBitmapResource || size == nullptr) return nullptr; \
    *size = ServerToolboxBitmap().size();                                      \
    return ServerToolboxBitmap().data();                                       \
  }

// Defines the entry points of a control library serving `ControlClass`, whose type library is
// returned by `type_library()` and whose toolbox bitmap bytes by `toolbox_bitmap()`.
#define HOST_DEFINE_CONTROL_SERVER(ControlClass, type_library, toolbox_bitmap)                    \
  HOST_DEFINE_SERVER_OBJECTS(ControlClass, toolbox_bitmap)                                        \
  HOST_ENTRY_POINT int32_t DllRegisterServer() {                                                  \
    return host::RegisterServer(type_library(), reinterpret_cast<const void*>(&ServerFactory));   \
  }                                                                                               \
  HOST_ENTRY_POINT int32_t DllUnregisterServer() {                                                \
    return host::UnregisterServer(type_library(), reinterpret_cast<const void*>(&ServerFactory)); \
  }                                                                                               \
  HOST_ENTRY_POINT int32_t DllGetClassObject(const host::Guid* clsid, const host::Guid* iid,      \
                                             void** object) {                                     \
    return host::GetClassObject(type_library(), ServerFactory(), clsid, iid, object);             \
  }                                                                                               \
  HOST_ENTRY_POINT int32_t DllCanUnloadNow() {                                                    \
    return ServerFactory().HasLiveInstances() ? host::kResultFalse : host::kResultOk;             \
  }                                                                                               \
  HOST_DEFINE_RUNTIME_ENTRY_POINTS(HOST_ENTRY_POINT, type_library)
