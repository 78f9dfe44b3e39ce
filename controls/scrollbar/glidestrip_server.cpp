// The entry points of the Slidewell library.

#include "controls/scrollbar/Glidestrip.h"
#include "controls/scrollbar/glidestrip_toolbox_bitmap.h"
#include "host/server/server.h"

HOST_DEFINE_CONTROL_SERVER(slidewell::Glidestrip, slidewell::GlidestripTypeLibrary,
                           slidewell::GlidestripToolboxBitmap)
