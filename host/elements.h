#pragma once
// The visual elements a control's surface is built from, and the standard objects it keeps.

#include "host/elements/element.h"
#include "host/elements/element_array.h"
#include "host/elements/font.h"
#include "host/elements/image.h"
#include "host/elements/label.h"
#include "host/elements/picture.h"
#include "host/elements/picture_box.h"
#include "host/elements/text_collection.h"
#include "host/elements/timer.h"
