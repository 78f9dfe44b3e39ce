#include "host/view/hit_test.h"

#include "host/container/control_site.h"
#include "host/form/form.h"
#include "host/view/placement.h"

namespace host {
namespace {

// The front-most element under (x, y) among the children of `host`, whose (0, 0) falls at
// `origin`, within `clip`; then inside it, when it holds elements.
std::optional<Hit> Search(const ElementHost& host, int origin_x, int origin_y,
                          const PixelRect& clip, int x, int y) {
  const auto& children = host.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Element* child = *it;
    if (!child->Visible()) continue;
    const PixelRect rect = ElementRect(*child, origin_x, origin_y);
    if (!Contains(Intersect(rect, clip), x, y)) continue;
    if (const ElementHost* inside = child->Inside()) {
      const PixelRect inner = InnerRect(*child, rect);
      if (auto hit = Search(*inside, inner.x, inner.y, Intersect(inner, clip), x, y)) return hit;
    }
    if (!child->TakesPointer()) continue;
    const PointerPoint point = PointerPointOf(*child, rect, x, y);
    return Hit{child, point.x, point.y};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Hit> HitTestForm(const Form& form, int x, int y) {
  const auto& controls = form.Controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (!(*it)->Visible()) continue;
    const PixelRect rect = ControlRect(**it, form.Services());
    if (!Contains(rect, x, y)) continue;
    // The control's own surface takes no pointer input.
    return Search((*it)->Control(), rect.x, rect.y, rect, x, y);
  }
  return std::nullopt;
}

std::optional<PointerPoint> LocalPoint(const Form& form, const Element& element, int x, int y) {
  std::optional<PixelRect> rect = RectOnForm(form, element);
  if (!rect) return std::nullopt;
  return PointerPointOf(element, *rect, x, y);
}

}  // namespace host
