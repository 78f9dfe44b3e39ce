#pragma once
// What lies under a point of a form: the front-most element that takes pointer input there, and
// where the point is in that element's own units (a picture box's scale, twips for an image).

#include <optional>

#include "host/elements/geometry.h"

namespace host {

class Element;
class Form;

struct Hit {
  Element* element = nullptr;
  float x = 0;
  float y = 0;
};

// Labels let the pointer through; embedded controls are searched like the rest.
std::optional<Hit> HitTestForm(const Form& form, int x, int y);
// A point of the form in `element`'s own units, wherever the point lies.
std::optional<PointerPoint> LocalPoint(const Form& form, const Element& element, int x, int y);

}  // namespace host
