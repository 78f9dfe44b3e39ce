/*
 * Adds up the pixels of the pictures in a form's property bags and turns an excess over the limit
 * into message text, where an empty string means the form fits.
 */
#include "host/form/form_limits.h"

#include "host/elements/picture.h"

namespace host {

int64_t FormPicturePixels(const SavedForm& form) {
  int64_t pixels = 0;
  for (const SavedControl& control : form.controls) {
    for (const std::string& key : control.properties.Keys()) {
      const Variant& value = control.properties.At(key);
      if (value.Type() != VarType::Object) continue;
      if (auto* picture = dynamic_cast<const Picture*>(value.Object().get())) {
        // A picture held by two properties counts twice.
        pixels += int64_t{picture->PixelWidth()} * picture->PixelHeight();
      }
    }
  }
  return pixels;
}

std::string FormPictureProblem(const SavedForm& form) {
  if (FormPicturePixels(form) <= kMaxFormPicturePixels) return {};
  return "its pictures have more than " + std::to_string(kMaxFormPicturePixels) +
         " pixels together";
}

}  // namespace host
