// What the RI61 code uses of the other subsystems, in one place.
#pragma once

#include "app_globals_standin.h"
#include "datafile/datafile.h"
#include "datafile_standin.h"
#include "displays_standin.h"
#include "io/gps_fix_projection.h"
#include "io/serial_ports.h"
#include "map_standin.h"
#include "settings/settings.h"
