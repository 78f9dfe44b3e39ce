#pragma once
// formhost's commands on control libraries: register, unregister, and print a type library.

#include <iosfwd>
#include <string>

namespace formhost {

// Each returns the process exit code and reports failures on `err`.
int RegisterLibrary(const std::string& path, bool unregister, std::ostream& out, std::ostream& err);
// `name_or_path`: a library file, or the name of a registered type library ("Songdeck").
int PrintTypeLibrary(const std::string& name_or_path, std::ostream& out, std::ostream& err);

}  // namespace formhost
