#include "host/view/painter.h"

#include <algorithm>
#include <cmath>

#include "host/container/constituent_element.h"
#include "host/container/form.h"
#include "host/elements/font_style.h"
#include "host/elements/geometry.h"
#include "host/elements/label.h"
#include "host/elements/picture_box.h"
#include "host/render/colours.h"
#include "host/view/placement.h"

namespace host {
namespace {

constexpr uint32_t kBorderColour = 0x646464;  // window frame

int SideOf(double twips, double twips_per_pixel) {
  return static_cast<int>(
      std::clamp<int64_t>(PixelsOfTwips(twips, twips_per_pixel), 0, Canvas::kMaxSide));
}

// Paints into `canvas`: `origin` is where the host's (0, 0) falls, `clip` what it may cover.
class Painter {
 public:
  Painter(Canvas& canvas, const ElementServices& services) : canvas_(canvas), services_(services) {}

  void Children(const ElementHost& host, int origin_x, int origin_y, const PixelRect& clip) {
    for (const Element* child : host.Children()) {
      if (!child->Visible()) continue;
      const PixelRect rect = ElementRect(*child, origin_x, origin_y);
      const PixelRect area = Intersect(rect, clip);
      if (area.Empty()) continue;
      if (const auto* box = dynamic_cast<const PictureBox*>(child)) {
        Box(*box, rect, area);
      } else if (const auto* label = dynamic_cast<const Label*>(child)) {
        canvas_.SetClip(area);
        canvas_.DrawText(StyleOf(label->GetFont()), label->Caption(), rect.x, rect.y,
                         ResolveColour(label->ForeColor()), 1440.0 / services_.TwipsPerPixelY());
      } else if (const auto* place = dynamic_cast<const ConstituentElement*>(child)) {
        const Canvas surface = RenderSurface(place->Site().Control());
        canvas_.SetClip(area);
        canvas_.Blit(surface, rect.x, rect.y);
      }
      // An image without a picture is transparent: nothing to paint.
    }
  }

 private:
  void Box(const PictureBox& box, const PixelRect& rect, const PixelRect& area) {
    canvas_.SetClip(area);
    canvas_.FillRect(rect.x, rect.y, rect.width, rect.height, ResolveColour(box.BackColor()));
    const int border = BorderPixels(box.BorderStyle());
    const PixelRect inner = InnerRect(box, rect);
    const PixelRect inner_area = Intersect(inner, area);
    canvas_.SetClip(inner_area);
    if (box.GetPicture()) canvas_.DrawPicture(*box.GetPicture(), inner.x, inner.y);
    box.PaintDrawing(canvas_, inner.x, inner.y);
    if (border > 0) {
      canvas_.SetClip(area);
      const int right = rect.x + rect.width - border;
      const int bottom = rect.y + rect.height - border;
      canvas_.FillRect(rect.x, rect.y, rect.width, border, kBorderColour);
      canvas_.FillRect(rect.x, bottom, rect.width, border, kBorderColour);
      canvas_.FillRect(rect.x, rect.y, border, rect.height, kBorderColour);
      canvas_.FillRect(right, rect.y, border, rect.height, kBorderColour);
    }
    if (!inner_area.Empty()) Children(box, inner.x, inner.y, inner_area);
  }

  Canvas& canvas_;
  const ElementServices& services_;
};

}  // namespace

Canvas RenderSurface(const UserControl& control) {
  const ElementServices& services = control.Services();
  const Site* site = control.GetSite();
  const int width = site ? SideOf(site->ExtentWidth(), services.TwipsPerPixelX()) : 0;
  int height = site ? SideOf(site->ExtentHeight(), services.TwipsPerPixelY()) : 0;
  if (width > 0) height = static_cast<int>(std::min<int64_t>(height, Canvas::kMaxPixels / width));
  Canvas canvas(width, height, ResolveColour(control.BackColor()));
  Painter(canvas, services).Children(control, 0, 0, canvas.Clip());
  canvas.ResetClip();
  return canvas;
}

Canvas RenderForm(const Form& form, int width_px, int height_px) {
  Canvas canvas(width_px, height_px, ResolveColour(kSysButtonFace));
  for (const auto& site : form.Controls()) {
    if (!site->Visible()) continue;
    const Canvas surface = RenderSurface(site->Control());
    const PixelRect place = ControlRect(*site, form.Services());
    canvas.Blit(surface, place.x, place.y);
  }
  return canvas;
}

}  // namespace host
