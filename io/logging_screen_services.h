// What the input subsystem uses of the logging screen: the window, the
// logging state and survey mode, the GPS panel's layout and fonts, and the
// controls the first fix enables.
#pragma once

#include <windows.h>

#include "common/app_globals.h"

// Timer 1 of the logging screen: the connection watchdog.
enum { LOGGING_SCREEN_TIMER = 1 };

#include "app/frame_services.h"  // gGPSRecordAll

// The first fix of a run enables the channel check boxes once the instrument
// is normalized.
extern int gNormalizationDone;
