// A build without HarfBuzz and FriBidi: all text takes each character's own glyph, left to right.

#include "host/render/text_shaping.h"

namespace host {

bool NeedsShaping(std::u16string_view /*text*/) {
  return false;
}

const ShapedLine& ShapedLineOf(FontState& /*state*/, GlyphTable& /*table*/,
                               std::u16string_view /*text*/) {
  static const ShapedLine empty;
  return empty;
}

}  // namespace host
