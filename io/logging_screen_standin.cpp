// Stand-in for the record-all setting of the GPS reader until the settings
// keep it: weak, so the settings' own definition wins.
#include "logging_screen_services.h"

__attribute__((weak)) int gGPSRecordAll = 1;
