/*
 * Draws and measures the designer's text with one font at a fixed 96 pixels per inch, whatever the
 * display's density, and words the status line.
 */
#include "host/window/designer_parts.h"

#include "host/automation/text.h"
#include "host/render/text_metrics.h"

namespace host::designer {
namespace {

constexpr double kUiPixelsPerInch = 96;

const FontStyle& UiFont() {
  static const FontStyle font{u"DejaVu Sans", 9, false, false};
  return font;
}

}  // namespace

void DrawUiText(Canvas& canvas, const std::string& text, int x, int y, uint32_t colour,
                const PixelRect& clip) {
  // The canvas holds one clip, and it is reset afterwards, so a caller with a clip of its own must
  // set it again.
  canvas.SetClip(clip);
  canvas.DrawText(UiFont(), Utf16FromUtf8(text), x, y, colour, kUiPixelsPerInch);
  canvas.ResetClip();
}

int UiTextWidth(const std::string& text) {
  // The cast drops the fraction: 41.7 pixels become 41.
  return static_cast<int>(TextWidthPixels(UiFont(), Utf16FromUtf8(text), kUiPixelsPerInch));
}

void Status::Say(std::string said) {
  text = std::move(said);
  is_error = false;
}

void Status::Fail(const RuntimeError& error) {
  text = "error " + std::to_string(error.Number()) + ": " + error.Description();
  is_error = true;
}

}  // namespace host::designer
