// What the settings loader uses of the rest of the program: working values
// derived from the loaded settings, and the helpers that derive them. They are
// owned by the frame, the displays, the map and the instrument code.
#pragma once

#include "common/app_globals.h"
#include "displays/displays.h"
#include "instruments/em/ri61.h"  // ComputeReadingsPerRecord, ConvertFilterFactor
#include "instruments/other/instruments_other.h"
#include "map/map_services.h"
