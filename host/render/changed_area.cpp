/*
 * Finds the bounding rectangle of the pixels that differ between two frames, then copies just that
 * rectangle so the older frame matches the newer. ChangedArea trims equal rows from both ends and
 * narrows the columns over the rows left. TakeChanges trusts that rectangle, so both frames must
 * stay unaltered between the two calls.
 */
#include "host/render/changed_area.h"

#include <algorithm>
#include <cstddef>

namespace host {
namespace {

bool RowsEqual(const Canvas& a, const Canvas& b, int row) {
  const auto start = static_cast<std::ptrdiff_t>(row) * a.width();
  return std::equal(a.pixels().begin() + start, a.pixels().begin() + start + a.width(),
                    b.pixels().begin() + start);
}

}  // namespace

PixelRect ChangedArea(const Canvas& shown, const Canvas& next) {
  const PixelRect whole{0, 0, next.width(), next.height()};
  if (shown.width() != next.width() || shown.height() != next.height()) return whole;
  int top = 0;
  while (top < next.height() && RowsEqual(shown, next, top)) ++top;
  // Past this check row `top` is known to differ, so the column scans end with left <= right.
  if (top == next.height()) return PixelRect{};
  int bottom = next.height() - 1;
  while (bottom > top && RowsEqual(shown, next, bottom)) --bottom;
  // The columns: the leftmost and rightmost difference over the rows between.
  int left = next.width();
  int right = -1;
  // Each row can only widen the range: differences at column 5, then column 3, give left 3, right
  // 5, width 3.
  for (int row = top; row <= bottom; ++row) {
    const uint32_t* a = shown.pixels().data() + static_cast<std::ptrdiff_t>(row) * next.width();
    const uint32_t* b = next.pixels().data() + static_cast<std::ptrdiff_t>(row) * next.width();
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = x;
    x = next.width() - 1;
    while (x > right && a[x] == b[x]) --x;
    right = x;
  }
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

void TakeChanges(Canvas& shown, const Canvas& next, const PixelRect& changed) {
  if (shown.width() != next.width() || shown.height() != next.height()) {
    shown.Resize(next.width(), next.height());
    shown.Blit(next, 0, 0);
    return;
  }
  // An empty `changed` makes the clip empty, and the blit then copies nothing.
  shown.SetClip(changed);
  shown.Blit(next, 0, 0);
  shown.ResetClip();
}

}  // namespace host
