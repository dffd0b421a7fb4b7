// The logging screen's handlers of the MG601 readings.
// Until the decoders exist a reading is taken in and nothing more.
#include "instruments_other.h"

LRESULT OnMG601Reading(HWND, UINT, WPARAM, LPARAM) { return 0; }
