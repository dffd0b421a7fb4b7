// What the frame uses of its neighbours, from their own headers: the
// connection time-out and simulator switches, the setup dialogs of the
// settings, the GPS monitor's window and the survey run.
#pragma once

#include <windows.h>

#include "common/app_globals.h"
#include "app/frame_services.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "io/gps_monitor.h"
#include "io/gps_monitor_window.h"
#include "io/gps_reader.h"
#include "map/map_services.h"
#include "settings/setup_dialogs.h"

#include "common/build_switches.h"
#include "app/survey_run.h"
