#include "host/view/placement.h"

#include <algorithm>

#include "host/container/control_site.h"
#include "host/form/form.h"

namespace host {
namespace {

struct Origin {
  int x = 0;
  int y = 0;
};

// Where a host's (0, 0) falls on the form: inside the border of the element it is the inside
// of, or at the corner of a control of the form.
std::optional<Origin> OriginOnForm(const Form& form, const ElementHost& host) {
  if (const Element* holder = host.InsideOf()) {
    std::optional<PixelRect> rect = RectOnForm(form, *holder);
    if (!rect) return std::nullopt;
    const PixelRect inner = InnerRect(*holder, *rect);
    return Origin{inner.x, inner.y};
  }
  for (const auto& site : form.Controls()) {
    if (&site->Control() == &host) {
      const PixelRect rect = ControlRect(*site, form.Services());
      return Origin{rect.x, rect.y};
    }
  }
  return std::nullopt;
}

}  // namespace

PixelRect ControlRect(const ControlSite& site, const ElementServices& services) {
  const int x = PixelEdge(PixelsOfTwips(site.LeftTwips(), services.TwipsPerPixelX()));
  const int y = PixelEdge(PixelsOfTwips(site.TopTwips(), services.TwipsPerPixelY()));
  const int width = PixelEdge(PixelsOfTwips(site.ExtentWidth(), services.TwipsPerPixelX()));
  const int height = PixelEdge(PixelsOfTwips(site.ExtentHeight(), services.TwipsPerPixelY()));
  return PixelRect{x, y, std::max(0, width), std::max(0, height)};
}

std::optional<PixelRect> RectOnForm(const Form& form, const Element& element) {
  std::optional<Origin> origin = OriginOnForm(form, element.Parent());
  if (!origin) return std::nullopt;
  return ElementRect(element, origin->x, origin->y);
}

}  // namespace host
