#pragma once
// Interfaces a COM object adds to its own identity: their IUnknown methods go to that object, so
// they share its reference count and QueryInterface.

#include <windows.h>
// After windows.h:
#include <unknwn.h>

namespace host::com {

class ComExtension {
 public:
  virtual ~ComExtension() = default;
  // The object these interfaces belong to; called once, before any Find.
  virtual void Attach(IUnknown* outer) = 0;
  // The interface `iid` as one of these, with no reference added; null when it is not one.
  virtual void* Find(REFIID iid) = 0;
};

}  // namespace host::com
