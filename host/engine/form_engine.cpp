/*
 * Turns pixel input, paint requests and passing time into calls on the form, the input router and
 * the runtime. Pointer calls find the element under a pixel and hand the router its local
 * coordinates; while a button is held, the pressed element gets the moves wherever the pointer is.
 * Paint draws into frame_ and compares it with shown_, and the counters it stores let NeedsPaint
 * skip frames that would not differ. StartRealTime and AdvanceRealTime share last_tick_, from
 * which the time handed to the timers is measured.
 */
#include "host/engine/form_engine.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <new>
#include <stdexcept>

#include "host/container/runtime.h"
#include "host/elements/font.h"
#include "host/elements/geometry.h"
#include "host/form/form_file.h"
#include "host/form/tab_order.h"
#include "host/platform/atomic_write.h"
#include "host/platform/utf8_path.h"
#include "host/render/changed_area.h"
#include "host/render/png_codec.h"
#include "host/view/hit_test.h"
#include "host/view/overlays.h"
#include "host/view/painter.h"
#include "host/view/placement.h"

namespace host {
namespace {

constexpr int32_t kErrOutOfMemory = 7;

void PrintHandlerError(const RuntimeError& error, std::string_view where) {
  std::cerr << "formhost: error " << error.Number() << " in " << where << ": "
            << error.Description() << "\n";
}

// Twips to whole pixels by the elements' own rule, held to what a canvas can be.
int Pixels(float twips, float twips_per_pixel) {
  // A form of zero twips still gives 1 pixel, so a canvas is never asked for with an empty side.
  // The clamp works in 64 bits, before the value is narrowed to int.
  return static_cast<int>(
      std::clamp<int64_t>(PixelsOfTwips(twips, twips_per_pixel), 1, Canvas::kMaxSide));
}

// Focus follows a press: the element itself when it takes keys, otherwise its control.
void FocusAt(InputRouter& input, Element& element) {
  ControlSurface* owner = element.Parent().Surface();
  // An element whose parent has no surface leaves the focus where it was.
  if (owner == nullptr) return;
  const bool takes_keys = element.IsWindow() && element.Events().TakesKeys();
  input.SetFocus(*owner, takes_keys ? &element : nullptr);
}

}  // namespace

// The order of the handlers matters: bad_alloc and filesystem_error are std::exceptions too, so
// the general handler must follow them or both would come out as invalid calls. `error` must not
// be null, which rethrow_exception does not allow.
RuntimeError AsRuntimeError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const RuntimeError& runtime_error) {
    return runtime_error;
  } catch (const std::bad_alloc&) {
    return RuntimeError(kErrOutOfMemory, "Out of memory");
  } catch (const std::filesystem::filesystem_error& file_error) {
    return RuntimeError(kErrFileAccess, file_error.what());
  } catch (const std::exception& other) {
    return RuntimeError(kErrInvalidCall, other.what());
  } catch (...) {
    return RuntimeError(kErrInvalidCall, "An unknown error");
  }
}

FormEngine::FormEngine(Runtime& runtime)
    : runtime_(runtime),
      form_(runtime),
      input_(runtime),
      on_handler_error_(PrintHandlerError),
      last_tick_(std::chrono::steady_clock::now()) {
  // The form gets a forwarding lambda once, and on_event_ is looked at on each event, so an
  // observer can be set, replaced or cleared later without touching the form.
  form_.SetEventObserver([this](ControlSite& site, DispId number, std::span<Variant> args) {
    if (on_event_) on_event_(site, number, args);
  });
  form_.SetChangeObserver([this](ControlSite& site, std::string_view property) {
    if (on_change_) on_change_(site, property);
  });
}

FormEngine::~FormEngine() {
  // Nothing a control raises while it goes away reaches an observer any more: the form's
  // controls outlive this engine's own members.
  form_.SetEventObserver(nullptr);
  form_.SetChangeObserver(nullptr);
}

void FormEngine::Load(const std::filesystem::path& file, bool user_mode) {
  // The file is read completely before the form is asked to load, so a file that cannot be read
  // throws while the form is still as it was.
  form_.Load(ReadFormFile(file), user_mode);
}

void FormEngine::Save(const std::filesystem::path& file) const {
  WriteFormFile(file, form_.Save());
}

int FormEngine::WidthPixels() const {
  return Pixels(form_.Width(), runtime_.TwipsPerPixelX());
}

int FormEngine::HeightPixels() const {
  return Pixels(form_.Height(), runtime_.TwipsPerPixelY());
}

void FormEngine::ResizeToPixels(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Comparing in pixels keeps the exact twips when nothing visible changes. At 15 twips per pixel
  // a width of 1004 shows as 67 pixels; without this test, a resize to the same 67 would rewrite
  // it as 1005.
  if (width == WidthPixels() && height == HeightPixels()) return;
  form_.SetSize(static_cast<float>(width) * runtime_.TwipsPerPixelX(),
                static_cast<float>(height) * runtime_.TwipsPerPixelY());
}

void FormEngine::PointerDown(int x, int y, int16_t button, int16_t shift) {
  auto hit = HitTestForm(form_, x, y);
  if (!hit) return;
  // The focus moves before the press is delivered; a press that hits nothing returns above and
  // leaves the focus alone.
  FocusAt(input_, *hit->element);
  held_button_ = button;
  input_.Press(*hit->element, button, shift, hit->x, hit->y);
}

