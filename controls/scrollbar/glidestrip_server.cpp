// The entry points of the Slidewell library. On Windows they are a COM server's.

#include "controls/scrollbar/Glidestrip.h"
#include "controls/scrollbar/glidestrip_toolbox_bitmap.h"

#ifdef _WIN32
#include "host/com/com_server.h"
HOST_DEFINE_COM_CONTROL_SERVER(slidewell::Glidestrip, slidewell::GlidestripTypeLibrary,
                               slidewell::GlidestripToolboxBitmap)
#else
#include "host/server/server.h"
HOST_DEFINE_CONTROL_SERVER(slidewell::Glidestrip, slidewell::GlidestripTypeLibrary,
                           slidewell::GlidestripToolboxBitmap)
#endif
