#pragma once
// The extender object a container adds around each control: the members that belong to the
// control's place on its container rather than to the control itself. Positions are in the
// scale of the element holding the control.

#include "host/automation/dispatch.h"

namespace host {

class ControlSite;

class Extender : public Dispatch {
 public:
  static constexpr DispId kName = 0x80010000;
  static constexpr DispId kLeft = 0x80010100;
  static constexpr DispId kTop = 0x80010101;
  static constexpr DispId kWidth = 0x80010102;
  static constexpr DispId kHeight = 0x80010103;
  static constexpr DispId kVisible = 0x80010007;
  static constexpr DispId kTabStop = 0x80010009;
  static constexpr DispId kMove = 0x80010109;

  explicit Extender(ControlSite& site) : site_(site) {}

  ControlSite& Site() const { return site_; }

  const InterfaceInfo& Interface() const override;
  Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

 private:
  ControlSite& site_;
};

}  // namespace host
