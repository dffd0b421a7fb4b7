// What the speed-bar stand-in keeps.
#pragma once

#include "live_display_services.h"

extern int gStandInSpeedBarEmpty;
