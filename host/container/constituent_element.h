#pragma once
// The place an embedded control takes among the elements of its holder, so that painting and
// pointer input find it in the stacking order like any other element.

#include "host/elements/element.h"

namespace host {

class ControlSite;

class ConstituentElement : public Element {
 public:
  ConstituentElement(ElementHost& holder, ControlSite& site);
  ControlSite& Site() const { return site_; }
  // The embedded control's surface lies inside it.
  ElementHost* Inside() override;

 private:
  ControlSite& site_;
};

}  // namespace host
