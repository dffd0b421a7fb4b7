// What the survey run uses of its neighbours: the frame, the logging screen,
// the displays, the instruments, the inputs and the map.
#pragma once

#include <windows.h>

#include "common/app_globals.h"
#include "app/frame.h"
#include "app/frame_neighbours.h"
#include "app/frame_services.h"
#include "app/logscreen/logscreen.h"
#include "common/product.h"
#include "displays/displays.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/ri38_4/ri384.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_re2.h"
#include "instruments/sentence/cs21.h"
#include "instruments/sentence/mg601.h"
#include "instruments/sentence/sentence_reader.h"
#include "instruments/shared/calibration_block.h"
#include "io/gps_reader.h"
#include "io/logging_screen_services.h"
#include "common/message_box.h"
#include "io/reader_stop.h"
#include "io/tilt_meter.h"
#include "map/map_services.h"
#include "app/logscreen/layout.h"
#include "io/nmea_field_map.h"

#include "app/logscreen/commands.h"

// ---- Instrument state the watchdog and the pause read ----
extern int gRI384ConnTimeoutMs;  // RI38-4 watchdog time-out
extern int gRE2PromptOpen;       // 1 while an RI61-RE2 calibration prompt is open
extern DWORD gLogElapsedMs;      // RI38-4 recording time
