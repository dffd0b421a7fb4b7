// What the logging screen uses of its neighbours, from their own headers.
#pragma once

#include <windows.h>

#include "common/app_globals.h"
#include "app/frame.h"
#include "common/product.h"
#include "displays/displays.h"
#include "instruments/shared/calibration_block.h"
#include "io/gps_fix_projection.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "datafile/open_file_name.h"
