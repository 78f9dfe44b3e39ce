/*
 * Paints a form, its controls and their nested elements into a canvas, later ones over earlier
 * ones. RenderForm draws each visible control through RenderSurface, which makes a canvas for it
 * and has a Painter fill it. Painter::Children finds each child's pixel rectangle and cuts it to
 * the clip handed down; it recurses into picture boxes and calls RenderSurface again for nested
 * controls. Positions go from host units through twips to pixels, and are bounded before they
 * become ints.
 */
#include "host/render/render_tree.h"

#include <algorithm>
#include <cmath>

#include "host/automation/rounding.h"
#include "host/container/constituent_element.h"
#include "host/container/runtime.h"
#include "host/elements/label.h"
#include "host/elements/picture_box.h"
#include "host/render/colours.h"

namespace host {
namespace {

constexpr int kBorderPixels = 2;              // a picture box's fixed single border, each side
constexpr uint32_t kBorderColour = 0x646464;  // window frame

// Edges are held this far from the origin: far past any canvas, and sums of them stay in range.
constexpr int64_t kFarPixels = int64_t{1} << 28;

// Twips as whole pixels, half to even.
int64_t PixelsOf(double twips, double twips_per_pixel) {
  const double pixels = RoundHalfEven(twips / twips_per_pixel);
  // std::clamp lets NaN through, and casting it to an integer is undefined. The 1e15 bound leaves
  // room to add such values in 64 bits.
  if (std::isnan(pixels)) return 0;
  return static_cast<int64_t>(std::clamp(pixels, -1e15, 1e15));
}

int Edge(int64_t pixels) {
  return static_cast<int>(std::clamp(pixels, -kFarPixels, kFarPixels));
}

// A negative extent gives 0.
int SideOf(double twips, double twips_per_pixel) {
  return static_cast<int>(
      std::clamp<int64_t>(PixelsOf(twips, twips_per_pixel), 0, Canvas::kMaxSide));
}

// Where an element at (left, top) of size (width, height) in `host`'s scale falls, in pixels.
PixelRect RectOf(const ElementHost& host, const Element& element, int origin_x, int origin_y,
                 const Runtime& runtime) {
  const double per_pixel_x = runtime.TwipsPerPixelX();
  const double per_pixel_y = runtime.TwipsPerPixelY();
  // Position and size are rounded separately. At 15 twips a pixel, a left and width of 22 twips
  // each round to 1, so the right edge is 2, though 44 twips alone would round to 3.
  const int64_t left =
      origin_x + PixelsOf(static_cast<double>(element.Left()) * host.TwipsPerUnitX(), per_pixel_x);
  const int64_t top =
      origin_y + PixelsOf(static_cast<double>(element.Top()) * host.TwipsPerUnitY(), per_pixel_y);
  const int64_t width =
      PixelsOf(static_cast<double>(element.Width()) * host.TwipsPerUnitX(), per_pixel_x);
  const int64_t height =
      PixelsOf(static_cast<double>(element.Height()) * host.TwipsPerUnitY(), per_pixel_y);
  const int x = Edge(left);
  const int y = Edge(top);
  // Sizes come from the bounded edges, so an element wholly beyond the bound gets size 0, as does
  // one with a negative size.
  return PixelRect{x, y, std::max(0, Edge(left + width) - x), std::max(0, Edge(top + height) - y)};
}

FontSpec SpecOf(const FontPtr& font) {
  const Font fallback;
  const Font& f = font ? *font : fallback;
  return FontSpec{f.Name(), f.Size(), f.Bold(), f.Italic()};
}

// Paints into `canvas`: `origin` is where the host's (0, 0) falls, `clip` what it may cover.
class Painter {
 public:
  Painter(Canvas& canvas, const Runtime& runtime) : canvas_(canvas), runtime_(runtime) {}

