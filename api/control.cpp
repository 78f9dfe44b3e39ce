/*
 * Gives a program access by name to one control and hands that control's events to its connected
 * handlers. Get, Let, Set and Call all end in Invoke, which has the host look the member up on the
 * site. On and Adopt both add to one handler list, and the form's event observer calls Deliver,
 * which runs the entries that fit the event's number. Form::Enter guards the calls a program
 * makes, so they fail on another thread or after the Application has gone.
 */
#include "formhost/control.h"

#include <algorithm>
#include <optional>

#include "api/boundary.h"
#include "formhost/form.h"
#include "host/automation/names.h"
#include "host/container/control_site.h"
#include "host/container/extent_rule.h"
#include "host/engine/form_engine.h"
#include "host/engine/late_binding.h"

namespace formhost {
namespace {

using host::SameName;

}  // namespace

// One connection: a handler of one event by name, or a typed sink that sees every event.
struct Control::Handler {
  Connection id = 0;
  std::optional<DispId> number;  // none: a typed sink
  EventHandler on_event;
  // Deliver tests this before on_event, so a set sink is the one that runs.
  host::ControlSite::EventSink sink;
};

// Positions count from 0, so with two arguments position 2 raises. The reference leads to the
// argument the event was delivered with: what a handler writes there is seen by later handlers.
Variant& Event::Arg(std::size_t position) const {
  if (position >= args_.size()) {
    throw RuntimeError(host::kErrInvalidPosition,
                       std::string(name_) + " has no argument " + std::to_string(position));
  }
  return args_[position];
}

Variant& Event::Arg(std::string_view parameter) const {
  // Names pair with arguments by position. The loop ends at the shorter list, so a parameter
  // without an argument counts as not found.
  for (std::size_t i = 0; i < params_.size() && i < args_.size(); ++i) {
    if (SameName(params_[i].name, parameter)) return args_[i];
  }
  throw RuntimeError(host::kErrInvalidPosition, std::string(name_) + " has no argument named '" +
                                                    std::string(parameter) + "'");
}

Control::Control(Form& form, host::ControlSite& site) : form_(form), site_(site) {}

Control::~Control() = default;

const std::string& Control::Name() const {
  form_.Enter();
  return site_.Name();
}

const std::string& Control::ProgId() const {
  form_.Enter();
  return site_.ProgId();
}

host::Dispatch& Control::Object() const {
  form_.Enter();
  return site_.Object();
}

Variant Control::Invoke(std::string_view member, host::InvokeKind kind, std::span<Variant> args) {
  form_.Enter();
  return Guarded([&] { return host::InvokeByName(site_, member, kind, args); });
}

Variant Control::Get(std::string_view property, std::vector<Variant> index) {
  return Invoke(property, host::InvokeKind::Get, index);
}

void Control::Let(std::string_view property, Variant value) {
  Let(property, {}, std::move(value));
}

void Control::Let(std::string_view property, std::vector<Variant> index, Variant value) {
  // The value goes last, behind the indexes: index {2} with value 7 is passed as {2, 7}.
  index.push_back(std::move(value));
  Invoke(property, host::InvokeKind::Let, index);
}

void Control::Set(std::string_view property, Variant object) {
  Variant args[] = {std::move(object)};
  Invoke(property, host::InvokeKind::Set, args);
}

Variant Control::Call(std::string_view method, std::vector<Variant> args) {
  return Invoke(method, host::InvokeKind::Method, args);
}

float Control::Left() const {
  form_.Enter();
  return site_.LeftTwips();
}
float Control::Top() const {
  form_.Enter();
  return site_.TopTwips();
}
float Control::Width() const {
  form_.Enter();
  return site_.ExtentWidth();
}
float Control::Height() const {
  form_.Enter();
  return site_.ExtentHeight();
}

void Control::Move(float left, float top, float width, float height) {
  form_.Enter();
  Guarded([&] {
    // The form file's rule: 6 past 1e8 twips or not finite, 380 for a negative size.
    host::CheckExtent(left, top, width, height);
    // Reached only when CheckExtent has not raised, so a refused Move leaves the control where it
    // was.
    site_.SetExtentTwips(left, top, width, height);
  });
}

Connection Control::Add(std::shared_ptr<Handler> handler) {
  // Ids count up within this control and are not handed out again after a disconnect, so an old id
  // cannot remove a newer handler.
  handler->id = next_connection_++;
  handlers_.push_back(std::move(handler));
  return handlers_.back()->id;
}

Connection Control::On(std::string_view event, EventHandler handler) {
  form_.Enter();
  // The name is resolved to a number now, so a misspelt event fails here instead of leaving a
  // handler that never runs.
  if (const host::EventInfo* info = host::FindEvent(site_, event)) {
    auto entry = std::make_shared<Handler>();
    entry->number = info->number;
    entry->on_event = std::move(handler);
    return Add(std::move(entry));
  }
  throw RuntimeError(
      host::kErrNoSuchMember,
      Name() + " (" + ProgId() + ") raises no event named '" + std::string(event) + "'");
}

Connection Control::Adopt(const std::function<void(host::ControlSite&)>& install) {
  form_.Enter();
  // The typed sink replaces the site's sink; it is taken over as a handler and the form's own
  // routing goes back in its place.
  host::ControlSite::EventSink routing = site_.GetEventSink();
  // The order matters: the routing is copied before install replaces it, and the new sink is read
  // before the routing returns. The entry gets no number, so Deliver passes it every event.
  install(site_);
  auto entry = std::make_shared<Handler>();
  entry->sink = site_.GetEventSink();
  site_.SetEventSink(std::move(routing));
  return Add(std::move(entry));
}

void Control::Disconnect(Connection connection) {
  form_.Enter();
  std::erase_if(handlers_, [&](const auto& handler) { return handler->id == connection; });
}

void Control::DisconnectAll(std::string_view event) {
  form_.Enter();
  // An empty name drops every connection, typed sinks included; a given name leaves typed sinks
  // connected.
  if (event.empty()) {
    handlers_.clear();
    return;
  }
  std::erase_if(handlers_, [&](const auto& handler) {
    if (!handler->number) return false;
    const host::EventInfo* info = site_.Control().Events().FindByNumber(*handler->number);
    return info != nullptr && SameName(info->name, event);
  });
}

void Control::Deliver(DispId number, std::span<Variant> args) {
  const host::EventInfo* info = site_.Control().Events().FindByNumber(number);
  // An event the control does not list goes by its number as text.
  const std::string event_name = info != nullptr ? info->name : std::to_string(number);
  // A handler may connect or disconnect others: the ones connected now run.
  const std::vector<std::shared_ptr<Handler>> running = handlers_;
  // A handler disconnected by an earlier one in this pass still runs, its entry kept alive by the
  // copied pointer; one connected meanwhile waits for the next event.
  for (const auto& handler : running) {
    if (handler->number && *handler->number != number) continue;
    form_.engine_->RunHandler(Name() + "." + event_name, [&] {
      if (handler->sink) {
        handler->sink(number, args);
      } else if (handler->on_event) {
        // Stays empty for an unlisted event, whose arguments can then be reached by position but
        // not by name.
        std::span<const host::ParamInfo> params;
        if (info != nullptr) params = info->params;
        Event event(*this, event_name, params, args);
        handler->on_event(event);
      }
    });
  }
}

}  // namespace formhost
