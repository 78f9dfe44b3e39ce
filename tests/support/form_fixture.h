#pragma once
// A headless form with the build's registered control libraries and a log of everything the
// controls report: events with their arguments and property-changed notifications, in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/automation/conversions.h"
#include "host/container/runtime.h"
#include "host/elements/element.h"
#include "host/form/form.h"

namespace testing_support {

class FormFixture : public ::testing::Test {
 protected:
  FormFixture() : form(runtime) {
    form.SetEventObserver(
        [this](host::ControlSite& site, host::DispId number, std::span<host::Variant> args) {
          const host::EventInfo* info = site.Control().Events().FindByNumber(number);
          std::string line = site.Name() + "." + (info ? info->name : "?");
          for (const host::Variant& arg : args) line += " " + host::ToUtf8(arg);
          log.push_back(line);
          if (on_event) on_event(line, args);
        });
    form.SetChangeObserver([this](host::ControlSite& site, std::string_view property) {
      log.push_back("changed " + site.Name() + "." + std::string(property));
    });
  }

  // The log since the last call, which it clears.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
  }

  // An element of a control's surface, or of one of its picture boxes, by name and index.
  template <class T>
  static T& FindElement(const host::ElementHost& host, const std::string& name, int index = -1) {
    T* found = Search<T>(host, name, index);
    if (found == nullptr) throw std::runtime_error("no element " + name);
    return *found;
  }

  host::Runtime runtime;
  host::Form form;
  std::vector<std::string> log;
  std::function<void(const std::string&, std::span<host::Variant>)> on_event;

 private:
  template <class T>
  static T* Search(const host::ElementHost& host, const std::string& name, int index) {
    for (host::Element* child : host.Children()) {
      if (child->Name() == name && child->Index() == index) return dynamic_cast<T*>(child);
      if (auto* inner = dynamic_cast<const host::ElementHost*>(child)) {
        if (T* found = Search<T>(*inner, name, index)) return found;
      }
    }
    return nullptr;
  }
};

}  // namespace testing_support
