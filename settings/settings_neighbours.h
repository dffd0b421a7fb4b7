// What the settings loader uses of the rest of the program: working values
// derived from the loaded settings, and the helpers that derive them. They are
// owned by the frame, the displays, the map and the instrument code.
#pragma once

#include "common/app_globals.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"  // ConvertFilterFactor
#include "instruments/shared/calibration_block.h"
#include "instruments/shared/readings_per_record.h"
#include "map/map_services.h"
