// Notices and indicators on the map window, and the map keys. Nothing is
// drawn on the map yet.
#include "map_services.h"

void ShowWaitingForGPS() {}
void ShowPleaseWait() {}
void ClearMapArea(HWND) {}
void StepBusyIndicator() {}
void HandleMapKey(int) {}
