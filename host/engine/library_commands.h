#pragma once
// formhost's commands on control libraries: register, unregister, and print a type library.
//
// A library is named by its path (anything with a folder in it, "./libSongdeck.so" for one in
// the current folder) or by the name of a registered library ("Songdeck"); a bare name is never
// taken for a file of the current folder.

#include <iosfwd>
#include <string>

namespace host {

// Each returns the process exit code and reports failures on `err`.
int RegisterLibrary(const std::string& name_or_path, bool unregister, std::ostream& out,
                    std::ostream& err);
int PrintTypeLibrary(const std::string& name_or_path, std::ostream& out, std::ostream& err);

// What to do about a class that is not registered, for a message; empty for any other error.
std::string RegistrationHint(int32_t error_number, const std::string& description);

}  // namespace host
