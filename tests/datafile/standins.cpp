// What the data-file tests need of code outside the data file: weak, so the
// real definitions take over where the program links them. The settings
// file is not written here; saves are counted.
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

int gSettingsSaves = 0;

__attribute__((weak)) int LoadSaveSettings(int mode) {
  if (mode == SETTINGS_SAVE) ++gSettingsSaves;
  return 1;
}

__attribute__((weak)) double ConvertFilterFactor(double value, int toCoefficient) {
  if (!toCoefficient) return value <= 3.1 ? 108.0 * value + 18.0 : 128.0 * value - 44.0;
  return value <= 352.8 ? (value - 18.0) / 108.0 : (value + 44.0) / 128.0;
}
