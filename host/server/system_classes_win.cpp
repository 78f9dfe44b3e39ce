/*
 * Writes, removes and looks up a control's class in the Windows registry. Writing and removing
 * first turn the scope into a root key and a path prefix, then build each key below it from the
 * same helpers, so removal finds what registration wrote. A lookup goes from the programmatic id
 * to the class id and from there to the library's path. Failed writes throw, failed reads come
 * back as an empty optional, and failed deletions are passed over.
 */
#include <windows.h>

#include "host/automation/runtime_error.h"
#include "host/platform/utf8_path.h"
#include "host/platform/windows_text.h"
#include "host/server/system_classes.h"

namespace host {
namespace {

// OLEMISC_RECOMPOSEONRESIZE | CANTLINKINSIDE | INSIDEOUT | ACTIVATEWHENVISIBLE |
// SETCLIENTSITEFIRST: what a container asks of an in-place control.
constexpr const wchar_t* kMiscStatus = L"131473";

// Takes the code a registry call returned, since those calls report failure by their result and
// not through GetLastError.
[[noreturn]] void CannotWrite(const std::wstring& key, LONG code) {
  throw RuntimeError(kErrFileAccess, "Cannot write the system class registry key " +
                                         Utf8FromWide(key) + ": " +
                                         WindowsErrorText(static_cast<DWORD>(code)));
}

// The prefix is joined to a key as it stands, so it is either empty or ends in a backslash.
struct ScopeRoot {
  HKEY root;
  std::wstring prefix;
};

ScopeRoot RootOf(ClassScope scope) {
  if (scope == ClassScope::User) return {HKEY_CURRENT_USER, L"Software\\Classes\\"};
  return {HKEY_CLASSES_ROOT, L""};
}

// Creates `key` under the scope's root and sets its default value, and `name` = `value` when
// a name is given.
void WriteKey(const ScopeRoot& root, const std::wstring& key, const std::wstring* value,
              const wchar_t* name = nullptr, const std::wstring* named_value = nullptr) {
  const std::wstring path = root.prefix + key;
  HKEY handle = nullptr;
  LONG code = ::RegCreateKeyExW(root.root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                                nullptr);
  // No handle has been opened at this point, so there is none to close before throwing.
  if (code != ERROR_SUCCESS) CannotWrite(path, code);
  auto set = [&](const wchar_t* value_name, const std::wstring& text) {
    // The size is in bytes and includes the terminating null: L"0" is two characters of two bytes,
    // so 4.
    return ::RegSetValueExW(handle, value_name, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  };
  // A null value leaves the default unset, for a key such as Control whose presence is all that
  // gets written.
  if (value != nullptr) code = set(nullptr, *value);
  if (code == ERROR_SUCCESS && name != nullptr) code = set(name, *named_value);
  ::RegCloseKey(handle);
  // Thrown only once the handle is closed, because CannotWrite does not return. The code is that
  // of the first value that failed, as a failed default skips the named value.
  if (code != ERROR_SUCCESS) CannotWrite(path, code);
}

// Asks for the size, then for the text. A missing key, an unset default, a value that is not text,
// or one that outgrew the buffer between the two calls all give an empty optional.
std::optional<std::wstring> ReadDefault(HKEY root, const std::wstring& key) {
  DWORD size = 0;
  if (::RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The reported size counts the terminating null, which must not stay in the string: a
  // 38-character class id comes back as 78 bytes, makes 39 characters, and is cut to 38.
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

std::wstring ClassKey(const ClassEntry& entry) {
  return L"CLSID\\" + WideFromUtf8(entry.clsid.ToString());
}

// Ends at the library's id, above the version, so deleting this key takes every version below it
// along.
std::wstring TypeLibraryKey(const ClassEntry& entry) {
  return L"TypeLib\\" + WideFromUtf8(entry.type_library.ToString());
}

// The type library the library carries as its TYPELIB resource 1, under TypeLib\{LIBID}\VERSION,
// for this process's kind of Windows; the class names it with its TypeLib and Version keys.
void WriteTypeLibrary(const ScopeRoot& root, const ClassEntry& entry) {
  const std::wstring class_key = ClassKey(entry);
  const std::wstring library_id = WideFromUtf8(entry.type_library.ToString());
  const std::wstring version = WideFromUtf8(entry.version);
  const std::wstring key = TypeLibraryKey(entry) + L"\\" + version;
  const std::wstring name = WideFromUtf8(entry.name) + L" type library";
  const std::wstring library = entry.library.wstring();
  const std::wstring folder = entry.library.parent_path().wstring();
  const std::wstring flags = L"0";
  // The 0 is the language-neutral locale. Version 1.0 in a 64-bit process therefore puts the path
  // under 1.0\0\win64.
  const wchar_t* platform = sizeof(void*) == 8 ? L"\\0\\win64" : L"\\0\\win32";
  WriteKey(root, class_key + L"\\TypeLib", &library_id);
  WriteKey(root, class_key + L"\\Version", &version);
  WriteKey(root, key, &name);
  WriteKey(root, key + platform, &library);
  WriteKey(root, key + L"\\FLAGS", &flags);
  WriteKey(root, key + L"\\HELPDIR", &folder);
}

}  // namespace

// On Windows a path is absolute only with both a drive or share and a root: C:\cfg moves the class
// registry to the file, while \cfg or cfg leaves the system's in use.
bool SystemClassRegistryInUse() {
  return !PathFromUtf8(EnvironmentVariable(L"XDG_CONFIG_HOME")).is_absolute();
}

// Keys are written one by one, and the first failure throws with the earlier ones left in place.
// Registering again overwrites the values already there.
void WriteSystemClass(const ClassEntry& entry, ClassScope scope) {
  const ScopeRoot root = RootOf(scope);
  const std::wstring class_key = ClassKey(entry);
  const std::wstring name = WideFromUtf8(entry.name);
  const std::wstring prog_id = WideFromUtf8(entry.prog_id);
  const std::wstring library = entry.library.wstring();
  const std::wstring apartment = L"Apartment";
  const std::wstring bitmap = WideFromUtf8(entry.toolbox_bitmap);
  const std::wstring clsid = WideFromUtf8(entry.clsid.ToString());
  const std::wstring misc = L"0";
  const std::wstring misc_aspect = kMiscStatus;
  WriteKey(root, class_key, &name);
  // Apartment tells COM to create the control on a single-threaded apartment, so its calls arrive
  // on that one thread.
  WriteKey(root, class_key + L"\\InprocServer32", &library, L"ThreadingModel", &apartment);
  WriteKey(root, class_key + L"\\ProgID", &prog_id);
  WriteKey(root, class_key + L"\\VersionIndependentProgID", &prog_id);
  if (entry.control) WriteKey(root, class_key + L"\\Control", nullptr);
  WriteKey(root, class_key + L"\\ToolboxBitmap32", &bitmap);
  WriteKey(root, class_key + L"\\MiscStatus", &misc);
  WriteKey(root, class_key + L"\\MiscStatus\\1", &misc_aspect);
  // The way in from the programmatic id: FindSystemClass reads the CLSID subkey written next, and
  // RemoveSystemClass checks it for ownership.
  WriteKey(root, prog_id, &name);
  WriteKey(root, prog_id + L"\\CLSID", &clsid);
  WriteTypeLibrary(root, entry);
}

// Deletion results are not examined, so removing a class that was never registered raises no
// error.
void RemoveSystemClass(const ClassEntry& entry, ClassScope scope) {
  const ScopeRoot root = RootOf(scope);
  const std::wstring prog_id = root.prefix + WideFromUtf8(entry.prog_id);
  // Read before anything is deleted, as the CLSID subkey goes with the programmatic id's tree.
  const std::optional<std::wstring> named = ReadDefault(root.root, prog_id + L"\\CLSID");
  // If another class has since taken the programmatic id, or its text does not parse as an id, the
  // comparison fails and that key stays.
  if (named && Guid::Parse(Utf8FromWide(*named)) == entry.clsid) {
    ::RegDeleteTreeW(root.root, prog_id.c_str());
  }
  ::RegDeleteTreeW(root.root, (root.prefix + ClassKey(entry)).c_str());
  ::RegDeleteTreeW(root.root, (root.prefix + TypeLibraryKey(entry)).c_str());
}

// HKEY_CLASSES_ROOT merges the current user's classes with the machine's, so a registration made
// in either scope is found.
std::optional<ClassEntry> FindSystemClass(const std::string& prog_id) {
  const std::optional<std::wstring> clsid_text =
      ReadDefault(HKEY_CLASSES_ROOT, WideFromUtf8(prog_id) + L"\\CLSID");
  if (!clsid_text) return std::nullopt;
  const std::optional<Guid> clsid = Guid::Parse(Utf8FromWide(*clsid_text));
  if (!clsid) return std::nullopt;
  // Only the class id, programmatic id and library are filled in; the other fields keep their
  // defaults. The class id has to be set before ClassKey can build the path.
  ClassEntry entry;
  entry.clsid = *clsid;
  entry.prog_id = prog_id;
  const std::optional<std::wstring> library =
      ReadDefault(HKEY_CLASSES_ROOT, ClassKey(entry) + L"\\InprocServer32");
  if (!library) return std::nullopt;
  entry.library = std::filesystem::path(*library);
  return entry;
}

}  // namespace host
