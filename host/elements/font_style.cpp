/*
 * A null font yields the style of one shared default font.
 */
#include "host/elements/font_style.h"

namespace host {

const FontStyle& StyleOf(const FontPtr& font) {
  static const Font kDefaults;
  return font ? font->Style() : kDefaults.Style();
}

}  // namespace host
