// Weak test-only definition of the settings call the data-file creation
// makes, until the settings subsystem defines it.
#include "settings/settings.h"

__attribute__((weak)) int LoadSaveSettings(int) { return 0; }
