#pragma once
// What keeps a control library loaded: its live COM objects and its class factory locks.

namespace host::com {

void ObjectCreated();
void ObjectDestroyed();
// IClassFactory::LockServer.
void LockModule(bool lock);
// True while an object lives or a lock is held: DllCanUnloadNow answers S_FALSE.
bool ModuleInUse();

}  // namespace host::com
