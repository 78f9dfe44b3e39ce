#pragma once
// Where each control and element of a form lands in pixels, following an element up through
// picture boxes and embedded controls. The pixel rules themselves are the elements' geometry.

#include <optional>

#include "host/elements/geometry.h"

namespace host {

class ControlSite;
class Element;
class ElementServices;
class Form;

// The pixels a control of a form covers.
PixelRect ControlRect(const ControlSite& site, const ElementServices& services);

// The element's rectangle on its form; null when it is not on `form`.
std::optional<PixelRect> RectOnForm(const Form& form, const Element& element);

}  // namespace host
