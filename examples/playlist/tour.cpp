/*
 * Drives the form through a fixed series of keys, clicks and wheel turns. Layout first converts
 * the controls' places from twips to form pixels, once, so the form must have its final size
 * before RunTour starts. A step's name is written before the step is carried out, which puts lines
 * that event handlers print to the same stream under the step that caused them. Later steps build
 * on the selection and scroll position left by earlier ones.
 */
#include "tour.h"

#include <ostream>

namespace playlist {
namespace {

// Pixel positions on the form of the list's rows and of the two bars.
struct Layout {
  int list_left, list_top, list_right, list_bottom;
  int rows;
  int volume_x, volume_bottom;

  explicit Layout(formhost::Form& form) {
    const float twips_per_pixel = form.Width() / static_cast<float>(form.WidthPixels());
    auto pixels = [&](float twips) { return static_cast<int>(twips / twips_per_pixel); };
    formhost::Control& list = form.At(kListName);
    list_left = pixels(list.Left());
    list_top = pixels(list.Top());
    list_right = pixels(list.Left() + list.Width());
    list_bottom = pixels(list.Top() + list.Height());
    rows = formhost::Int(list.Get("VisibleItemCount"));
    formhost::Control& volume = form.At(kVolumeName);
    volume_x = pixels(volume.Left() + volume.Width() / 2);
    volume_bottom = pixels(volume.Top() + volume.Height());
  }
  // The middle of a row's text, left of the list's bar.
  int RowX() const { return list_left + (list_right - list_left) / 3; }
  int RowY(int row) const {
    // Middle of the row's band, with rows above 0: in a list from 0 to 200 showing 10 rows, row 4
    // gives 200 * 9 / 20 = 90.
    return list_top + ((list_bottom - list_top) * (2 * row + 1)) / (2 * rows);
  }
};

}  // namespace

void RunTour(formhost::Form& form, std::ostream& out) {
  const Layout layout(form);
  form.Focus(form.At(kListName));
  auto key = [&](const char* name, int16_t code, int times = 1) {
    for (int i = 0; i < times; ++i) {
      out << "tour: key " << name << "\n";
      form.Key(code);
    }
  };
  key("Down", formhost::kKeyDown, 3);
  key("PageDown", formhost::kKeyPageDown);
  key("End", formhost::kKeyEnd);
  key("Up", formhost::kKeyUp);
  key("Return", formhost::kKeyReturn);
  key("Home", formhost::kKeyHome);

  out << "tour: click on row 4\n";
  // Needs at least five visible rows: with four, RowY(4) is 9/8 of the height, below the list.
  form.Click(layout.RowX(), layout.RowY(4));
  form.Wait(1000);
  out << "tour: double-click on row 2\n";
  form.DoubleClick(layout.RowX(), layout.RowY(2));
  form.Wait(1000);

  // The list's bar is the strip at its right edge: a click low on its track pages down.
  out << "tour: click low on the list's bar\n";
  form.Click(layout.list_right - 6, layout.list_bottom - 30);
  form.Wait(1000);
  out << "tour: click on row 0\n";
  form.Click(layout.RowX(), layout.RowY(0));
  key("Return", formhost::kKeyReturn);

  out << "tour: wheel 2 notches towards the person over the list\n";
  form.Wheel(layout.RowX(), layout.RowY(3), -2);
  out << "tour: click on row 3\n";
  form.Click(layout.RowX(), layout.RowY(3));
  key("Return", formhost::kKeyReturn);

  out << "tour: click low on the volume bar\n";
  form.Click(layout.volume_x, layout.volume_bottom - 30);
  form.Wait(1000);
  out << "tour: key Up on the volume bar\n";
  // form.Key names no control, so this step relies on the click above having moved the focus to
  // the bar.
  form.Key(formhost::kKeyUp);
  out << "tour: wheel 1 notch away from the person over the volume bar\n";
  form.Wheel(layout.volume_x, layout.volume_bottom - 30, 1);
}

}  // namespace playlist
