#pragma once
// Paints what a control shows: its surface's background and every visible element on it, back
// to front, embedded controls included. The window shows it; tests and scripts check it.

#include "host/render/canvas.h"

namespace host {

class Form;
class UserControl;

// The control at its pixel size (its extent over the runtime's twips per pixel, held within the
// canvas limits); 0 by 0 before it is sited.
Canvas RenderSurface(const UserControl& control);

// Every visible control of `form` at its place, on a button-face background.
Canvas RenderForm(const Form& form, int width_px, int height_px);

// Paints `control` with its top-left at (x, y) into `canvas`, inside the canvas's current clip.
void PaintSurface(const UserControl& control, Canvas& canvas, int x, int y);

// Paints the whole form into `canvas`, resizing it to width_px x height_px only when its size
// differs.
void RenderFormInto(const Form& form, Canvas& canvas, int width_px, int height_px);

}  // namespace host
