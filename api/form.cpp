#include "formhost/form.h"

#include <string>

#include "api/boundary.h"
#include "host/container/runtime.h"
#include "host/elements/timer.h"
#include "host/form/form.h"
#include "host/form/form_file.h"
#include "host/form/input_router.h"
#include "host/form/tab_order.h"
#include "host/platform/atomic_write.h"
#include "host/render/png_codec.h"
#include "host/view/hit_test.h"
#include "host/view/painter.h"
#include "host/window/sdl_window.h"

namespace formhost {
namespace {

// Focus follows the press, as in the window: the element itself when it takes keys, otherwise
// its control.
void FocusAt(host::InputRouter& input, host::Element& element) {
  host::ControlSurface* owner = element.Parent().Surface();
  if (owner == nullptr) return;
  bool takes_keys = element.IsWindow() && element.Events().TakesKeys();
  input.SetFocus(*owner, takes_keys ? &element : nullptr);
}

std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

Form::Form(Application& app)
    : app_(app),
      form_(std::make_unique<host::Form>(app.Runtime())),
      input_(std::make_unique<host::InputRouter>(app.Runtime())) {
  form_->SetEventObserver([this](host::ControlSite& site, DispId number, std::span<Variant> args) {
    auto found = controls_.find(&site);
    if (found != controls_.end()) found->second->Deliver(number, args);
  });
}

Form::~Form() {
  // Nothing a control raises while it goes away reaches a handler any more.
  form_->SetEventObserver(nullptr);
  timers_.clear();
  form_.reset();
}

Control& Form::Adopt(host::ControlSite& site) {
  auto& slot = controls_[&site];
  if (!slot) slot = std::make_unique<Control>(*this, site);
  return *slot;
}

void Form::Load(std::string_view form_file) {
  Guarded([&] {
    host::SavedForm saved = host::ReadFormFile(PathOfUtf8(form_file));
    form_->Load(saved, true);
    for (const auto& site : form_->Controls()) Adopt(*site);
  });
}

void Form::Save(std::string_view form_file) const {
  Guarded([&] { host::WriteFormFile(PathOfUtf8(form_file), form_->Save()); });
}

Control& Form::Place(std::string_view name, std::string_view prog_id) {
  return Guarded([&]() -> Control& {
    return Adopt(form_->Place(std::string(name), std::string(prog_id), true));
  });
}

Control* Form::Find(std::string_view name) const {
  host::ControlSite* site = form_->Find(std::string(name));
  if (site == nullptr) return nullptr;
  auto found = controls_.find(site);
  return found == controls_.end() ? nullptr : found->second.get();
}

Control& Form::At(std::string_view name) const {
  if (Control* control = Find(name)) return *control;
  throw RuntimeError(host::kErrInvalidCall,
                     "There is no control named '" + std::string(name) + "' on the form");
}

std::vector<Control*> Form::Controls() const {
  std::vector<Control*> controls;
  for (const auto& site : form_->Controls()) {
    auto found = controls_.find(site.get());
    if (found != controls_.end()) controls.push_back(found->second.get());
  }
  return controls;
}

void Form::Remove(std::string_view name) {
  host::ControlSite* site = form_->Find(std::string(name));
  if (site == nullptr) return;
  controls_.erase(site);
  form_->Remove(std::string(name));
}

float Form::Width() const {
  return form_->Width();
}

float Form::Height() const {
  return form_->Height();
}

void Form::Resize(float width, float height) {
  if (!(width > 0) || !(height > 0)) {
    throw RuntimeError(host::kErrInvalidCall, "A form's width and height must be more than 0");
  }
  form_->SetSize(width, height);
}

int Form::WidthPixels() const {
  return static_cast<int>(form_->Width() / app_.Runtime().TwipsPerPixelX());
}

int Form::HeightPixels() const {
  return static_cast<int>(form_->Height() / app_.Runtime().TwipsPerPixelY());
}

void Form::Run(std::string_view title) {
  Guarded([&] {
    // The runtime keeps the twips per pixel the controls were laid out for.
    std::string reason;
    if (!host::OpenDisplay(reason)) throw RuntimeError(host::kErrInvalidCall, reason);
    if (host::RunFormInWindow(app_.Runtime(), *form_, std::string(title)) != 0) {
      throw RuntimeError(host::kErrInvalidCall,
                         "The window could not be opened (the reason is on standard error)");
    }
  });
}

std::vector<uint8_t> Form::RenderPng() const {
  return Guarded(
      [&] { return host::EncodePng(host::RenderForm(*form_, WidthPixels(), HeightPixels())); });
}

void Form::WritePng(std::string_view png_file) const {
  Guarded([&] {
    std::vector<uint8_t> png = RenderPng();
    std::filesystem::path path = PathOfUtf8(png_file);
    host::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
        "the picture " + Utf8OfPath(path));
  });
}

void Form::PointerDown(int x, int y, int16_t button, int16_t shift) {
  Guarded([&] {
    auto hit = host::HitTestForm(*form_, x, y);
    if (!hit) return;
    FocusAt(*input_, *hit->element);
    held_button_ = button;
    input_->Press(*hit->element, button, shift, hit->x, hit->y);
  });
}

void Form::PointerMove(int x, int y, int16_t shift) {
  Guarded([&] {
    if (input_->ButtonHeld()) {
      auto point = host::LocalPoint(*form_, *input_->PressedElement(), x, y);
      if (point) input_->Move(nullptr, held_button_, shift, point->x, point->y);
    } else if (auto hit = host::HitTestForm(*form_, x, y)) {
      input_->Move(hit->element, 0, shift, hit->x, hit->y);
    }
  });
}

void Form::PointerUp(int x, int y, int16_t button, int16_t shift) {
  Guarded([&] {
    if (!input_->ButtonHeld()) return;
    auto point = host::LocalPoint(*form_, *input_->PressedElement(), x, y);
    input_->Release(button, shift, point ? point->x : -1, point ? point->y : -1);
  });
}

void Form::Click(int x, int y) {
  PointerDown(x, y);
  PointerUp(x, y);
}

void Form::DoubleClick(int x, int y) {
  Click(x, y);
  Click(x, y);
}

void Form::Focus(Control& control) {
  Guarded([&] { host::FocusControl(*input_, control.Site()); });
}

void Form::Tab(bool backwards) {
  Guarded([&] { host::MoveFocusByTab(*input_, *form_, backwards); });
}

void Form::Wheel(int x, int y, int notches) {
  Guarded([&] {
    if (auto hit = host::HitTestForm(*form_, x, y)) input_->Wheel(*hit->element, notches);
  });
}

void Form::KeyDown(int16_t key_code, int16_t shift) {
  Guarded([&] { input_->KeyDown(key_code, shift); });
}

void Form::KeyUp(int16_t key_code, int16_t shift) {
  Guarded([&] { input_->KeyUp(key_code, shift); });
}

void Form::KeyPress(int16_t key_ascii) {
  Guarded([&] { input_->KeyPress(key_ascii); });
}

void Form::Key(int16_t key_code, int16_t shift) {
  KeyDown(key_code, shift);
  KeyUp(key_code, shift);
}

void Form::Wait(int milliseconds) {
  Guarded([&] {
    if (milliseconds < 0) throw RuntimeError(host::kErrInvalidCall, "Time cannot go back");
    app_.Runtime().AdvanceTime(milliseconds);
  });
}

TimerId Form::StartTimer(int milliseconds, std::function<void()> tick) {
  return Guarded([&] {
    if (milliseconds <= 0) {
      throw RuntimeError(host::kErrInvalidCall, "A timer's interval must be at least 1 ms");
    }
    const TimerId id = next_timer_++;
    auto timer = std::make_unique<host::Timer>(*form_, "tmrApplication" + std::to_string(id));
    timer->OnTimer = [this, id, tick = std::move(tick)] {
      try {
        Guarded(tick);
      } catch (const RuntimeError& error) {
        app_.ReportHandlerError(error, "timer " + std::to_string(id));
      }
    };
    timer->SetInterval(milliseconds);
    timer->SetEnabled(true);
    timers_.emplace(id, std::move(timer));
    return id;
  });
}

void Form::StopTimer(TimerId timer) {
  // The timer queue runs a copy of the handler, so a timer may stop itself.
  timers_.erase(timer);
}

}  // namespace formhost
