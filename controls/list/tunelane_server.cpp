// The entry points of the Songdeck library. On Windows they are a COM server's.

#include "controls/list/Tunelane.h"
#include "controls/list/tunelane_toolbox_bitmap.h"

#ifdef _WIN32
#include "host/com/com_server.h"
HOST_DEFINE_COM_CONTROL_SERVER(songdeck::Tunelane, songdeck::TunelaneTypeLibrary,
                               songdeck::TunelaneToolboxBitmap)
#else
#include "host/server/server.h"
HOST_DEFINE_CONTROL_SERVER(songdeck::Tunelane, songdeck::TunelaneTypeLibrary,
                           songdeck::TunelaneToolboxBitmap)
#endif
