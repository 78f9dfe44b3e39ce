/*
 * Builds the list's surface and joins it to the embedded bar on one side and the host on the
 * other. The constructor lays out the viewport, the first row, the highlight and the bar; it must
 * finish before UserControl_Initialize, which reaches the bar through mvsScroll and sets the
 * starting state. The bar's numbered events then enter through OnBarEvent and go on to the scroll
 * and key handlers. The list's own events leave by number, and ConnectEvents turns them into calls
 * on a typed sink.
 */
#include "controls/list/Tunelane.h"
#include "controls/list/bar_members.h"

#include "host/automation/text.h"
#include "host/container/event_args.h"
#include "host/server/first_use.h"

namespace songdeck {

namespace {

constexpr const char* kBarProgId = "Slidewell.Glidestrip";  // created by the registry, by name
constexpr const char* kApplicationTitle = "Songdeck";

}  // namespace

Tunelane::Tunelane(host::Runtime& runtime)
    : UserControl(runtime),
      picViewPort(*this, "picViewPort"),
      imgItem(picViewPort, "imgItem"),
      lblItem(picViewPort, "lblItem"),
      picSelItem(picViewPort, "picSelItem") {
  // Dividing a design size by these gives pixels: at 15 twips per pixel, the 3225 by 2625 viewport
  // becomes 215 by 175.
  const float tx = runtime.TwipsPerPixelX();
  const float ty = runtime.TwipsPerPixelY();
  SetScaleMode(host::ScaleMode::Pixels);
  SetKeyPreview(true);
  SetBackColor(static_cast<int32_t>(0x80000006));  // covered by the viewport

  // Design sizes are kept in twips; the viewport's contents measure in its pixels.
  picViewPort.Move(0, 0, 3225 / tx, 2625 / ty);
  picViewPort.SetAlignTop(true);
  picViewPort.SetScaleMode(host::ScaleMode::Pixels);
  picViewPort.SetBorderStyle(0);
  picViewPort.SetBackColor(static_cast<int32_t>(0x80000007));
  picViewPort.SetForeColor(static_cast<int32_t>(0x80000008));

  imgItem(0).Move(0, 0, 2445 / tx, 375 / ty);
  lblItem(0).Move(45 / tx, 90 / ty, 1410 / tx, 195 / ty);
  lblItem(0).SetForeColor(0x0000C000);

  picSelItem.Move(0, 630 / ty, 2445 / tx, 375 / ty);
  picSelItem.SetVisible(false);
  // Colour bytes run blue, green, red, so this is pure blue.
  picSelItem.SetBackColor(0x00FF0000);
  picSelItem.SetScaleMode(host::ScaleMode::Pixels);
  picSelItem.SetAutoRedraw(true);
  picSelItem.SetBorderStyle(0);

  // At 15 twips per pixel the bar starts at 202 and is 13 wide, so it ends flush with the
  // viewport's right edge at 215.
  mvsScroll =
      CreateConstituent(kBarProgId, "mvsScroll", picViewPort, 3030 / tx, 0, 195 / tx, 2625 / ty);
  // Set once mvsScroll holds the bar, because the handlers behind OnBarEvent work through that
  // pointer.
  mvsScroll->SetEventSink(
      [this](host::DispId number, std::span<host::Variant> args) { OnBarEvent(number, args); });
  BindInputHandlers();
}

Tunelane::~Tunelane() = default;

// Passes no arguments, so it suits Click, DblClick and Scroll; ConnectEvents expects arguments
// with the key events.
void Tunelane::Fire(TunelaneEvent event) {
  RaiseEvent(static_cast<host::DispId>(event), {});
}

void Tunelane::OnBarEvent(host::DispId number, std::span<host::Variant> args) {
  // The bar's keys are the list's key input, on the bar's own variables: a key code the host
  // changes is what the bar then acts on.
  switch (number) {
    case bar::kChangeEvent:
      mvsScroll_Change();
      break;
    case bar::kScrollEvent:
      mvsScroll_Scroll();
      break;
    case bar::kKeyDownEvent:
      host::WithKeyArguments(args, [this](int16_t& key, int16_t& shift) { KeyDown(key, shift); });
      break;
    case bar::kKeyUpEvent:
      host::WithKeyArguments(args, [this](int16_t& key, int16_t& shift) { KeyUp(key, shift); });
      break;
    case bar::kKeyPressEvent:
      host::WithKeyAsciiArgument(args, [this](int16_t& ascii) { KeyPress(ascii); });
      break;
    default:
      break;
  }
}

void Tunelane::UserControl_Initialize() {
  font_ = std::make_shared<host::Font>();
  font_->Let(host::Font::kName, host::Variant(std::u16string(u"宋体")));
  font_->Let(host::Font::kSize, host::Variant(10.3));
  for (host::DispId flag : {host::Font::kBold, host::Font::kItalic, host::Font::kUnderline,
                            host::Font::kStrikethrough}) {
    font_->Let(flag, host::Variant::Bool(false));
  }
  list_index_ = -1;
  enabled_flag_ = true;
  fore_color_ = 0;
  select_fore_color_ = 0x00FFFFFF;
  visible_item_count_ = 8;
  // Needs font_ in place, as the row height follows the font, and comes before the rows are built.
  item_height_ = MeasureItemHeight();
  Bar().SetLargeChange(visible_item_count_);
  RebuildRows();
}

void Tunelane::UserControl_InitProperties() {
  host::RecordFirstUse(GetRuntime().Settings(), kApplicationTitle);
}

// The sink is captured by reference, so it must outlive the site's use of it. A number outside the
// enum matches no case and is dropped.
void ConnectEvents(host::ControlSite& site, TunelaneEvents& sink) {
  site.SetEventSink([&sink](host::DispId number, std::span<host::Variant> args) {
    switch (static_cast<TunelaneEvent>(number)) {
      case TunelaneEvent::Click:
        sink.Click();
        break;
      case TunelaneEvent::DblClick:
        sink.DblClick();
        break;
      case TunelaneEvent::KeyDown:
        host::WithKeyArguments(args,
                               [&](int16_t& key, int16_t& shift) { sink.KeyDown(key, shift); });
        break;
      case TunelaneEvent::KeyUp:
        host::WithKeyArguments(args, [&](int16_t& key, int16_t& shift) { sink.KeyUp(key, shift); });
        break;
      case TunelaneEvent::KeyPress:
        host::WithKeyAsciiArgument(args, [&](int16_t& ascii) { sink.KeyPress(ascii); });
        break;
      case TunelaneEvent::Scroll:
        sink.Scroll();
        break;
    }
  });
}

}  // namespace songdeck
