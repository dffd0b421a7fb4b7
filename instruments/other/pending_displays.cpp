// Weak stand-ins for the displays of the MG601: each does
// nothing until the instrument's own painter is linked in its place.
#include "instruments_other.h"

#define PENDING __attribute__((weak))

PENDING void DrawMG601Bars(HDC) {}
PENDING void ReloadMG601Profile(HWND, HWND) {}
