// Stand-in for the main menu's buttons until the frame is in the program:
// weak, so the frame's own definition wins.
#include "gps_monitor_frame_services.h"

__attribute__((weak)) HWND gMenuButtons[10];
