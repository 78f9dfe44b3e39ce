#pragma once
// The standard font object: Name, Size, Bold, Italic, Underline and Strikethrough, reachable by
// member ids 0, 2, 3, 4, 5 and 6. Elements and controls share it by reference.

#include <memory>
#include <string>

#include "host/automation/dispatch.h"
#include "host/render/text_metrics.h"

namespace host {

class Font : public Dispatch {
 public:
  static constexpr DispId kName = 0;
  static constexpr DispId kSize = 2;
  static constexpr DispId kBold = 3;
  static constexpr DispId kItalic = 4;
  static constexpr DispId kUnderline = 5;
  static constexpr DispId kStrikethrough = 6;

  // A new font has the object's own defaults.
  Font() = default;

  const std::u16string& Name() const { return style_.name; }
  // Raises the invalid property value error (380) for a name holding a NUL character.
  void SetName(std::u16string name);
  // The largest size in points.
  static constexpr double kMaxSize = 2048;
  // Points, kept to four decimal places as the object stores its size; after rounding, above 0
  // and at most kMaxSize, or the invalid call error (5).
  double Size() const { return style_.size_points; }
  void SetSize(double points);
  bool Bold() const { return style_.bold; }
  void SetBold(bool value) {
    style_.bold = value;
    ++changes_;
  }
  bool Italic() const { return style_.italic; }
  void SetItalic(bool value) {
    style_.italic = value;
    ++changes_;
  }
  bool Underline() const { return underline_; }
  void SetUnderline(bool value) {
    underline_ = value;
    ++changes_;
  }
  bool Strikethrough() const { return strikethrough_; }
  void SetStrikethrough(bool value) {
    strikethrough_ = value;
    ++changes_;
  }

  const InterfaceInfo& Interface() const override;
  Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

  // What measuring and drawing text need, kept up to date so painting copies nothing.
  const FontStyle& Style() const { return style_; }

  // Changes to any font of the process so far. A font is shared by the elements that show it
  // and changed in place, so a window repaints when this moves as when an element changes.
  static uint64_t Changes() { return changes_; }

 private:
  FontStyle style_{u"Sans", 8.25, false, false};
  bool underline_ = false;
  bool strikethrough_ = false;
  // The runtime runs on one thread.
  inline static uint64_t changes_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace host