void FormEngine::PointerMove(int x, int y, int16_t button, int16_t shift) {
  if (input_.ButtonHeld()) {
    if (auto point = LocalPoint(form_, *input_.PressedElement(), x, y)) {
      // A front end may report no button during a drag; the one remembered from PointerDown then
      // stands in for it. A point that cannot be mapped to the pressed element drops the move.
      input_.Move(nullptr, button != 0 ? button : held_button_, shift, point->x, point->y);
    }
  } else if (auto hit = HitTestForm(form_, x, y)) {
    input_.Move(hit->element, 0, shift, hit->x, hit->y);
  }
}

void FormEngine::PointerUp(int x, int y, int16_t button, int16_t shift) {
  if (!input_.ButtonHeld()) return;
  auto point = LocalPoint(form_, *input_.PressedElement(), x, y);
  // The release is sent even when the point cannot be mapped, with -1, -1 in its place, so that a
  // press is not left without its end.
  input_.Release(button, shift, point ? point->x : -1, point ? point->y : -1);
}

void FormEngine::Wheel(int x, int y, int32_t notches) {
  if (notches == 0) return;
  if (auto hit = HitTestForm(form_, x, y)) input_.Wheel(*hit->element, notches);
}

void FormEngine::KeyDown(int16_t key_code, int16_t shift) {
  if (key_code == kTabKey) {
    Tab((shift & 1) != 0);
    return;
  }
  input_.KeyDown(key_code, shift);
}

void FormEngine::KeyUp(int16_t key_code, int16_t shift) {
  if (key_code != kTabKey) input_.KeyUp(key_code, shift);
}

void FormEngine::KeyPress(int16_t key_ascii) {
  input_.KeyPress(key_ascii);
}

bool FormEngine::Tab(bool backwards) {
  return MoveFocusByTab(input_, form_, backwards);
}

void FormEngine::Focus(ControlSite& site) {
  FocusControl(input_, site);
}

ControlSite* FormEngine::FocusedControl() const {
  return FocusedSite(input_, form_);
}

bool FormEngine::NeedsPaint() const {
  // The counters are tested for any difference from the last paint, not for growth. The size tests
  // notice a resize on their own, and make the first frame due, as frame_ starts at 0 by 0.
  return touched_ || runtime_.DamageCount() != painted_damage_ ||
         Font::Changes() != painted_font_changes_ || frame_.width() != WidthPixels() ||
         frame_.height() != HeightPixels();
}

PixelRect FormEngine::Paint() {
  if (!NeedsPaint()) return {};
  // The request is read and cleared before rendering, so a RepaintAll that arrives while the form
  // is drawn stays pending for the next call.
  const bool whole = touched_;
  touched_ = false;
  RenderFormInto(form_, frame_, WidthPixels(), HeightPixels());
  const ControlSite* focused = FocusedControl();
  if (focused != nullptr && focused->AmbientUserMode() && focused->Visible()) {
    // The mark goes into frame_ before the comparison below, so its pixels count in the changed
    // area like the others.
    DrawFocusMark(frame_, ControlRect(*focused, runtime_));
  }
  // Painting reports no damage of its own; anything counted from here on is for the next frame.
  painted_damage_ = runtime_.DamageCount();
  painted_font_changes_ = Font::Changes();
  PixelRect changed = ChangedArea(shown_, frame_);
  if (whole) changed = PixelRect{0, 0, frame_.width(), frame_.height()};
  // shown_ is updated last, because ChangedArea needs it to hold the earlier frame.
  TakeChanges(shown_, frame_, changed);
  return changed;
}

void FormEngine::RepaintAll() {
  touched_ = true;
}

Canvas FormEngine::Render() const {
  return RenderForm(form_, WidthPixels(), HeightPixels());
}

std::vector<uint8_t> FormEngine::RenderPng() const {
  return EncodePng(Render());
}

void FormEngine::WritePng(const std::filesystem::path& file) const {
  const std::vector<uint8_t> png = RenderPng();
  WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                      "picture");
}

void FormEngine::StartRealTime() {
  last_tick_ = std::chrono::steady_clock::now();
}

bool FormEngine::AdvanceRealTime() {
  const auto now = std::chrono::steady_clock::now();
  // Truncated to whole milliseconds. With calls 1.6 ms apart, the first passes 1 and keeps 0.6;
  // the second sees 2.2, passes 2 and keeps 0.2. Setting last_tick_ to `now` instead would lose
  // the fractions and make the timers run slow.
  const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last_tick_);
  // Whole milliseconds pass; the rest waits for the next call.
  last_tick_ += passed;
  return runtime_.AdvanceTime(passed.count()).ticks > 0;
}

int64_t FormEngine::MillisecondsToNextTimer(int64_t longest) const {
  const std::optional<int64_t> due = runtime_.Timers().UntilNextDue();
  // With no running timer the answer is `longest`, which must not be negative, since clamp needs
  // its lower bound to be no greater than the upper.
  return std::clamp<int64_t>(due.value_or(longest), 0, longest);
}

void FormEngine::SetHandlerErrorSink(HandlerErrorSink sink) {
  // An empty sink brings back the printing one, so on_handler_error_ can be called without a test.
  on_handler_error_ = sink ? std::move(sink) : HandlerErrorSink(PrintHandlerError);
}

void FormEngine::ReportHandlerError(const RuntimeError& error, std::string_view where) const {
  on_handler_error_(error, where);
}

void FormEngine::RunHandler(std::string_view where, const std::function<void()>& work) const {
  try {
    work();
  } catch (...) {
    ReportHandlerError(AsRuntimeError(std::current_exception()), where);
  }
}

}  // namespace host
