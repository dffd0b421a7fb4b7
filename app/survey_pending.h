// What the survey run uses of neighbours that are still being built, beside
// the headers of those already in place. Each name and type is the one its
// owner declares; this file goes when they are all in place.
#pragma once

#include <windows.h>

#include "app/app_globals.h"
#include "app/frame.h"
#include "app/frame_neighbours.h"
#include "app/frame_services.h"
#include "app/logscreen.h"
#include "app/product.h"
#include "displays/displays.h"
#include "instruments/em/ra31_family.h"
#include "instruments/em/ri61.h"
#include "instruments/other/instruments_other.h"
#include "io/gps_reader.h"
#include "io/logging_screen_services.h"
#include "app/message_box.h"
#include "io/reader_stop.h"
#include "io/tilt_meter.h"
#include "map/map_services.h"
#include "app/logscreen_layout.h"
#include "io/nmea_field_map.h"

#include "app/logscreen_commands.h"

// ---- Instruments still to come ----
extern int gRI384ConnTimeoutMs;
extern int gRE2PromptOpen;
extern DWORD gLogElapsedMs;
