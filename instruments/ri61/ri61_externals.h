// What the RI61 code uses of the other subsystems, in one place.
#pragma once

#include "common/app_globals.h"
#include "common/helpers.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "io/gps_fix_projection.h"
#include "io/serial_ports.h"
#include "map/map_services.h"
#include "settings/settings.h"
