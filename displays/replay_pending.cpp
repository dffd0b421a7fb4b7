// Weak stand-in for the map replay of the open data file: nothing is
// replayed until the replay readers are linked in its place.
#include "displays.h"

__attribute__((weak)) void ReplayDataFileByProduct() {}
