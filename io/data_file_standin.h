// What the data-file stand-in keeps: one line per record call ("@p1234:$GPGGA..."
// for sentences, "XGPS CONN BRK" for markers, whole records for the tilt).
#pragma once

#include <string>
#include <vector>

#include "data_file_services.h"

CRITICAL_SECTION* StandInRecordLock();
std::vector<std::string>& StandInRecords();
// How many kept records start with prefix.
int CountStandInRecords(const std::string& prefix);

extern int gStandInFileClosed;
extern int gStandInWriteFailed;  // set by a test to play a refused write
