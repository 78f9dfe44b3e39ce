// Shaped layout: FriBidi gives each character its embedding level (the paragraph's direction
// from its first strong character), the text is split into runs of one level, one font and one
// script, HarfBuzz shapes each run with its FreeType face, and the runs are put in display order.

#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "host/render/text_shaping.h"

namespace host {
namespace {

// A run of characters [begin, end) shaped alike, and its glyphs [glyph_begin, glyph_end) in a
// shared list, positioned from the run's own start.
struct Run {
  size_t begin;
  size_t end;
  FriBidiLevel level;
  OpenFace* face;
  hb_script_t script;
  size_t glyph_begin = 0;
  size_t glyph_end = 0;
  int64_t width = 0;
};

// Characters that belong with the one before them: marks, joiners, direction and other format
// controls, variation selectors.
bool Attaches(hb_unicode_funcs_t* unicode, char32_t cp) {
  switch (hb_unicode_general_category(unicode, cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF);
  }
}

// The face for each character: the text's own when it has the character, else the first
// fallback that has it; a character that attaches stays with the one before it when that face
// has it too (a format control always does).
std::vector<OpenFace*> FacesOf(FontState& state, OpenFace& own, const std::vector<char32_t>& text,
                               hb_unicode_funcs_t* unicode) {
  std::vector<OpenFace*> faces(text.size(), &own);
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = text[i];
    if (i > 0 && Attaches(unicode, cp) &&
        (hb_unicode_general_category(unicode, cp) == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
         FT_Get_Char_Index(faces[i - 1]->face, cp) != 0)) {
      faces[i] = faces[i - 1];
      continue;
    }
    if (FT_Get_Char_Index(own.face, cp) != 0) continue;
    if (OpenFace* fallback = FallbackFace(state, own.face, cp)) faces[i] = fallback;
  }
  return faces;
}

// Each character's script; characters of no script of their own (spaces, digits, marks) take
// the one before them, or at the start the first one after.
std::vector<hb_script_t> ScriptsOf(const std::vector<char32_t>& text, hb_unicode_funcs_t* unicode) {
  std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_INVALID;
  for (size_t i = 0; i < text.size(); ++i) {
    const hb_script_t script = hb_unicode_script(unicode, text[i]);
    if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN)
      last = script;
    scripts[i] = last;
  }
  hb_script_t next = HB_SCRIPT_COMMON;
  for (size_t i = text.size(); i-- > 0;) {
    if (scripts[i] == HB_SCRIPT_INVALID) {
      scripts[i] = next;
    } else {
      next = scripts[i];
    }
  }
  return scripts;
}

// The embedding level of each character; all 0 (left to right) if FriBidi fails.
std::vector<FriBidiLevel> LevelsOf(const std::vector<char32_t>& text) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
  fribidi_get_bidi_types(chars, length, types.data());
  fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                          levels.data()) == 0) {
    std::fill(levels.begin(), levels.end(), 0);
  }
  return levels;
}

// Puts the runs, given in text order, into display order: from the highest level down to the
// lowest odd one, every stretch of runs at that level or above is reversed.
void ToDisplayOrder(std::vector<Run>& runs) {
  int highest = 0;
  int lowest_odd = 1000;
  for (const Run& run : runs) {
    highest = std::max(highest, int{run.level});
    if (run.level % 2 == 1) lowest_odd = std::min(lowest_odd, int{run.level});
  }
  for (int level = highest; level >= lowest_odd && level > 0; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < runs.size() && runs[end].level >= level) ++end;
      std::reverse(runs.begin() + static_cast<ptrdiff_t>(i),
                   runs.begin() + static_cast<ptrdiff_t>(end));
      i = end;
    }
  }
}

