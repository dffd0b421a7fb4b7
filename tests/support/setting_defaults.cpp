#include "setting_defaults.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <vector>

#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_lines.h"

namespace {

struct WorkingValue {
  void* value;
  size_t bytes;
};
#define WORKING_VALUE(g) WorkingValue{&(g), sizeof(g)}

// The values the program works out from the settings, which the file does
// not keep, and whether a problem with the file was told.
const WorkingValue kWorkingValues[] = {
    WORKING_VALUE(gSurveyModeSelected),   WORKING_VALUE(gReadingIntervalMs),     WORKING_VALUE(gStationIncrement),
    WORKING_VALUE(gStationIncrementSaved), WORKING_VALUE(gCurrentStation),       WORKING_VALUE(gReplaceRecordValues),
    WORKING_VALUE(gDI34Spacing),          WORKING_VALUE(gDI34DipoleLetter),      WORKING_VALUE(gRI61TypeNCC),
    WORKING_VALUE(gFilterFactorLeftPrev), WORKING_VALUE(gFilterFactorRightPrev), WORKING_VALUE(gFilterCoefLeft),
    WORKING_VALUE(gFilterCoefRight),      WORKING_VALUE(gFilterTermLeft),        WORKING_VALUE(gFilterTermRight),
    WORKING_VALUE(gUTMZone),              WORKING_VALUE(gTiltFieldA),            WORKING_VALUE(gTiltFieldB),
    WORKING_VALUE(gProfileCurveCount),    WORKING_VALUE(gDriftReminderMs),       WORKING_VALUE(gRI384SpareChoiceValue),
    WORKING_VALUE(gRI384SpareChoiceCode), WORKING_VALUE(gLoadProblemReported),
};

// The bytes of every setting, taken before any test ran (the settings are
// constants until the program changes them).
std::map<void*, std::vector<unsigned char>> TakeDefaults() {
  std::map<void*, std::vector<unsigned char>> defaults;
  const int product = gProduct;
  for (int p : {PRODUCT_MG601, PRODUCT_RI61RE2, PRODUCT_RI61DI2, PRODUCT_RA31, PRODUCT_RI38, PRODUCT_DI34,
                PRODUCT_RI38VI2, PRODUCT_RI384, PRODUCT_CS21}) {
    gProduct = p;
    int count = 0;
    const SettingLine* lines = GetSettingsBody(&count);
    for (int i = 0; i < count; ++i) {
      const auto* bytes = static_cast<const unsigned char*>(lines[i].value);
      defaults.emplace(lines[i].value, std::vector<unsigned char>(bytes, bytes + SettingValueBytes(lines[i])));
    }
  }
  gProduct = product;
  for (const WorkingValue& w : kWorkingValues) {
    const auto* bytes = static_cast<const unsigned char*>(w.value);
    defaults.emplace(w.value, std::vector<unsigned char>(bytes, bytes + w.bytes));
  }
  return defaults;
}

const std::map<void*, std::vector<unsigned char>>& Defaults() {
  static const std::map<void*, std::vector<unsigned char>> defaults = TakeDefaults();
  return defaults;
}

// Taken while the process starts, before the first test.
const bool kTaken = (Defaults(), true);

}  // namespace

void RestoreSettingDefaults() {
  for (const auto& [value, bytes] : Defaults()) std::memcpy(value, bytes.data(), bytes.size());
}
