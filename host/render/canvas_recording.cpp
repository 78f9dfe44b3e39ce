#include "host/render/canvas_recording.h"

#include <algorithm>
#include <cstdint>

#include "host/automation/text.h"

namespace host {

CanvasRecording::Operation& CanvasRecording::Next() {
  if (count_ == operations_.size()) operations_.emplace_back();
  return operations_[count_++];
}

void CanvasRecording::Line(int x0, int y0, int x1, int y1, uint32_t colour) {
  Operation& line = Next();
  line.kind = Kind::Line;
  line.x0 = x0;
  line.y0 = y0;
  line.x1 = x1;
  line.y1 = y1;
  line.colour = colour;
}

void CanvasRecording::Text(const FontStyle& font, std::u16string_view text, int x, int y,
                           uint32_t colour, double pixels_per_inch) {
  Operation& print = Next();
  print.kind = Kind::Text;
  print.x0 = x;
  print.y0 = y;
  print.colour = colour;
  print.pixels_per_inch = pixels_per_inch;
  // Assignments, so that a slot used before keeps its storage.
  CopyText(font.name, print.font.name);
  print.font.size_points = font.size_points;
  print.font.bold = font.bold;
  print.font.italic = font.italic;
  CopyText(text, print.text);
}

void CanvasRecording::Replay(Canvas& canvas, int x, int y) const {
  // Every canvas operation is the same shifted by whole pixels, so each is drawn at its own
  // place plus the offset. Offsets are added in 64 bits and held to the int range: recorded
  // coordinates may lie far off the canvas.
  auto shifted = [](int value, int offset) {
    const int64_t sum = int64_t{value} + offset;
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  };
  for (size_t i = 0; i < count_; ++i) {
    const Operation& op = operations_[i];
    switch (op.kind) {
      case Kind::Line:
        canvas.DrawLine(shifted(op.x0, x), shifted(op.y0, y), shifted(op.x1, x), shifted(op.y1, y),
                        op.colour);
        break;
      case Kind::Text:
        canvas.DrawText(op.font, op.text, shifted(op.x0, x), shifted(op.y0, y), op.colour,
                        op.pixels_per_inch);
        break;
    }
  }
}

}  // namespace host
