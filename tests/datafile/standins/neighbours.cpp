// What the data-file tests need of code not yet in the program; weak, so the
// real definitions take over as they arrive.
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

__attribute__((weak)) int LoadSaveSettings(int) { return 1; }
__attribute__((weak)) double ConvertFilterFactor(double value, int toCoefficient) {
  if (!toCoefficient) return value <= 3.1 ? 108.0 * value + 18.0 : 128.0 * value - 44.0;
  return value <= 352.8 ? (value - 18.0) / 108.0 : (value + 44.0) / 128.0;
}
