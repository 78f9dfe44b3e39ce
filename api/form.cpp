/*
 * Drives one form through an engine of its own: loading, saving, drawing, showing it in a window,
 * and feeding it input and time. The controls_ map ties each site to one Control, made by Adopt,
 * so repeated lookups give the same object. Events the engine observes go through that map to
 * Control::Deliver, while handler errors go on to the Application. The runtime is taken from the
 * Application, so its forms share one clock.
 */
#include "formhost/form.h"

#include <string>

#include "api/boundary.h"
#include "api/caller_check.h"
#include "host/container/extent_rule.h"
#include "host/elements/timer.h"
#include "host/engine/form_engine.h"
#include "host/window/sdl_window.h"

namespace formhost {

namespace {

// A form's width or height by the form file's rule for sizes, and more than 0.
float FormSide(float twips) {
  // This test has to catch values that are not finite: NaN is neither below 0 nor equal to 0, so
  // it would pass both later ones. Of the rest, -5 is an invalid property value and 0 an invalid
  // call.
  if (host::ExtentProblem(twips, host::ExtentPart::kEdge) != nullptr) {
    throw RuntimeError(host::kErrOverflow,
                       "Overflow: a form's width and height lie within 1e8 twips");
  }
  if (twips < 0) {
    throw RuntimeError(host::kErrInvalidPropertyValue,
                       "Invalid property value: a form's width and height are not negative");
  }
  if (twips == 0) {
    throw RuntimeError(host::kErrInvalidCall, "A form's width and height must be more than 0");
  }
  return twips;
}

}  // namespace

Form::Form(Application& app)
    : app_(app), thread_(app.thread_), app_life_(app.life_), runtime_(app.runtime_) {
  CheckCaller(thread_, app_life_);
  engine_ = std::make_unique<host::FormEngine>(*runtime_);
  engine_->SetEventObserver(
      [this](host::ControlSite& site, DispId number, std::span<Variant> args) {
        // A site that Adopt has not entered yet, as while the engine is still loading or placing
        // it, has no Control here, and its event is dropped.
        auto found = controls_.find(&site);
        if (found != controls_.end()) found->second->Deliver(number, args);
      });
  engine_->SetHandlerErrorSink([this](const RuntimeError& error, std::string_view where) {
    app_.ReportHandlerError(error, where);
  });
}

// Does not call Enter, which raises once the Application has gone: an exception leaving a
// destructor ends the program.
Form::~Form() {
  // Nothing a control raises while it goes away reaches a handler any more, nor the
  // Application, which may be gone already.
  engine_->SetEventObserver(nullptr);
  engine_->SetHandlerErrorSink(nullptr);
  // The timers were made on the engine's form and their ticks call the engine, so they go before
  // it.
  timers_.clear();
  engine_.reset();
}

void Form::Enter() const {
  CheckCaller(thread_, app_life_);
}

Application& Form::App() const {
  Enter();
  return app_;
}

host::Form& Form::Inner() const {
  Enter();
  return engine_->GetForm();
}

Control& Form::Adopt(host::ControlSite& site) {
  // A new key starts as an empty slot and is filled once. The Control lives behind a pointer, so
  // references to it stay good while the map grows, until its entry is erased.
  auto& slot = controls_[&site];
  if (!slot) slot = std::make_unique<Control>(*this, site);
  return *slot;
}

void Form::Load(std::string_view form_file) {
  Enter();
  Guarded([&] {
    engine_->Load(PathOfUtf8(form_file), true);
    for (const auto& site : Inner().Controls()) Adopt(*site);
  });
}

void Form::Save(std::string_view form_file) const {
  Enter();
  Guarded([&] { engine_->Save(PathOfUtf8(form_file)); });
}

Control& Form::Place(std::string_view name, std::string_view prog_id) {
  Enter();
  // The written return type is needed: without it the lambda would return a Control by value
  // instead of the reference.
  return Guarded([&]() -> Control& {
    return Adopt(Inner().Place(std::string(name), std::string(prog_id), true));
  });
}

Control* Form::Find(std::string_view name) const {
  Enter();
  host::ControlSite* site = Inner().Find(std::string(name));
  if (site == nullptr) return nullptr;
  auto found = controls_.find(site);
  // A site without a Control gives null, as an unknown name does; At turns either into an error.
  return found == controls_.end() ? nullptr : found->second.get();
}

Control& Form::At(std::string_view name) const {
  Enter();
  if (Control* control = Find(name)) return *control;
  throw RuntimeError(host::kErrInvalidCall,
                     "There is no control named '" + std::string(name) + "' on the form");
}

std::vector<Control*> Form::Controls() const {
  Enter();
  std::vector<Control*> controls;
  // Walks the form's own list rather than the map, so the result follows the form's order.
  for (const auto& site : Inner().Controls()) {
    auto found = controls_.find(site.get());
    if (found != controls_.end()) controls.push_back(found->second.get());
  }
  return controls;
}

void Form::Remove(std::string_view name) {
  Enter();
  host::ControlSite* site = Inner().Find(std::string(name));
  if (site == nullptr) return;
  // The Control refers to its site, so it goes first. References and pointers to it held by the
  // program end here, and events raised during the removal find no handler.
  controls_.erase(site);
  Inner().Remove(std::string(name));
}

float Form::Width() const {
  Enter();
  return Inner().Width();
}

float Form::Height() const {
  Enter();
  return Inner().Height();
}

void Form::Resize(float width, float height) {
  Enter();
  // Both sides are checked before SetSize runs, so a bad height leaves the width unchanged too.
  Inner().SetSize(FormSide(width), FormSide(height));
}

int Form::WidthPixels() const {
  Enter();
  return engine_->WidthPixels();
}

int Form::HeightPixels() const {
  Enter();
  return engine_->HeightPixels();
}

void Form::Run(std::string_view title) {
  Enter();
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
  Enter();
  return Guarded([&] { return engine_->RenderPng(); });
}

void Form::WritePng(std::string_view png_file) const {
  Enter();
  Guarded([&] { engine_->WritePng(PathOfUtf8(png_file)); });
}

void Form::PointerDown(int x, int y, int16_t button, int16_t shift) {
  Enter();
  Guarded([&] { engine_->PointerDown(x, y, button, shift); });
}

void Form::PointerMove(int x, int y, int16_t shift) {
  Enter();
  Guarded([&] { engine_->PointerMove(x, y, 0, shift); });
}

void Form::PointerUp(int x, int y, int16_t button, int16_t shift) {
  Enter();
  Guarded([&] { engine_->PointerUp(x, y, button, shift); });
}

void Form::Click(int x, int y) {
  Enter();
  PointerDown(x, y);
  PointerUp(x, y);
}

// Sends down, up, down, up at one point, with no Wait between the two clicks.
void Form::DoubleClick(int x, int y) {
  Enter();
  Click(x, y);
  Click(x, y);
}

void Form::Focus(Control& control) {
  Enter();
  Guarded([&] { engine_->Focus(control.Site()); });
}

void Form::Tab(bool backwards) {
  Enter();
  Guarded([&] { engine_->Tab(backwards); });
}

void Form::Wheel(int x, int y, int notches) {
  Enter();
  Guarded([&] { engine_->Wheel(x, y, notches); });
}

void Form::KeyDown(int16_t key_code, int16_t shift) {
  Enter();
  Guarded([&] { engine_->KeyDown(key_code, shift); });
}

void Form::KeyUp(int16_t key_code, int16_t shift) {
  Enter();
  Guarded([&] { engine_->KeyUp(key_code, shift); });
}

void Form::KeyPress(int16_t key_ascii) {
  Enter();
  Guarded([&] { engine_->KeyPress(key_ascii); });
}

// Sends down and up only; a character is sent separately with KeyPress.
void Form::Key(int16_t key_code, int16_t shift) {
  Enter();
  KeyDown(key_code, shift);
  KeyUp(key_code, shift);
}

void Form::Wait(int milliseconds) {
  Enter();
  Guarded([&] {
    if (milliseconds < 0) throw RuntimeError(host::kErrInvalidCall, "Time cannot go back");
    // Time moves for the runtime, and so for the other forms of the same Application as well. A
    // wait of 0 is accepted.
    runtime_->AdvanceTime(milliseconds);
  });
}

TimerId Form::StartTimer(int milliseconds, std::function<void()> tick) {
  Enter();
  return Guarded([&] {
    if (milliseconds <= 0) {
      throw RuntimeError(host::kErrInvalidCall, "A timer's interval must be at least 1 ms");
    }
    // The id also makes the names: id 3 gives the timer "tmrApplication3" and the label "timer 3"
    // for its handler.
    const TimerId id = next_timer_++;
    auto timer = std::make_unique<host::Timer>(Inner(), "tmrApplication" + std::to_string(id));
    // Capturing this is sound because timers_ is cleared in the destructor before the engine goes.
    // The handler is set before the timer is enabled, so no tick finds it missing.
    timer->OnTimer = [this, where = "timer " + std::to_string(id), tick = std::move(tick)] {
      engine_->RunHandler(where, tick);
    };
    timer->SetInterval(milliseconds);
    timer->SetEnabled(true);
    timers_.emplace(id, std::move(timer));
    return id;
  });
}

// An id that is unknown or already stopped is ignored.
void Form::StopTimer(TimerId timer) {
  Enter();
  // The timer queue runs a copy of the handler, so a timer may stop itself.
  timers_.erase(timer);
}

}  // namespace formhost
