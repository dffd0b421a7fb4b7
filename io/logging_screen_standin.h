// What the logging-screen and data-file stand-ins keep: one line per record
// call ("@p1234:$GPGGA..." for sentences, "XGPS CONN BRK" for markers).
#pragma once

#include <string>
#include <vector>

#include "logging_screen_services.h"

CRITICAL_SECTION* StandInRecordLock();
std::vector<std::string>& StandInRecords();

// How many kept records start with prefix.
int CountStandInRecords(const std::string& prefix);
