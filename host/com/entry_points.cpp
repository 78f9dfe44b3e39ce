/*
 * Turns a COM library's class factory, registration and unload requests into calls on the host's
 * server code, each answered with an HRESULT. GetClassObject chooses the factory by interface id,
 * and CanUnloadNow joins the caller's flag with the module count.
 */
#include "host/com/entry_points.h"

#include <cwchar>

#include "host/com/com_class_factory.h"
#include "host/com/module_count.h"
#include "host/server/server.h"

namespace host::com {
namespace {

static_assert(sizeof(Guid) == sizeof(GUID));

const Guid& AsGuid(REFGUID guid) {
  return *reinterpret_cast<const Guid*>(&guid);
}

}  // namespace

HRESULT GetClassObject(const TypeLibraryInfo& library, ClassFactory& factory, REFCLSID clsid,
                       REFIID iid, void** object) noexcept {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // Comes before the class id comparison because host::GetClassObject is handed the class id
  // itself.
  if (AsGuid(iid) == kClassFactoryInterface) {
    return host::GetClassObject(library, factory, &AsGuid(clsid), &AsGuid(iid), object);
  }
  if (!(AsGuid(clsid) == library.control_class.guid)) return CLASS_E_CLASSNOTAVAILABLE;
  if (!IsEqualIID(iid, IID_IClassFactory) && !IsEqualIID(iid, IID_IUnknown)) {
    return E_NOINTERFACE;
  }
  // The function is noexcept, so an exception from creation must end here; *object is then still
  // null.
  try {
    *object = CreateComClassFactory(factory, library.control_class.prog_id);
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT Install(const TypeLibraryInfo& library, const void* module_address, bool install,
                LPCWSTR command_line) noexcept {
  // The match ignores case, so "USER" also selects the current user; null or other text selects
  // the machine.
  const bool user = command_line != nullptr && ::_wcsicmp(command_line, L"user") == 0;
  const ClassScope scope = user ? ClassScope::User : ClassScope::Machine;
  return install ? RegisterServer(library, module_address, scope)
                 : UnregisterServer(library, module_address, scope);
}

HRESULT CanUnloadNow(bool live_instances) noexcept {
  return live_instances || ModuleInUse() ? S_FALSE : S_OK;
}

}  // namespace host::com
