// The clocks the records carry: the millisecond tick and the local time.
#pragma once

#include <windows.h>


DWORD DataFileTick();
void DataFileLocalTime(SYSTEMTIME* time);
