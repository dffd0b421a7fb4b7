// What the frame uses of neighbours that are still being built: the
// connection time-out and simulator switches, the setup dialogs of the
// settings, the survey start, and the GPS monitor's window class. Each name
// and type is the one its owner will declare; this file goes when they are
// all in place.
#pragma once

#include <windows.h>

#include "app/app_globals.h"
#include "app/frame_services.h"
#include "displays/displays.h"
#include "instruments/em/ri61.h"
#include "io/gps_monitor.h"
#include "io/gps_monitor_window.h"
#include "io/gps_reader.h"
#include "map/map_services.h"
#include "settings/setup_dialogs.h"

#include "app/build_switches.h"

// ---- Logging screen and GPS monitor ----
// Starts a survey run and shows the logging screen.
void StartSurveyRun();
