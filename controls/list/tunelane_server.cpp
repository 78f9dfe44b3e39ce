// The entry points of the Songdeck library.

#include "controls/list/Tunelane.h"
#include "controls/list/tunelane_toolbox_bitmap.h"
#include "host/server/server.h"

HOST_DEFINE_CONTROL_SERVER(songdeck::Tunelane, songdeck::TunelaneTypeLibrary,
                           songdeck::TunelaneToolboxBitmap)
