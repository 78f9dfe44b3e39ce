// Row geometry: every row is one text line of the list's font high; the control snaps its height
// to whole rows, keeps one pair of row elements per row and places the bar at the right edge.
// Row coordinates are pixels of the viewport.

#include <algorithm>
#include <string>

#include "controls/list/Tunelane.h"
#include "host/elements/geometry.h"

namespace songdeck {

namespace {

// Pixels the viewport's border takes from its height, top and bottom together.
constexpr int32_t kBorderAllowance = 2 * host::kBorderPixels;

// Runs one element operation of a rebuild; a failure leaves that element missing and the
// rebuild goes on.
template <class Operation>
void Tolerating(Operation operation) {
  try {
    operation();
  } catch (const host::RuntimeError&) {
  }
}

}  // namespace

int32_t Tunelane::MaxRows() const {
  int32_t allowance = BorderStyle() == bsNone ? 0 : kBorderAllowance;
  int32_t rows = (host::Canvas::kMaxSide - allowance) / item_height_;
  return rows < 2 ? 2 : rows;
}

int32_t Tunelane::TwipsFromPixelsY(int32_t pixels) const {
  return host::RoundToInt32(static_cast<double>(pixels) * GetRuntime().TwipsPerPixelY());
}

int32_t Tunelane::PixelsFromTwipsY(int32_t twips) const {
  return host::RoundToInt32(static_cast<double>(twips) / GetRuntime().TwipsPerPixelY());
}

float Tunelane::RowWidth() const {
  return picViewPort.ScaleWidth() - Bar().Width();
}

int32_t Tunelane::MeasureItemHeight() {
  SetFont(Font());
  int32_t height = host::RoundToInt32(TextHeight(u"字"));
  // A row is never less than a pixel high: the rows divide by it.
  return height < 1 ? 1 : height;
}

void Tunelane::ApplyHeightSnap() {
  int32_t allowance = BorderStyle() == bsNone ? 0 : kBorderAllowance;
  int32_t pixels = host::CheckedAdd(host::CheckedMul(visible_item_count_, item_height_), allowance);
  SetHeight(static_cast<float>(TwipsFromPixelsY(pixels)));
}

void Tunelane::SizeRowWidths() {
  const int upper = imgItem.UBound();
  for (int i = 0; i <= upper; ++i) {
    if (!imgItem.Exists(i)) continue;
    imgItem(i).SetWidth(RowWidth());
    if (lblItem.Exists(i)) lblItem(i).SetWidth(imgItem(i).Width());
  }
}

void Tunelane::LayoutRows() {
  const int upper = imgItem.UBound();
  float next_top = 0;
  for (int i = 0; i <= upper; ++i) {
    if (!imgItem.Exists(i)) continue;
    host::Image& row = imgItem(i);
    row.SetHeight(static_cast<float>(item_height_));
    row.SetTop(next_top);
    next_top = row.Top() + row.Height();
    if (lblItem.Exists(i)) {
      lblItem(i).SetHeight(static_cast<float>(item_height_));
      lblItem(i).SetTop(row.Top() + 1);
    }
  }
}

void Tunelane::RebuildRows() {
  captions_shown_.valid = false;
  // Last row first: each row's elements are then the frontmost, found and removed at once.
  for (int i = imgItem.UBound(); i >= 1; --i) {
    Tolerating([&] { lblItem.Unload(i); });
    Tolerating([&] { imgItem.Unload(i); });
  }
  const int32_t rows = visible_item_count_;
  for (int32_t i = 1; i < rows; ++i) {
    Tolerating([&] { imgItem.Load(i); });
    Tolerating([&] { lblItem.Load(i); });
    Tolerating([&] { lblItem(i).SetVisible(true); });
    Tolerating([&] { imgItem(i).SetVisible(true); });
    // Hit areas lie above the captions.
    Tolerating([&] { imgItem(i).ZOrder(); });
  }
  LayoutRows();
}

void Tunelane::UserControl_Resize() {
  picViewPort.SetHeight(ScaleHeight());
  picSelItem.SetWidth(RowWidth());
  Bar().Place(RowWidth(), picViewPort.ScaleHeight());
  SizeRowWidths();

  // With a border, a row of at most the border's height would make every snap add rows; such
  // rows are counted inside the border, which the snap then reproduces exactly.
  int32_t allowance = BorderStyle() == bsNone ? 0 : kBorderAllowance;
  int32_t inner = host::RoundToInt32(ScaleHeight());
  if (item_height_ <= allowance) inner = host::CheckedSub(inner, allowance);
  int32_t rows = inner / item_height_;
  // Past the rows a canvas can show, the list keeps to that many, as it keeps to whole rows.
  visible_item_count_ = std::clamp(rows, 2, MaxRows());

  Bar().SetLargeChange(visible_item_count_);
  ApplyHeightSnap();
  RebuildRows();
  // New rows start as copies of row 0; show the items they stand for straight away.
  RefreshRows();
}

void Tunelane::VisibleItemCount(int32_t count) {
  if (count > MaxRows()) {
    throw host::RuntimeError(host::kErrInvalidPropertyValue,
                             "Invalid property value: with this font the list shows at most " +
                                 std::to_string(MaxRows()) + " rows");
  }
  visible_item_count_ = count < 2 ? 2 : count;
  Bar().SetLargeChange(visible_item_count_);
  ApplyHeightSnap();
  RebuildRows();
  RefreshRows();
  PropertyChanged("VisibleItemCount");
}

}  // namespace songdeck
