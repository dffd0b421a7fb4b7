// What the RI61 code uses of the other subsystems, in one place.
#pragma once

#include "winapi_standin.h"
#include "app_globals_standin.h"
#include "datafile_standin.h"
#include "displays_standin.h"
#include "io_standin.h"
#include "map_standin.h"
#include "settings_standin.h"
