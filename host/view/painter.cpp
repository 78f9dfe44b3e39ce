#include "host/view/painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "host/container/constituent_element.h"
#include "host/elements/font_style.h"
#include "host/elements/geometry.h"
#include "host/elements/label.h"
#include "host/elements/picture_box.h"
#include "host/form/form.h"
#include "host/render/colours.h"
#include "host/view/placement.h"

namespace host {
namespace {

constexpr uint32_t kBorderColour = 0x646464;  // window frame

int SideOf(double twips, double twips_per_pixel) {
  return static_cast<int>(
      std::clamp<int64_t>(PixelsOfTwips(twips, twips_per_pixel), 0, Canvas::kMaxSide));
}

// The control's pixel size: its extent over the runtime's twips per pixel, held within the canvas
// limits; 0 by 0 before it is sited.
PixelRect SurfaceRect(const UserControl& control, int x, int y) {
  const ElementServices& services = control.Services();
  const Site* site = control.GetSite();
  const int width = site ? SideOf(site->ExtentWidth(), services.TwipsPerPixelX()) : 0;
  int height = site ? SideOf(site->ExtentHeight(), services.TwipsPerPixelY()) : 0;
  if (width > 0) height = static_cast<int>(std::min<int64_t>(height, Canvas::kMaxPixels / width));
  return PixelRect{x, y, width, height};
}

// Paints into `canvas`: `origin` is where the host's (0, 0) falls, `clip` what it may cover.
class Painter {
 public:
  Painter(Canvas& canvas, const ElementServices& services) : canvas_(canvas), services_(services) {}

  // The `background` colour, if any, over `clip`, then the children of `host`: both left out
  // where a child hides them.
  void Layer(const ElementHost& host, int origin_x, int origin_y, const PixelRect& clip,
             std::optional<uint32_t> background) {
    const std::vector<Element*>& children = host.Children();
    const size_t first = FirstSeen(children, origin_x, origin_y, clip);
    if (first == 0 && background) {
      canvas_.FillRect(clip.x, clip.y, clip.width, clip.height, *background);
    }
    Children(children, first == 0 ? 0 : first - 1, origin_x, origin_y, clip);
  }

 private:
  // One more than the index of the last child that hides all before it and the background over
  // `clip`: a visible picture box covering the whole clip, since a box paints its background over
  // its whole rectangle. 0 when none does.
  size_t FirstSeen(const std::vector<Element*>& children, int origin_x, int origin_y,
                   const PixelRect& clip) const {
    for (size_t i = children.size(); i > 0; --i) {
      const Element& child = *children[i - 1];
      if (child.Visible() && dynamic_cast<const PictureBox*>(&child) != nullptr &&
          Intersect(ElementRect(child, origin_x, origin_y), clip) == clip) {
        return i;
      }
    }
    return 0;
  }

  void Children(const std::vector<Element*>& children, size_t first, int origin_x, int origin_y,
                const PixelRect& clip) {
    for (size_t i = first; i < children.size(); ++i) {
      const Element* child = children[i];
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
        canvas_.SetClip(area);
        PaintSurface(place->Site().Control(), canvas_, rect.x, rect.y);
      }
      // An image without a picture is transparent: nothing to paint.
    }
  }

  void Box(const PictureBox& box, const PixelRect& rect, const PixelRect& area) {
    const int border = BorderPixels(box.BorderStyle());
    const PixelRect inner = InnerRect(box, rect);
    const PixelRect inner_area = Intersect(inner, area);
    // A drawing covering the inner area hides the background and the picture; a picture
    // covering it hides the background. The border is painted over the rest.
    const bool drawn_over = box.DrawingCovers(inner.width, inner.height);
    const PicturePtr& picture = box.GetPicture();
    const bool pictured_over =
        picture && picture->PixelWidth() >= inner.width && picture->PixelHeight() >= inner.height;
    if (!drawn_over && !pictured_over) {
      canvas_.SetClip(area);
      canvas_.FillRect(rect.x, rect.y, rect.width, rect.height, ResolveColour(box.BackColor()));
    }
    canvas_.SetClip(inner_area);
    if (picture && !drawn_over) canvas_.DrawPicture(*picture, inner.x, inner.y);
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
    if (!inner_area.Empty()) Layer(box, inner.x, inner.y, inner_area, std::nullopt);
  }

  Canvas& canvas_;
  const ElementServices& services_;
};

}  // namespace

void PaintSurface(const UserControl& control, Canvas& canvas, int x, int y) {
  const PixelRect outer_clip = canvas.Clip();
  const PixelRect surface = SurfaceRect(control, x, y);
  const PixelRect area = Intersect(surface, outer_clip);
  if (!area.Empty()) {
    canvas.SetClip(area);
    Painter(canvas, control.Services())
        .Layer(control, x, y, area, ResolveColour(control.BackColor()));
  }
  canvas.SetClip(outer_clip);
}

Canvas RenderSurface(const UserControl& control) {
  const PixelRect surface = SurfaceRect(control, 0, 0);
  Canvas canvas(surface.width, surface.height, 0);
  PaintSurface(control, canvas, 0, 0);
  return canvas;
}

void RenderFormInto(const Form& form, Canvas& canvas, int width_px, int height_px) {
  if (canvas.width() != std::max(width_px, 0) || canvas.height() != std::max(height_px, 0)) {
    canvas.Resize(width_px, height_px);
  }
  canvas.ResetClip();
  canvas.FillRect(0, 0, canvas.width(), canvas.height(), ResolveColour(kSysButtonFace));
  for (const auto& site : form.Controls()) {
    if (!site->Visible()) continue;
    const PixelRect place = ControlRect(*site, form.Services());
    PaintSurface(site->Control(), canvas, place.x, place.y);
  }
}

Canvas RenderForm(const Form& form, int width_px, int height_px) {
  Canvas canvas(0, 0, 0);
  RenderFormInto(form, canvas, width_px, height_px);
  return canvas;
}

}  // namespace host
