#pragma once
// A picture box: an element with its own window, background colour and picture, a scale of its
// own for what it holds, and a drawing surface for Cls, Line and Print.

#include <optional>
#include <string_view>
#include <utility>

#include "host/elements/element.h"
#include "host/elements/font.h"
#include "host/elements/picture.h"
#include "host/render/canvas.h"
#include "host/render/canvas_recording.h"

namespace host {

class PictureBox : public Element, public ElementHost {
 public:
  PictureBox(ElementHost& parent, std::string name);
  // A picture box holds elements of its own; it is never copied.
  PictureBox(const PictureBox&) = delete;
  PictureBox& operator=(const PictureBox&) = delete;

  ElementServices& Services() const override { return Parent().Services(); }
  float TwipsPerUnitX() const override;
  float TwipsPerUnitY() const override;
  ControlSurface* Surface() override { return Parent().Surface(); }
  const Element* InsideOf() const override { return this; }

  // Element: it holds elements inside its border, stops the pointer and reports pointer
  // positions in its own scale.
  ElementHost* Inside() override { return this; }
  bool TakesPointer() const override { return true; }
  float PointerTwipsPerUnitX() const override { return TwipsPerUnitX(); }
  float PointerTwipsPerUnitY() const override { return TwipsPerUnitY(); }

  ScaleMode GetScaleMode() const { return scale_mode_; }
  void SetScaleMode(ScaleMode mode) {
    scale_mode_ = mode;
    Damaged();
  }
  // Inner size, inside the border, in this box's own scale.
  float ScaleWidth() const;
  float ScaleHeight() const;

  int32_t BackColor() const { return back_color_; }
  void SetBackColor(int32_t colour) {
    back_color_ = colour;
    Damaged();
  }
  int32_t ForeColor() const { return fore_color_; }
  void SetForeColor(int32_t colour) {
    fore_color_ = colour;
    Damaged();
  }
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font) {
    font_ = std::move(font);
    Damaged();
  }
  const PicturePtr& GetPicture() const { return picture_; }
  // With AutoSize on, the box takes the picture's size.
  void SetPicture(PicturePtr picture);
  // 0 none, 1 fixed single; the box accepts nothing else.
  int16_t BorderStyle() const override { return border_style_; }
  void SetBorderStyle(int16_t style);
  bool AutoRedraw() const { return auto_redraw_; }
  void SetAutoRedraw(bool value) { auto_redraw_ = value; }
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value);

  // Aligned to the top of its container: its width follows the container's inner width.
  bool AlignTop() const { return align_top_; }
  void SetAlignTop(bool value) { align_top_ = value; }

  float CurrentX() const { return current_x_; }
  float CurrentY() const { return current_y_; }
  void SetCurrentX(float value) { current_x_ = value; }
  void SetCurrentY(float value) { current_y_ = value; }

  // A window handle of its own, never 0.
  intptr_t HWnd() const { return reinterpret_cast<intptr_t>(this); }
  // Asks for an immediate repaint.
  void Refresh();
  int RefreshCount() const { return refresh_count_; }

  // Drawing (picture_box_drawing.cpp). What is drawn keeps as an image of the inner area that
  // starts as the background colour with the picture at its top-left, made (and grown or shrunk
  // to the inner size) when something is drawn. The lines and text on it are kept as operations
  // and drawn when the box is painted, so drawing costs little however often it is redone.
  // Clears the drawing and moves CurrentX and CurrentY back to 0.
  void Cls();
  // A line between two points in this box's scale, both ends drawn; CurrentX and CurrentY move
  // to its end.
  void Line(float x0, float y0, float x1, float y1, int32_t ole_colour);
  // Text at CurrentX, CurrentY in the box's font and ForeColor, over what is there; then the
  // next line: CurrentX back to 0 and CurrentY one line height down.
  void Print(std::u16string_view text);
  // Whether anything is drawn: false until something is, and again after Cls.
  bool HasDrawing() const { return has_drawing_; }
  // Whether the drawing, at (0, 0) of the inner area, covers `width` by `height` pixels of it:
  // what lies under it then never shows.
  bool DrawingCovers(int width, int height) const {
    return has_drawing_ && drawing_width_ >= width && drawing_height_ >= height;
  }
  // Paints the drawing with its top-left at (x, y) into `canvas`, inside the canvas's clip.
  void PaintDrawing(Canvas& canvas, int x, int y) const;
  // The drawing as an image; null until something is drawn, and again after Cls.
  const Canvas* Drawing() const;

 private:
  void SizeToPicture();
  // Makes the drawing's image ready for one more operation at the box's present inner size.
  void PrepareDrawing();
  // The inner size in whole pixels, held to the canvas limits.
  std::pair<int, int> DrawingSize();
  // Turns what is recorded into the flattened image, which later operations draw over.
  void FlattenDrawing(int width, int height);
  void Changed() { image_.reset(); }

  ScaleMode scale_mode_ = ScaleMode::Twips;
  int32_t back_color_ = static_cast<int32_t>(0x8000000F);
  int32_t fore_color_ = static_cast<int32_t>(0x80000012);
  FontPtr font_;
  PicturePtr picture_;
  int16_t border_style_ = 1;
  bool auto_redraw_ = false;
  bool auto_size_ = false;
  bool align_top_ = false;
  float current_x_ = 0;
  float current_y_ = 0;
  int refresh_count_ = 0;

  // The drawing: its size in pixels, what lies under the operations (the background colour and
  // picture it was made with, or the image `flattened_` once a resize or a long run of
  // operations turned it into pixels), and the operations since.
  bool has_drawing_ = false;
  int drawing_width_ = 0;
  int drawing_height_ = 0;
  // What the drawing's size was last worked out from, and that size: drawing again at an
  // unchanged size skips the arithmetic.
  struct SizeInputs {
    float width = -1;
    float height = -1;
    float parent_twips_x = 0;
    float parent_twips_y = 0;
    float twips_per_pixel_x = 0;
    float twips_per_pixel_y = 0;
    int16_t border_style = -1;
    ScaleMode scale_mode = ScaleMode::Twips;
    bool operator==(const SizeInputs&) const = default;
  };
  SizeInputs size_inputs_;
  int size_width_ = 0;
  int size_height_ = 0;
  uint32_t drawing_back_ = 0;
  PicturePtr drawing_picture_;
  std::optional<Canvas> flattened_;
  CanvasRecording recording_;
  // What Drawing() made, until the drawing changes.
  mutable std::optional<Canvas> image_;
};

}  // namespace host
