#pragma once
// Where elements fall in pixels: one set of rules for painting and for finding what lies under
// the pointer.

#include <optional>

#include "host/render/canvas.h"

namespace host {

class ControlSite;
class Element;
class ElementHost;
class Form;
class PictureBox;
class Runtime;

// Twips as whole pixels, half to even, held far inside the int range.
int64_t PixelsOfTwips(double twips, double twips_per_pixel);
int PixelEdge(int64_t pixels);

// The element's rectangle when its host's (0, 0) falls at (origin_x, origin_y).
PixelRect ElementRect(const ElementHost& host, const Element& element, int origin_x, int origin_y,
                      const Runtime& runtime);
// A picture box's inner area, inside its border, for the box at `rect`.
PixelRect InnerRect(const PictureBox& box, const PixelRect& rect);
// Where a control of a form has its top-left corner.
PixelRect ControlRect(const ControlSite& site, const Runtime& runtime);

// The element's rectangle on its form, following it up through picture boxes and embedded
// controls; null when it is not on `form`.
std::optional<PixelRect> RectOnForm(const Form& form, const Element& element);

}  // namespace host
