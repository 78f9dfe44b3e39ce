#pragma once
// The container services a control is built on: the user control surface, its site, the
// property bag, the runtime with its class registry, settings store, clock and screen.

#include "host/automation/checked_math.h"
#include "host/automation/conversions.h"
#include "host/automation/dispatch.h"
#include "host/automation/rounding.h"
#include "host/automation/runtime_error.h"
#include "host/container/clock.h"
#include "host/container/control_site.h"
#include "host/container/extender.h"
#include "host/container/property_bag.h"
#include "host/container/runtime.h"
#include "host/container/site.h"
#include "host/container/user_control.h"
#include "host/persist/settings_store.h"
