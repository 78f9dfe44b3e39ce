#pragma once
// Drawing kept as a short list of operations instead of pixels: lines and text as they were
// asked for, drawn onto a canvas only when that canvas is painted. Recording costs a few stores;
// clearing keeps the storage, so drawing the same things again allocates nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/canvas.h"
#include "host/render/text_metrics.h"

namespace host {

class CanvasRecording {
 public:
  bool Empty() const { return count_ == 0; }
  size_t Count() const { return count_; }
  // Forgets every operation; their storage stays for the next ones.
  void Clear() { count_ = 0; }

  // As Canvas::DrawLine.
  void Line(int x0, int y0, int x1, int y1, uint32_t colour);
  // As Canvas::DrawText.
  void Text(const FontStyle& font, std::u16string_view text, int x, int y, uint32_t colour,
            double pixels_per_inch);

  // Draws the operations in order onto `canvas` with the recording's (0, 0) at (x, y), inside
  // the canvas's clip; the result is what drawing them straight onto a canvas there would give.
  void Replay(Canvas& canvas, int x, int y) const;

 private:
  enum class Kind : uint8_t { Line, Text };
  struct Operation {
    Kind kind = Kind::Line;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    uint32_t colour = 0;
    double pixels_per_inch = 0;
    FontStyle font;
    std::u16string text;
  };

  // The next operation's slot, reusing one left by Clear.
  Operation& Next();

  std::vector<Operation> operations_;
  size_t count_ = 0;
};

}  // namespace host
