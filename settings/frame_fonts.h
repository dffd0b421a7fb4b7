// What the settings summary page uses of the frame: its fonts and the shape
// of the screen. The frame creates and owns them.
#pragma once

#include "common/app_globals.h"
