// What the message box stand-in keeps of the last box.
#pragma once

#include <windows.h>

extern WCHAR gStandInBoxCaption[128];
extern WCHAR gStandInBoxText[];
extern int gStandInBoxCount;
