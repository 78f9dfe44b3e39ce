#pragma once
// What differs between the frame a window shows and the next one, so a window sends only that.

#include "host/render/canvas.h"

namespace host {

// The smallest rectangle holding every pixel that differs between the two; the whole of `next`
// when their sizes differ, empty when nothing does.
PixelRect ChangedArea(const Canvas& shown, const Canvas& next);

// Makes `shown` a copy of `next` for the next comparison, copying only `changed` (as ChangedArea
// gave it) when the sizes agree.
void TakeChanges(Canvas& shown, const Canvas& next, const PixelRect& changed);

}  // namespace host
