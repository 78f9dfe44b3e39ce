#pragma once
// An image element: windowless and, without a picture, transparent; used as a hit area.

#include "host/elements/element.h"

namespace host {

class Image : public Element {
 public:
  using Element::Element;

  MouseHandler MouseDown, MouseMove, MouseUp;
  NotifyHandler DblClick;
};

}  // namespace host
