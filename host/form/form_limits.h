#pragma once
// What one form may hold, the same for form files, scripts, the designer and the API: the
// number of controls, and the pixels of all its pictures together.

#include <cstdint>
#include <string>

#include "host/form/form_file.h"

namespace host {

// Controls on one form. A form file with more is refused before any of them is created, and
// placing or loading one more raises the invalid call error (5).
constexpr size_t kMaxFormControls = 10000;

// The pixels of the pictures in the saved state of `form`, as a form file would hold them.
int64_t FormPicturePixels(const SavedForm& form);

// Why a form file could not hold `form`'s pictures (past kMaxFormPicturePixels together), or
// empty when it can.
std::string FormPictureProblem(const SavedForm& form);

}  // namespace host
