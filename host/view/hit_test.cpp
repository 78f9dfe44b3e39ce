#include "host/view/hit_test.h"

#include "host/container/constituent_element.h"
#include "host/container/form.h"
#include "host/container/runtime.h"
#include "host/elements/image.h"
#include "host/elements/picture_box.h"
#include "host/view/placement.h"

namespace host {
namespace {

bool Contains(const PixelRect& rect, int x, int y) {
  return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

LocalPosition Local(const Element& element, const PixelRect& rect, int x, int y,
                    const Runtime& runtime) {
  if (const auto* box = dynamic_cast<const PictureBox*>(&element)) {
    PixelRect inner = InnerRect(*box, rect);
    return {(x - inner.x) * runtime.TwipsPerPixelX() / box->TwipsPerUnitX(),
            (y - inner.y) * runtime.TwipsPerPixelY() / box->TwipsPerUnitY()};
  }
  return {(x - rect.x) * runtime.TwipsPerPixelX(), (y - rect.y) * runtime.TwipsPerPixelY()};
}

std::optional<Hit> Search(const ElementHost& host, int origin_x, int origin_y,
                          const PixelRect& clip, int x, int y, const Runtime& runtime) {
  const auto& children = host.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Element* child = *it;
    if (!child->Visible()) continue;
    const PixelRect rect = ElementRect(host, *child, origin_x, origin_y, runtime);
    if (!Contains(Intersect(rect, clip), x, y)) continue;
    if (auto* place = dynamic_cast<ConstituentElement*>(child)) {
      const UserControl& inner = place->Site().Control();
      if (auto hit = Search(inner, rect.x, rect.y, Intersect(rect, clip), x, y, runtime))
        return hit;
      continue;
    }
    if (auto* box = dynamic_cast<PictureBox*>(child)) {
      const PixelRect inner = InnerRect(*box, rect);
      if (auto hit = Search(*box, inner.x, inner.y, Intersect(inner, clip), x, y, runtime)) {
        return hit;
      }
    } else if (dynamic_cast<Image*>(child) == nullptr) {
      continue;  // labels and timers take no pointer input
    }
    LocalPosition local = Local(*child, rect, x, y, runtime);
    return Hit{child, local.x, local.y};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Hit> HitTestForm(const Form& form, int x, int y) {
  const Runtime& runtime = form.HostRuntime();
  const auto& controls = form.Controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (!(*it)->Visible()) continue;
    const PixelRect rect = ControlRect(**it, runtime);
    if (!Contains(rect, x, y)) continue;
    if (auto hit = Search((*it)->Control(), rect.x, rect.y, rect, x, y, runtime)) return hit;
    return std::nullopt;  // the control's own surface takes no pointer input
  }
  return std::nullopt;
}

std::optional<LocalPosition> LocalPoint(const Form& form, const Element& element, int x, int y) {
  std::optional<PixelRect> rect = RectOnForm(form, element);
  if (!rect) return std::nullopt;
  return Local(element, *rect, x, y, form.HostRuntime());
}

}  // namespace host
