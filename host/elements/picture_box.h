#pragma once
// A picture box: an element with its own window, background colour and picture, a scale of its
// own for what it holds, and a drawing surface for Cls, Line and Print.

#include "host/elements/element.h"
#include "host/elements/font.h"
#include "host/elements/picture.h"

namespace host {

class PictureBox : public Element, public ElementHost {
 public:
  PictureBox(ElementHost& parent, std::string name);

  const Runtime& HostRuntime() const override { return Parent().HostRuntime(); }
  float TwipsPerUnitX() const override;
  float TwipsPerUnitY() const override;

  ScaleMode GetScaleMode() const { return scale_mode_; }
  void SetScaleMode(ScaleMode mode) { scale_mode_ = mode; }
  // Inner size, inside the border, in this box's own scale.
  float ScaleWidth() const;
  float ScaleHeight() const;

  int32_t BackColor() const { return back_color_; }
  void SetBackColor(int32_t colour) { back_color_ = colour; }
  int32_t ForeColor() const { return fore_color_; }
  void SetForeColor(int32_t colour) { fore_color_ = colour; }
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font) { font_ = std::move(font); }
  const PicturePtr& GetPicture() const { return picture_; }
  // With AutoSize on, the box takes the picture's size.
  void SetPicture(PicturePtr picture);
  // 0 none, 1 fixed single; the box accepts nothing else.
  int16_t BorderStyle() const { return border_style_; }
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

  MouseHandler MouseDown, MouseMove, MouseUp;
  NotifyHandler Click, DblClick;
  KeyHandler KeyDown, KeyUp;
  KeyPressHandler KeyPress;

 private:
  float BorderTwipsX() const;
  float BorderTwipsY() const;
  void SizeToPicture();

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
};

}  // namespace host
