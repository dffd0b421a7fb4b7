// Window classes of the map and of the colour bar beside it. Both paint
// themselves; until the tile store draws, a paint only validates.
#include "map_services.h"

#include "displays/displays.h"

HWND gMapWnd = nullptr;

int RegisterMapWndClass(HINSTANCE instance) { return RegisterDisplayClass(instance, L"MapWnd"); }
int RegisterColorBarWndClass(HINSTANCE instance) { return RegisterDisplayClass(instance, L"ColorBarWnd"); }
