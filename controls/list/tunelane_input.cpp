// Pointer and key input of the list. Every selection change goes through the ListIndex setter;
// dragging never scrolls, keys scroll the new selection into view.

#include "controls/list/Tunelane.h"
#include "host/container/navigation_keys.h"

namespace songdeck {

void Tunelane::BindInputHandlers() {
  // Rows loaded later copy these from row 0 and tell them apart by their index.
  host::ElementEvents& row = imgItem(0).Events();
  row.MouseDown = [this](int i, const host::PointerEvent&) {
    imgItem_MouseDown(static_cast<int16_t>(i));
  };
  row.MouseMove = [this](int i, const host::PointerEvent& e) {
    imgItem_MouseMove(static_cast<int16_t>(i), e.y);
  };
  row.MouseUp = [this](int, const host::PointerEvent&) { imgItem_MouseUp(); };
  host::ElementEvents& highlight = picSelItem.Events();
  highlight.MouseDown = [this](int, const host::PointerEvent&) { picSelItem_MouseDown(); };
  highlight.MouseMove = [this](int, const host::PointerEvent& e) { picSelItem_MouseMove(e.y); };
  highlight.MouseUp = [this](int, const host::PointerEvent&) { row_drag_active_ = false; };
  highlight.Click = [this](int) { picSelItem_Click(); };
  highlight.DblClick = [this](int) { Fire(TunelaneEvent::DblClick); };
}

int32_t Tunelane::MillisecondsSinceMidnight() const {
  return host::RoundToInt32(static_cast<double>(GetRuntime().GetClock().SecondsSinceMidnight()) *
                            1000.0);
}

void Tunelane::imgItem_MouseDown(int16_t row) {
  int32_t target = host::CheckedAdd(top_index_, row);
  if (target > ListCount() - 1) target = ListCount() - 1;
  ListIndex(target);
  row_drag_active_ = true;
}

void Tunelane::imgItem_MouseMove(int16_t row, float y_twips) {
  if (!row_drag_active_ || !imgItem.Exists(row)) return;
  // The pointer's offset from the top of the row where the drag started, in whole pixels.
  int32_t y = PixelsFromTwipsY(host::RoundToInt32(y_twips));
  const host::Image& pressed = imgItem(row);
  int32_t target;
  if (y >= 0 && y < pressed.Height()) {
    target = host::CheckedAdd(top_index_, row);
    if (target > ListCount() - 1) target = ListCount() - 1;
  } else {
    int32_t v = host::RoundToInt32(static_cast<double>(y) + pressed.Top());
    int32_t r = v / item_height_;
    if (r < 0) r = 0;
    if (r > visible_item_count_ - 1) r = visible_item_count_ - 1;
    target = host::CheckedAdd(top_index_, r);
    if (target < 0) target = 0;
    if (target > ListCount() - 1) target = ListCount() - 1;
  }
  ListIndex(target);
}

void Tunelane::imgItem_MouseUp() {
  row_drag_active_ = false;
  click_pending_ = true;
  last_release_time_ = MillisecondsSinceMidnight();
}

int16_t Tunelane::HighlightRow() const {
  return host::ToI2(host::Variant(host::CheckedSub(list_index_, top_index_)));
}

// The highlight reports pixels; the row handlers take twips from the top of the row under it.
void Tunelane::picSelItem_MouseDown() {
  imgItem_MouseDown(HighlightRow());
}

void Tunelane::picSelItem_MouseMove(float y) {
  imgItem_MouseMove(HighlightRow(), static_cast<float>(TwipsFromPixelsY(host::RoundToInt32(y))));
}

void Tunelane::picSelItem_Click() {
  // A row release shortly before a click on the highlight is the first half of a double-click.
  if (!click_pending_) return;
  int32_t now = MillisecondsSinceMidnight();
  if (static_cast<int64_t>(now) - last_release_time_ <= GetRuntime().DoubleClickTime()) {
    Fire(TunelaneEvent::DblClick);
  }
  click_pending_ = false;
}

void Tunelane::UserControl_KeyDown(int16_t& key_code, int16_t& shift) {
  KeyDown(key_code, shift);
}
void Tunelane::UserControl_KeyUp(int16_t& key_code, int16_t& shift) {
  KeyUp(key_code, shift);
}
void Tunelane::UserControl_KeyPress(int16_t& key_ascii) {
  KeyPress(key_ascii);
}

void Tunelane::KeyDown(int16_t& key_code, int16_t& shift) {
  RaiseKeyEvent(static_cast<host::DispId>(TunelaneEvent::KeyDown), key_code, shift);
  if (ListCount() == 0) return;

  // The host's handler may have changed the selection: read it now.
  int32_t target = list_index_;
  if (std::optional<host::Navigation> step = host::NavigationOf(key_code)) {
    // A page moves by one row less than the window holds.
    const int32_t page = host::CheckedSub(visible_item_count_, 1);
    switch (*step) {
      case host::Navigation::Up:
        target = host::CheckedSub(list_index_, 1);
        break;
      case host::Navigation::Down:
        target = host::CheckedAdd(list_index_, 1);
        break;
      case host::Navigation::Home:
        target = 0;
        break;
      case host::Navigation::End:
        target = ListCount() - 1;
        break;
      case host::Navigation::PageUp:
        target = host::CheckedSub(list_index_, page);
        break;
      case host::Navigation::PageDown:
        target = host::CheckedAdd(list_index_, page);
        break;
    }
  }
  if (target < 0) target = 0;
  if (target > ListCount() - 1) target = ListCount() - 1;
  ListIndex(target);

  // The Click handler may have moved the selection again.
  const int32_t selected = list_index_;
  const int32_t last_row = host::CheckedSub(host::CheckedAdd(top_index_, visible_item_count_), 1);
  if (selected < top_index_) {
    SetTopIndex(selected, true);
  } else if (selected > last_row) {
    SetTopIndex(host::CheckedAdd(host::CheckedSub(selected, visible_item_count_), 1), true);
  }
}

void Tunelane::KeyUp(int16_t& key_code, int16_t& shift) {
  RaiseKeyEvent(static_cast<host::DispId>(TunelaneEvent::KeyUp), key_code, shift);
}

void Tunelane::KeyPress(int16_t& key_ascii) {
  RaiseKeyAsciiEvent(static_cast<host::DispId>(TunelaneEvent::KeyPress), key_ascii);
}

}  // namespace songdeck
