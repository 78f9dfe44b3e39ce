/*
 * Puts an embedded control into its holder's elements under the site's name; the site must outlive
 * this element.
 */
#include "host/container/constituent_element.h"

#include "host/container/control_site.h"

namespace host {

ConstituentElement::ConstituentElement(ElementHost& holder, ControlSite& site)
    : Element(holder, site.Name()), site_(site) {
  MarkAsWindow();
}

ElementHost* ConstituentElement::Inside() {
  return &site_.Control();
}

}  // namespace host
