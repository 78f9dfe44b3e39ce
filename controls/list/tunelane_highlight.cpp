// The highlight: one picture box laid over the selected row, carrying the selection picture, a
// dark line along its right and bottom edges, and the row's caption again in SelectForeColor.

#include "controls/list/Tunelane.h"

namespace songdeck {

void Tunelane::PlaceSelection(int32_t index) {
  const int32_t last_row = host::CheckedSub(host::CheckedAdd(top_index_, visible_item_count_), 1);
  if (index != -1 && top_index_ <= index && index <= last_row) {
    PaintSelection(index - top_index_);
    picSelItem.SetVisible(true);
  } else {
    picSelItem.SetVisible(false);
  }
}

void Tunelane::PaintSelection(int32_t row) {
  // A row whose elements could not be made has nothing to highlight.
  if (!imgItem.Exists(row) || !lblItem.Exists(row)) {
    picSelItem.SetVisible(false);
    return;
  }
  const host::Image& hit_area = imgItem(row);
  const host::Label& caption = lblItem(row);
  picSelItem.SetWidth(RowWidth());
  picSelItem.SetHeight(static_cast<float>(item_height_));
  picSelItem.Move(0, hit_area.Top());
  const float right = static_cast<float>(host::RoundHalfEven(picSelItem.Width() - 1.0));
  const float bottom = static_cast<float>(host::RoundHalfEven(picSelItem.Height() - 1.0));

  picSelItem.Cls();
  picSelItem.Line(right, 0, right, bottom, 0);
  picSelItem.Line(0, bottom, right, bottom, 0);
  // The caption again, at its own offset inside the row, over the picture.
  picSelItem.SetFont(caption.GetFont());
  picSelItem.SetCurrentX(caption.Left() - hit_area.Left());
  picSelItem.SetCurrentY(caption.Top() - hit_area.Top());
  picSelItem.SetForeColor(static_cast<int32_t>(select_fore_color_));
  picSelItem.Print(caption.Caption());
  picSelItem.SetVisible(true);
}

}  // namespace songdeck
