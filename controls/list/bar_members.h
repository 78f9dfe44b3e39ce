#pragma once
// What the list knows of its embedded bar: the member ids and event numbers of the bar's
// dispatch interfaces, as a container binding late knows them. The list never includes the
// bar's own headers.

#include "host/automation/type_info.h"

namespace songdeck::bar {

constexpr host::DispId kValue = 0x68030001;
constexpr host::DispId kLargeChange = 0x68030003;
constexpr host::DispId kMax = 0x68030004;

constexpr host::DispId kKeyDownEvent = 1;
constexpr host::DispId kKeyUpEvent = 2;
constexpr host::DispId kKeyPressEvent = 3;
constexpr host::DispId kChangeEvent = 4;
constexpr host::DispId kScrollEvent = 5;

}  // namespace songdeck::bar
