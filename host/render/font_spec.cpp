/*
 * Hands out font specs, reading null as a shared default-constructed font.
 */
#include "host/render/font_spec.h"

namespace host {

const FontSpec& SpecOf(const FontPtr& font) {
  // Static because the returned reference must outlive the call.
  static const Font kDefaults;
  return font ? font->Spec() : kDefaults.Spec();
}

}  // namespace host
