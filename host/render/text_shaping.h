#pragma once
// Text that needs shaping or bidirectional ordering, laid out into shaped glyphs.

#include <string_view>

#include "host/render/font_state.h"

namespace host {

// Whether `text` holds a character whose glyph depends on its neighbours or whose place depends
// on direction: right-to-left, Indic and South-East Asian scripts, combining marks, joiners and
// direction controls. Latin, Greek, Cyrillic, CJK and symbols alone do not. False for all text in
// a build without shaping.
bool NeedsShaping(std::u16string_view text);

// `text` laid out in the table's font and its fallbacks, at the table's size: shaped once, then
// kept with the table.
const ShapedLine& ShapedLineOf(FontState& state, GlyphTable& table, std::u16string_view text);

}  // namespace host