  // Sets a clip before painting each child, since the one before leaves its own in place. Elements
  // keep their full `rect` as drawing origin; only `area` limits what shows.
  void Children(const ElementHost& host, int origin_x, int origin_y, const PixelRect& clip) {
    for (const Element* child : host.Children()) {
      if (!child->Visible()) continue;
      const PixelRect rect = RectOf(host, *child, origin_x, origin_y, runtime_);
      const PixelRect area = Intersect(rect, clip);
      if (area.Empty()) continue;
      if (const auto* box = dynamic_cast<const PictureBox*>(child)) {
        Box(*box, rect, area);
      } else if (const auto* label = dynamic_cast<const Label*>(child)) {
        canvas_.SetClip(area);
        // 1440 twips make an inch, so 15 twips a pixel gives 96 pixels an inch.
        canvas_.DrawText(SpecOf(label->GetFont()), label->Caption(), rect.x, rect.y,
                         ResolveColour(label->ForeColor()), 1440.0 / runtime_.TwipsPerPixelY());
      } else if (const auto* place = dynamic_cast<const ConstituentElement*>(child)) {
        // Drawn at its site's own extent on a separate canvas, then cut to `area`.
        const Canvas surface = RenderSurface(place->Site().Control());
        canvas_.SetClip(area);
        canvas_.Blit(surface, rect.x, rect.y);
      }
      // An image without a picture is transparent: nothing to paint.
    }
  }

 private:
  // Paints from back to front: background, picture, drawing, border, then children. Their origin
  // is the corner inside the border, so a bordered box at x 10 puts a child with left 0 at 12.
  void Box(const PictureBox& box, const PixelRect& rect, const PixelRect& area) {
    canvas_.SetClip(area);
    canvas_.FillRect(rect.x, rect.y, rect.width, rect.height, ResolveColour(box.BackColor()));
    const int border = box.BorderStyle() == 1 ? kBorderPixels : 0;
    const PixelRect inner{rect.x + border, rect.y + border, rect.width - 2 * border,
                          rect.height - 2 * border};
    const PixelRect inner_area = Intersect(inner, area);
    canvas_.SetClip(inner_area);
    if (box.GetPicture()) canvas_.DrawPicture(*box.GetPicture(), inner.x, inner.y);
    if (const Canvas* drawing = box.Drawing()) canvas_.Blit(*drawing, inner.x, inner.y);
    if (border > 0) {
      // Widened again, because the inner clip would cut the border away.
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
  const Runtime& runtime_;
};

}  // namespace

Canvas RenderSurface(const UserControl& control) {
  const Runtime& runtime = control.HostRuntime();
  const Site* site = control.GetSite();
  // A control without a site gets an empty canvas.
  const int width = site ? SideOf(site->ExtentWidth(), runtime.TwipsPerPixelX()) : 0;
  int height = site ? SideOf(site->ExtentHeight(), runtime.TwipsPerPixelY()) : 0;
  // Cuts the height so that width times height stays within kMaxPixels; the test avoids dividing
  // by zero.
  if (width > 0) height = static_cast<int>(std::min<int64_t>(height, Canvas::kMaxPixels / width));
  Canvas canvas(width, height, ResolveColour(control.BackColor()));
  Painter(canvas, runtime).Children(control, 0, 0, canvas.Clip());
  // Painting leaves the last child's clip set, which would limit later drawing on the returned
  // canvas.
  canvas.ResetClip();
  return canvas;
}

// Each control is rendered whole on its own canvas before being placed, so its children cannot
// paint outside its extent.
Canvas RenderForm(const HeadlessForm& form, int width_px, int height_px) {
  const Runtime& runtime = form.HostRuntime();
  Canvas canvas(width_px, height_px, ResolveColour(kSysButtonFace));
  for (const auto& site : form.Controls()) {
    if (!site->Visible()) continue;
    const Canvas surface = RenderSurface(site->Control());
    canvas.Blit(surface, Edge(PixelsOf(site->LeftTwips(), runtime.TwipsPerPixelX())),
                Edge(PixelsOf(site->TopTwips(), runtime.TwipsPerPixelY())));
  }
  return canvas;
}

}  // namespace host
