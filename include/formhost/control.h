#pragma once
// formhost/control.h: one control on a form, reached by name.
//
// Late-bound, by member name (any case) with Variant arguments, as a script reaches it:
//
//   formhost::Control& list = form.At("lstSongs");
//   list.Call("AddItem", {formhost::Text("Morning Tide")});
//   list.Let("ListIndex", 0);
//   std::string title = formhost::Utf8(list.Get("Text"));
//   std::string second = formhost::Utf8(list.Get("List", {1}));       // an indexed property
//
// Member names are the control's own (its type library) and then the container's extender
// members: Name, Left, Top, Width, Height (twips), Visible, TabStop and Move.
//
// Typed, through the control's own header (link the control library too, e.g.
// Songdeck::Songdeck), with the registered library being the one linked:
//
//   auto& tunelane = list.As<songdeck::Tunelane>();    // 13 when it is another class
//   tunelane.AddItem(std::string_view("Paper Lanterns"));
//
// Events, by name with a handler that sees the arguments; by-reference arguments (KeyCode,
// Shift, KeyAscii) are the control's own variables, so a handler may change them:
//
//   list.On("KeyDown", [](formhost::Event& e) {
//     if (formhost::Int(e.Arg("KeyCode")) == formhost::kKeyEscape) e.Arg("KeyCode") = int16_t{0};
//   });
//
// or through a control's typed sink (songdeck::TunelaneEvents, slidewell::GlidestripEvents),
// which keeps working beside the handlers connected by name:
//
//   struct Sink : songdeck::TunelaneEvents { void DblClick() override { ... } } sink;
//   list.Connect(sink);                                  // the sink must outlive the connection
//
// Handlers run in the order they were connected. An error a handler throws goes to the
// Application's handler-error sink, not back into the control. A Control stays valid while it
// is on its form; do not remove a control from inside one of its own events.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formhost/values.h"
#include "host/automation/dispatch.h"

namespace host {
class ControlSite;
}

namespace formhost {

class Control;
class Form;

// One event as a handler sees it.
class Event {
 public:
  Event(Control& source, std::string_view name, std::span<const host::ParamInfo> params,
        std::span<Variant> args)
      : source_(source), name_(name), params_(params), args_(args) {}

  Control& Source() const { return source_; }
  // As the control's type library spells it: "Click", "KeyDown", ...
  std::string_view Name() const { return name_; }
  std::size_t Count() const { return args_.size(); }
  // An argument by position or by parameter name (any case); 9 for one that is not there.
  // Writing a by-reference argument hands the new value back to the control.
  Variant& Arg(std::size_t position) const;
  Variant& Arg(std::string_view parameter) const;

 private:
  Control& source_;
  std::string_view name_;
  std::span<const host::ParamInfo> params_;
  std::span<Variant> args_;
};

using EventHandler = std::function<void(Event&)>;
// Identifies one connection, for Disconnect.
using Connection = uint64_t;

class Control {
 public:
  Control(Form& form, host::ControlSite& site);
  ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // UTF-8, as placed.
  const std::string& Name() const;
  // The programmatic id it was created by ("Songdeck.Tunelane").
  const std::string& ProgId() const;
  Form& Owner() const { return form_; }

  // Late-bound members; 438 for a name the control does not have.
  Variant Get(std::string_view property, std::vector<Variant> index = {});
  void Let(std::string_view property, Variant value);
  void Let(std::string_view property, std::vector<Variant> index, Variant value);
  // Assigns an object (a picture, a font).
  void Set(std::string_view property, Variant object);
  Variant Call(std::string_view method, std::vector<Variant> args = {});
  // The general form: `args` are the caller's variables, written back for by-reference
  // parameters; for Let and Set the new value comes last.
  Variant Invoke(std::string_view member, host::InvokeKind kind, std::span<Variant> args);

  // The control's place on the form, in twips.
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void Move(float left, float top, float width, float height);

  // A handler for one event by name (any case); 438 when the control raises no such event.
  Connection On(std::string_view event, EventHandler handler);
  // A typed sink: `sink` is a songdeck::TunelaneEvents or slidewell::GlidestripEvents (any type
  // whose ConnectEvents(host::ControlSite&, Sink&) the control's header declares).
  template <class Sink>
  Connection Connect(Sink& sink) {
    return Adopt([&sink](host::ControlSite& site) { ConnectEvents(site, sink); });
  }
  // Removes one connection; an unknown one is ignored.
  void Disconnect(Connection connection);
  // Removes every handler connected by name to `event`; with no event, every connection.
  void DisconnectAll(std::string_view event = {});

  // The control as its own C++ class; 13 when it is another class.
  template <class T>
  T& As() const {
    if (T* typed = dynamic_cast<T*>(&Object())) return *typed;
    throw RuntimeError(host::kErrTypeMismatch,
                       Name() + " is a " + ProgId() + ", not the class asked for");
  }

  // The runtime's own objects, for what this API does not wrap.
  host::ControlSite& Site() const { return site_; }

  // Called by the form with each event the control raises.
  void Deliver(DispId number, std::span<Variant> args);

 private:
  struct Handler;
  host::Dispatch& Object() const;
  // Runs `install`, which sets a typed sink on the site, and keeps the sink it set as one more
  // handler of every event, leaving the site's own routing as it was.
  Connection Adopt(const std::function<void(host::ControlSite&)>& install);
  Connection Add(std::shared_ptr<Handler> handler);

  Form& form_;
  host::ControlSite& site_;
  std::vector<std::shared_ptr<Handler>> handlers_;
  Connection next_connection_ = 1;
};

}  // namespace formhost
