#pragma once
// An image element: windowless and, without a picture, transparent; used as a hit area. Pointer
// positions reach its handlers in twips from its corner.

#include "host/elements/element.h"

namespace host {

class Image : public Element {
 public:
  using Element::Element;

  bool TakesPointer() const override { return true; }
};

}  // namespace host
