/*
 * Finds the coclass in the type library inside this module's own file, and from it the default
 * incoming or event interface. Each call loads the library afresh, and the caller must release the
 * pointer it gets.
 */
#include "host/com/own_type_library.h"

#include <string>

namespace host::com {
namespace {

// The file this code is linked into: the control library itself.
std::wstring OwnModulePath() {
  HMODULE module = nullptr;
  // The address of a function in this module identifies it, and the unchanged reference count
  // means there is no handle to free.
  if (!::GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&OwnModulePath), &module)) {
    return {};
  }
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A result equal to the buffer size means the path was cut off. A 300-character path fills the
    // first 260, then fits in 520.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

ITypeInfo* OwnClassTypeInfo() {
  const std::wstring path = OwnModulePath();
  ITypeLib* library = nullptr;
  if (path.empty() || FAILED(::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library))) {
    return nullptr;
  }
  ITypeInfo* found = nullptr;
  const UINT count = library->GetTypeInfoCount();
  for (UINT i = 0; i < count && found == nullptr; ++i) {
    TYPEKIND kind{};
    if (SUCCEEDED(library->GetTypeInfoType(i, &kind)) && kind == TKIND_COCLASS) {
      if (FAILED(library->GetTypeInfo(i, &found))) found = nullptr;
    }
  }
  // The type information found holds its own reference to its library, so this one can go.
  library->Release();
  return found;
}

ITypeInfo* OwnInterfaceTypeInfo(bool source) {
  ITypeInfo* coclass = OwnClassTypeInfo();
  if (coclass == nullptr) return nullptr;
  ITypeInfo* found = nullptr;
  TYPEATTR* attributes = nullptr;
  if (SUCCEEDED(coclass->GetTypeAttr(&attributes))) {
    // The count is copied out because the attributes are invalid once released.
    const WORD count = attributes->cImplTypes;
    coclass->ReleaseTypeAttr(attributes);
    for (UINT i = 0; i < count && found == nullptr; ++i) {
      INT flags = 0;
      HREFTYPE reference = 0;
      if (FAILED(coclass->GetImplTypeFlags(i, &flags))) continue;
      const bool is_source = (flags & IMPLTYPEFLAG_FSOURCE) != 0;
      // Both flags must agree: an interface that is not the default is passed over even when its
      // direction matches.
      if ((flags & IMPLTYPEFLAG_FDEFAULT) == 0 || is_source != source) continue;
      if (FAILED(coclass->GetRefTypeOfImplType(i, &reference)) ||
          FAILED(coclass->GetRefTypeInfo(reference, &found))) {
        found = nullptr;
      }
    }
  }
  coclass->Release();
  return found;
}

}  // namespace host::com
