// The scrolling window: which items are visible, writing them into the rows, moving the window,
// and following the embedded bar.

#include "controls/list/Tunelane.h"

namespace songdeck {

bool Tunelane::IsItemVisible(int32_t index) const {
  return top_index_ <= index && index < host::CheckedAdd(top_index_, visible_item_count_);
}

void Tunelane::RefreshRows() {
  const int upper = lblItem.UBound();
  const CaptionsShown now{
      .valid = true, .top = top_index_, .version = items_.Version(), .upper = upper};
  const CaptionsShown& shown_before = captions_shown_;
  if (!shown_before.valid || shown_before.top != now.top || shown_before.version != now.version ||
      shown_before.upper != now.upper) {
    captions_shown_.valid = false;
    // Every visible item in one pass through the store; rows past the last item show nothing.
    const int64_t shown =
        items_.ReadEach(static_cast<int64_t>(top_index_) + 1, static_cast<int64_t>(upper) + 1,
                        row_text_, [this](int64_t row, std::u16string& text) {
                          if (lblItem.Exists(static_cast<int>(row)))
                            lblItem(static_cast<int>(row)).SwapCaption(text);
                        });
    for (auto row = static_cast<int>(shown); row <= upper; ++row) {
      if (lblItem.Exists(row)) lblItem(row).SetCaption(u"");
    }
    captions_shown_ = now;
  }
  PlaceSelection(list_index_);
  picViewPort.Refresh();
}

void Tunelane::SetTopIndex(int32_t new_top, bool move_bar) {
  int32_t highest =
      ListCount() < visible_item_count_ ? 0 : host::CheckedSub(ListCount(), visible_item_count_);
  int32_t top = new_top;
  if (top < 0) top = 0;
  if (top > highest) top = highest;
  top_index_ = top;
  RefreshRows();
  // The bar may report Change from inside this write, which scrolls the list again.
  if (move_bar) Bar().SetValue(top);
  Fire(TunelaneEvent::Scroll);
}

void Tunelane::mvsScroll_Change() {
  SetTopIndex(Bar().Value(), false);
}

void Tunelane::mvsScroll_Scroll() {
  mvsScroll_Change();
}

}  // namespace songdeck
