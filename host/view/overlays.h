#pragma once
// What the container draws over a form, never the controls: the focus mark round the control
// that holds the focus at run time, and the designer's frame round the selected control with its
// eight handles (and which handle lies under a point).

#include <optional>

#include "host/form/form_designer.h"
#include "host/render/canvas.h"

namespace host {

// Each handle is a square this many pixels a side, centred on the frame.
inline constexpr int kHandlePixels = 7;

PixelRect HandleRect(const PixelRect& control, Handle handle);
// The handle under (x, y), in pixels of the form.
std::optional<Handle> HandleAt(const PixelRect& control, int x, int y);
// The frame one pixel outside the control, and the handles on it.
void DrawSelection(Canvas& canvas, const PixelRect& control);
// A dotted line one pixel outside the control.
void DrawFocusMark(Canvas& canvas, const PixelRect& control);

}  // namespace host
