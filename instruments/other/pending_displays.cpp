// Weak stand-ins for the displays of the CS-21: each does
// nothing until the instrument's own painter is linked in its place.
#include "instruments_other.h"

#define PENDING __attribute__((weak))

PENDING void ReloadCS21Profile(HWND, HWND) {}
