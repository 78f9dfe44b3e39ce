#pragma once
// What a front end of forms builds on: the form engine with the floors under it that a front end
// names (the container services, the elements, the designer's operations, the form file paths
// and program arguments as UTF-8), late binding by name and the commands on control libraries.

#include "host/automation/names.h"
#include "host/automation/text.h"
#include "host/container.h"
#include "host/container/extent_rule.h"
#include "host/elements.h"
#include "host/engine/form_engine.h"
#include "host/engine/late_binding.h"
#include "host/engine/library_commands.h"
#include "host/form/form_designer.h"
#include "host/form/value_text.h"
#include "host/platform/program_arguments.h"
#include "host/platform/user_paths.h"
#include "host/platform/utf8_path.h"
