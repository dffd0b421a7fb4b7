// The logging screen's handler of the CS-21 readings.
// Until the decoders exist a reading is taken in and nothing more.
#include "instruments_other.h"

LRESULT OnCS21Reading(HWND, UINT, WPARAM, LPARAM) { return 0; }
