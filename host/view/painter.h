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

}  // namespace host
