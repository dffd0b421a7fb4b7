// The clocks the records carry: the millisecond tick and the local time.
#pragma once

#include <windows.h>

#include "datafile/kernel_file_standin.h"

DWORD DataFileTick();
void DataFileLocalTime(SYSTEMTIME* time);
