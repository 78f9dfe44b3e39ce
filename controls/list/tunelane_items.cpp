// The item store and the selection: AddItem, List, Text, ListIndex, RemoveItem and Clear.
// List positions are 0-based; the store numbers its positions from 1.

#include <cstdint>
#include <cstring>

#include "controls/list/Tunelane.h"
#include "host/automation/text.h"

namespace songdeck {

namespace {

// Whether `text` holds a CR or LF. Eight units at a time are first tested for any unit from 8 to
// 15, the range both lie in: such a unit makes its lane of `word | 7` equal to 15, so the lane of
// `(word | 7) ^ 15` is zero, which the borrow test finds. Only a run with one is looked at unit by
// unit, so ordinary text costs a few operations per eight units.
bool HasLineBreak(std::u16string_view text) {
  constexpr uint64_t kLanes = 0x0001000100010001;
  constexpr uint64_t kLaneTops = 0x8000800080008000;
  auto zero_lanes = [](uint64_t lanes) { return (lanes - kLanes) & ~lanes & kLaneTops; };
  auto near_breaks = [&](uint64_t word) {
    return zero_lanes((word | (kLanes * 7)) ^ (kLanes * 15));
  };
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t low;
    uint64_t high;
    std::memcpy(&low, text.data() + i, sizeof low);
    std::memcpy(&high, text.data() + i + 4, sizeof high);
    if ((near_breaks(low) | near_breaks(high)) != 0) break;
  }
  for (; i < text.size(); ++i) {
    if (text[i] == 13 || text[i] == 10) return true;
  }
  return false;
}

// The store's position of a list position; 64-bit so that no index overflows on the way.
int64_t StorePosition(int32_t index) {
  return static_cast<int64_t>(index) + 1;
}

}  // namespace

std::u16string Tunelane::FlattenLineBreaks(std::u16string_view text) {
  std::u16string flat(text);
  for (char16_t& unit : flat) {
    if (unit == 13 || unit == 10) unit = u' ';
  }
  return flat;
}

int32_t Tunelane::ListCount() const {
  return static_cast<int32_t>(items_.Count());
}

void Tunelane::AddItem(std::u16string_view item, int32_t index) {
  // An item without line breaks, the usual case, is stored as given, without a copy.
  std::u16string flat;
  std::u16string_view text = item;
  if (HasLineBreak(item)) {
    flat = FlattenLineBreaks(item);
    text = flat;
  }
  if (items_.Count() >= INT32_MAX) host::Raise(host::kErrOverflow);
  int32_t position;
  if (items_.Count() == 0 || index == ListCount() || index == -1) {
    items_.Add(text);
    position = ListCount() - 1;
  } else {
    items_.Add(text, StorePosition(index));
    position = index;
  }
  Bar().SetMax(host::CheckedSub(ListCount(), visible_item_count_));
  if (IsItemVisible(position)) RefreshRows();
}

void Tunelane::AddItem(std::string_view item, int32_t index) {
  AddItem(host::Utf16FromUtf8(item), index);
}

std::u16string Tunelane::List(int32_t index) const {
  return items_.Item(StorePosition(index));
}

void Tunelane::ListInto(int32_t index, std::u16string& out) const {
  items_.ReadInto(StorePosition(index), out);
}

std::string Tunelane::ListUtf8(int32_t index) const {
  return host::Utf8FromUtf16(List(index));
}

void Tunelane::List(int32_t index, std::u16string_view value) {
  items_.Remove(StorePosition(index));
  // The removal leaves `index` at the end, inside the list, or on an empty list, so the new
  // text lands at `index` again.
  AddItem(value, index);
}

std::u16string Tunelane::Text() const {
  if (ListCount() <= 0 || list_index_ < 0 || list_index_ >= ListCount()) return u"";
  return items_.Item(StorePosition(list_index_));
}

std::string Tunelane::TextUtf8() const {
  return host::Utf8FromUtf16(Text());
}

void Tunelane::ListIndex(int32_t value) {
  // The comparison is with the requested value, before the clamp.
  if (value == list_index_) return;
  list_index_ = value;
  if (list_index_ > ListCount() - 1) list_index_ = ListCount() - 1;
  PlaceSelection(list_index_);
  Fire(TunelaneEvent::Click);
}

void Tunelane::RemoveItem(int32_t index) {
  items_.Remove(StorePosition(index));
  // Each step reads the count and the selection afresh: a Click handler may change the list.
  if (ListCount() == 0) ListIndex(-1);
  if (ListIndex() >= ListCount()) ListIndex(ListCount() - 1);
  if (ListCount() <= visible_item_count_) SetTopIndex(0, true);
  Bar().SetMax(host::CheckedSub(ListCount(), visible_item_count_));
  if (IsItemVisible(index)) RefreshRows();
}

void Tunelane::Clear() {
  items_.Clear();
  list_index_ = -1;
  top_index_ = 0;
  Bar().SetMax(0);
  RefreshRows();
}

}  // namespace songdeck
