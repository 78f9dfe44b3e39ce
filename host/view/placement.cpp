#include "host/view/placement.h"

#include <algorithm>
#include <cmath>

#include "host/automation/rounding.h"
#include "host/container/control_site.h"
#include "host/container/form.h"
#include "host/container/runtime.h"
#include "host/elements/picture_box.h"

namespace host {
namespace {

constexpr int kBorderPixels = 2;  // a picture box's fixed single border, each side

// Edges are held this far from the origin: far past any canvas, and sums of them stay in range.
constexpr int64_t kFarPixels = int64_t{1} << 28;

}  // namespace

int64_t PixelsOfTwips(double twips, double twips_per_pixel) {
  const double pixels = RoundHalfEven(twips / twips_per_pixel);
  if (std::isnan(pixels)) return 0;
  return static_cast<int64_t>(std::clamp(pixels, -1e15, 1e15));
}

int PixelEdge(int64_t pixels) {
  return static_cast<int>(std::clamp(pixels, -kFarPixels, kFarPixels));
}

PixelRect ElementRect(const ElementHost& host, const Element& element, int origin_x, int origin_y,
                      const Runtime& runtime) {
  const double per_pixel_x = runtime.TwipsPerPixelX();
  const double per_pixel_y = runtime.TwipsPerPixelY();
  const int64_t left =
      origin_x +
      PixelsOfTwips(static_cast<double>(element.Left()) * host.TwipsPerUnitX(), per_pixel_x);
  const int64_t top =
      origin_y +
      PixelsOfTwips(static_cast<double>(element.Top()) * host.TwipsPerUnitY(), per_pixel_y);
  const int64_t width =
      PixelsOfTwips(static_cast<double>(element.Width()) * host.TwipsPerUnitX(), per_pixel_x);
  const int64_t height =
      PixelsOfTwips(static_cast<double>(element.Height()) * host.TwipsPerUnitY(), per_pixel_y);
  const int x = PixelEdge(left);
  const int y = PixelEdge(top);
  return PixelRect{x, y, std::max(0, PixelEdge(left + width) - x),
                   std::max(0, PixelEdge(top + height) - y)};
}

PixelRect InnerRect(const PictureBox& box, const PixelRect& rect) {
  const int border = box.BorderStyle() == 1 ? kBorderPixels : 0;
  return PixelRect{rect.x + border, rect.y + border, rect.width - 2 * border,
                   rect.height - 2 * border};
}

PixelRect ControlRect(const ControlSite& site, const Runtime& runtime) {
  const int x = PixelEdge(PixelsOfTwips(site.LeftTwips(), runtime.TwipsPerPixelX()));
  const int y = PixelEdge(PixelsOfTwips(site.TopTwips(), runtime.TwipsPerPixelY()));
  const int width = PixelEdge(PixelsOfTwips(site.ExtentWidth(), runtime.TwipsPerPixelX()));
  const int height = PixelEdge(PixelsOfTwips(site.ExtentHeight(), runtime.TwipsPerPixelY()));
  return PixelRect{x, y, std::max(0, width), std::max(0, height)};
}

namespace {

// Where a host's (0, 0) falls on the form.
std::optional<std::pair<int, int>> OriginOnForm(const Form& form, const ElementHost& host) {
  if (const auto* box = dynamic_cast<const PictureBox*>(&host)) {
    std::optional<PixelRect> rect = RectOnForm(form, *box);
    if (!rect) return std::nullopt;
    PixelRect inner = InnerRect(*box, *rect);
    return std::make_pair(inner.x, inner.y);
  }
  const auto* control = dynamic_cast<const UserControl*>(&host);
  if (control == nullptr) return std::nullopt;
  const auto* site = dynamic_cast<const ControlSite*>(control->GetSite());
  if (site == nullptr) return std::nullopt;
  if (const Element* place = site->PlaceElement()) {
    std::optional<PixelRect> rect = RectOnForm(form, *place);
    if (!rect) return std::nullopt;
    return std::make_pair(rect->x, rect->y);
  }
  for (const auto& placed : form.Controls()) {
    if (placed.get() == site) {
      PixelRect rect = ControlRect(*site, form.HostRuntime());
      return std::make_pair(rect.x, rect.y);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<PixelRect> RectOnForm(const Form& form, const Element& element) {
  std::optional<std::pair<int, int>> origin = OriginOnForm(form, element.Parent());
  if (!origin) return std::nullopt;
  return ElementRect(element.Parent(), element, origin->first, origin->second, form.HostRuntime());
}

}  // namespace host
