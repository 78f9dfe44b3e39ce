#pragma once
// What text measuring and drawing need of a font object; no font object means its defaults.

#include "host/elements/font.h"
#include "host/render/text_metrics.h"

namespace host {

const FontStyle& StyleOf(const FontPtr& font);

}  // namespace host