// Shapes one run with its face at the table's size, the whole text around it as context; its
// glyphs go on `glyphs`, placed from the run's start.
void ShapeRun(FontState& state, GlyphTable& table, const std::vector<char32_t>& text, Run& run,
              hb_buffer_t* buffer, std::vector<ShapedGlyph>& glyphs) {
  OpenFace& open = *run.face;
  run.glyph_begin = glyphs.size();
  run.glyph_end = glyphs.size();
  if (!SetSize(open, table.size_points, table.pixels_per_inch)) return;
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                      static_cast<int>(text.size()), static_cast<unsigned>(run.begin),
                      static_cast<int>(run.end - run.begin));
  hb_buffer_set_direction(buffer, run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, run.script);
  hb_buffer_set_language(buffer, hb_language_get_default());
  hb_buffer_set_flags(
      buffer, static_cast<hb_buffer_flags_t>((run.begin == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                             (run.end == text.size() ? HB_BUFFER_FLAG_EOT : 0)));
  hb_font_t* font = hb_ft_font_create_referenced(open.face);
  // Advances as the unshaped path measures them: hinted.
  hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT);
  hb_shape(font, buffer, nullptr, 0);
  hb_font_destroy(font);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  int64_t pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    const uint32_t glyph = GlyphOfIndex(state, table, open, infos[i].codepoint);
    glyphs.push_back(ShapedGlyph{glyph, pen + positions[i].x_offset, positions[i].y_offset});
    pen += positions[i].x_advance;
  }
  run.glyph_end = glyphs.size();
  run.width = pen;
}

ShapedLine Shape(FontState& state, GlyphTable& table, std::u16string_view text16) {
  std::vector<char32_t> text;
  text.reserve(text16.size());
  for (size_t i = 0; i < text16.size();) {
    char32_t cp = text16[i++];
    if (cp >= 0xD800 && cp <= 0xDBFF && i < text16.size() && text16[i] >= 0xDC00 &&
        text16[i] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text16[i] - 0xDC00);
      ++i;
    }
    text.push_back(cp == U'\t' ? U' ' : cp);
  }
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  const std::vector<FriBidiLevel> levels = LevelsOf(text);
  const std::vector<OpenFace*> faces = FacesOf(state, *table.face, text, unicode);
  const std::vector<hb_script_t> scripts = ScriptsOf(text, unicode);

  std::vector<Run> runs;
  for (size_t i = 0; i < text.size(); ++i) {
    if (runs.empty() || runs.back().level != levels[i] || runs.back().face != faces[i] ||
        runs.back().script != scripts[i]) {
      runs.push_back(Run{i, i, levels[i], faces[i], scripts[i]});
    }
    runs.back().end = i + 1;
  }
  std::vector<ShapedGlyph> glyphs;
  hb_buffer_t* buffer = hb_buffer_create();
  for (Run& run : runs) ShapeRun(state, table, text, run, buffer, glyphs);
  hb_buffer_destroy(buffer);
  // The faces were sized for this table: the next lookup of the last font sizes its face again.
  SetSize(*table.face, table.size_points, table.pixels_per_inch);
  state.last_face = nullptr;

  ToDisplayOrder(runs);
  ShapedLine line;
  line.glyphs.reserve(glyphs.size());
  for (const Run& run : runs) {
    for (size_t i = run.glyph_begin; i < run.glyph_end; ++i) {
      ShapedGlyph glyph = glyphs[i];
      glyph.x += line.width;
      line.glyphs.push_back(glyph);
    }
    line.width += run.width;
  }
  return line;
}

}  // namespace

const ShapedLine& ShapedLineOf(FontState& state, GlyphTable& table, std::u16string_view text) {
  auto found = table.shaped.find(text);
  if (found != table.shaped.end()) return found->second;
  ShapedLine line = Shape(state, table, text);
  // A line counts towards the bound on what the tables hold like its glyphs.
  state.glyph_count += line.glyphs.size() + 1;
  return table.shaped.emplace(std::u16string(text), std::move(line)).first->second;
}

}  // namespace host
