#pragma once
// A label: one caption drawn in its font and text colour over a transparent background.

#include <string>

#include "host/automation/text.h"
#include "host/elements/element.h"
#include "host/elements/font.h"

namespace host {

class Label : public Element {
 public:
  using Element::Element;

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string_view caption) {
    CopyText(caption, caption_);
    Damaged();
  }
  // Takes `caption` as the caption and hands back the one it had, copying neither: a caller
  // that refills the same strings again and again moves no text twice.
  void SwapCaption(std::u16string& caption) { caption_.swap(caption); }
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font) {
    font_ = std::move(font);
    Damaged();
  }
  int32_t ForeColor() const { return fore_color_; }
  void SetForeColor(int32_t colour) {
    fore_color_ = colour;
    Damaged();
  }

 private:
  std::u16string caption_;
  FontPtr font_;
  int32_t fore_color_ = static_cast<int32_t>(0x80000012);
};

}  // namespace host
