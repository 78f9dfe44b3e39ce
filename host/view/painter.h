#pragma once
// Paints what a control shows: its surface's background and every visible element on it, back
// to front, embedded controls included. Headless front ends use it to show and check controls.

#include "host/container/form.h"
#include "host/container/user_control.h"
#include "host/render/canvas.h"

namespace host {

// The control at its pixel size (its extent over the runtime's twips per pixel, held within the
// canvas limits); 0 by 0 before it is sited.
Canvas RenderSurface(const UserControl& control);

// Every visible control of `form` at its place, on a button-face background.
Canvas RenderForm(const Form& form, int width_px, int height_px);

}  // namespace host
