#include "formhost/form.h"

#include <string>

#include "api/boundary.h"
#include "host/elements/timer.h"
#include "host/engine/form_engine.h"
#include "host/window/sdl_window.h"

namespace formhost {

Form::Form(Application& app)
    : app_(app), engine_(std::make_unique<host::FormEngine>(app.Runtime())) {
  engine_->SetEventObserver(
      [this](host::ControlSite& site, DispId number, std::span<Variant> args) {
        auto found = controls_.find(&site);
        if (found != controls_.end()) found->second->Deliver(number, args);
      });
  engine_->SetHandlerErrorSink([this](const RuntimeError& error, std::string_view where) {
    app_.ReportHandlerError(error, where);
  });
}

Form::~Form() {
  // Nothing a control raises while it goes away reaches a handler any more.
  engine_->SetEventObserver(nullptr);
  timers_.clear();
  engine_.reset();
}

host::Form& Form::Inner() const {
  return engine_->GetForm();
}

Control& Form::Adopt(host::ControlSite& site) {
  auto& slot = controls_[&site];
  if (!slot) slot = std::make_unique<Control>(*this, site);
  return *slot;
}

void Form::Load(std::string_view form_file) {
  Guarded([&] {
    engine_->Load(PathOfUtf8(form_file), true);
    for (const auto& site : Inner().Controls()) Adopt(*site);
  });
}

void Form::Save(std::string_view form_file) const {
  Guarded([&] { engine_->Save(PathOfUtf8(form_file)); });
}

Control& Form::Place(std::string_view name, std::string_view prog_id) {
  return Guarded([&]() -> Control& {
    return Adopt(Inner().Place(std::string(name), std::string(prog_id), true));
  });
}

Control* Form::Find(std::string_view name) const {
  host::ControlSite* site = Inner().Find(std::string(name));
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
  for (const auto& site : Inner().Controls()) {
    auto found = controls_.find(site.get());
    if (found != controls_.end()) controls.push_back(found->second.get());
  }
  return controls;
}

void Form::Remove(std::string_view name) {
  host::ControlSite* site = Inner().Find(std::string(name));
  if (site == nullptr) return;
  controls_.erase(site);
  Inner().Remove(std::string(name));
}

float Form::Width() const {
  return Inner().Width();
}

float Form::Height() const {
  return Inner().Height();
}

void Form::Resize(float width, float height) {
  if (!(width > 0) || !(height > 0)) {
    throw RuntimeError(host::kErrInvalidCall, "A form's width and height must be more than 0");
  }
  Inner().SetSize(width, height);
}

int Form::WidthPixels() const {
  return engine_->WidthPixels();
}

int Form::HeightPixels() const {
  return engine_->HeightPixels();
}

void Form::Run(std::string_view title) {
  Guarded([&] {
    // The runtime keeps the twips per pixel the controls were laid out for.
    std::string reason;
    if (!host::OpenDisplay(reason)) throw RuntimeError(host::kErrInvalidCall, reason);
    if (host::RunFormInWindow(*engine_, std::string(title)) != 0) {
      throw RuntimeError(host::kErrInvalidCall,
                         "The window could not be opened (the reason is on standard error)");
    }
  });
}

std::vector<uint8_t> Form::RenderPng() const {
  return Guarded([&] { return engine_->RenderPng(); });
}

void Form::WritePng(std::string_view png_file) const {
  Guarded([&] { engine_->WritePng(PathOfUtf8(png_file)); });
}

void Form::PointerDown(int x, int y, int16_t button, int16_t shift) {
  Guarded([&] { engine_->PointerDown(x, y, button, shift); });
}

void Form::PointerMove(int x, int y, int16_t shift) {
  Guarded([&] { engine_->PointerMove(x, y, 0, shift); });
}

void Form::PointerUp(int x, int y, int16_t button, int16_t shift) {
  Guarded([&] { engine_->PointerUp(x, y, button, shift); });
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
  Guarded([&] { engine_->Focus(control.Site()); });
}

void Form::Tab(bool backwards) {
  Guarded([&] { engine_->Tab(backwards); });
}

void Form::Wheel(int x, int y, int notches) {
  Guarded([&] { engine_->Wheel(x, y, notches); });
}

void Form::KeyDown(int16_t key_code, int16_t shift) {
  Guarded([&] { engine_->KeyDown(key_code, shift); });
}

void Form::KeyUp(int16_t key_code, int16_t shift) {
  Guarded([&] { engine_->KeyUp(key_code, shift); });
}

void Form::KeyPress(int16_t key_ascii) {
  Guarded([&] { engine_->KeyPress(key_ascii); });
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
    auto timer = std::make_unique<host::Timer>(Inner(), "tmrApplication" + std::to_string(id));
    timer->OnTimer = [this, where = "timer " + std::to_string(id), tick = std::move(tick)] {
      engine_->RunHandler(where, tick);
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
