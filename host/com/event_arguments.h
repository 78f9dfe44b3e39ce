#pragma once
// One event's arguments as a sink's Invoke takes them: last to first, by-reference ones as
// pointers to VARIANTs of their declared type that this object owns.

#include <windows.h>
// After windows.h:
#include <oaidl.h>

#include <span>
#include <vector>

#include "host/automation/type_info.h"

namespace host::com {

class EventArguments {
 public:
  // `event` may be null (an event the interface does not declare): every argument goes by value.
  EventArguments(const EventInfo* event, std::span<const Variant> args);
  ~EventArguments();
  EventArguments(const EventArguments&) = delete;
  EventArguments& operator=(const EventArguments&) = delete;

  DISPPARAMS Params() { return {passed_.data(), nullptr, static_cast<UINT>(passed_.size()), 0}; }
  // What the sink left in each by-reference argument, into `args`.
  void ReadBack(std::span<Variant> args) const;

 private:
  std::vector<VARIANT> values_;  // in declaration order
  std::vector<VARIANT> passed_;  // last to first; by-reference ones point into values_
  std::vector<bool> by_ref_;
};

}  // namespace host::com
