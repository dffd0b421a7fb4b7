// What the settings summary page says for each product.
#include <cstdio>
#include <cstring>

#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"
#include "settings/settings_summary.h"

namespace {

// The entry of a list for a setting's value; a value outside the list shows
// as "?" rather than reading past it.
template <int N>
const char* Pick(const char* const (&list)[N], int value) {
  // A negative value or one at or past the list's length both give "?", so a setting read with an
  // unexpected number still draws a row.
  return value >= 0 && value < N ? list[value] : "?";
}

const char* const kPauseKeys[] = {"any key", "<Enter>", "<Space Bar>", "<P>"};
const char* const kRI61Types[] = {"Standard", "High Power", "Standard N.C.C", "HP N.C.C.",
                                  "RI61Lite"};
const char* const kUpdateRates[] = {"10 Hz", "5 Hz",   "3.3 Hz", "2.5 Hz", "2 Hz",
                                    "1 Hz",  "0.5 Hz", "0.2 Hz", "0.1 Hz"};
const char* const kSensorSizes[] = {"1 x 0.5 m", "0.5 x 1.0 m", "1 x 1 m", "0.5 x 0.5 m",
                                    "Hand Held"};
const char* const kReferences[] = {"Leading Coil", "Trailing Coil", "DI34-3 Center"};
const char* const kGPSInputs[] = {"Disabled",  "Enabled",   "Manual",    "Average 2",
                                  "Average 5", "Average 10", "Average 20"};
const char* const kNMEATypes[] = {"GGA/GSA", "GGA", "POS", "LLK",       "LLQ",
                                  "GLL",     "GGK", "Pseudo GGA", "Pseudo GLL"};

// Copies at most SUMMARY_TEXT_CHARS characters and always ends the field with a zero, so a longer
// text is cut to 47 characters rather than overrunning the 48-byte field.
void Set(char* out, const char* text) {
  int n = 0;
  for (; n < SUMMARY_TEXT_CHARS && text[n] != 0; n++) out[n] = text[n];
  out[n] = 0;
}

void Left(SummaryRow* row, const char* label, const char* value) {
  Set(row->leftLabel, label);
  Set(row->leftValue, value);
}

void Right(SummaryRow* row, const char* label, const char* value) {
  Set(row->rightLabel, label);
  Set(row->rightValue, value);
}

// Numbers are formatted into a scratch line that the row then copies.
char gScratch[64];

const char* Format(const char* format, double value) {
  snprintf(gScratch, sizeof gScratch, format, value);
  return gScratch;
}

const char* FormatInt(const char* format, int value) {
  snprintf(gScratch, sizeof gScratch, format, value);
  return gScratch;
}

// Any value below 1 counts as off, negatives included.
bool InstrumentOff() { return gInstrumentEnabled < 1; }
bool GPSOff() { return gGPSEnabled < 1; }

const char* UpdateRate() {
  if (gReadingInterval <= 0.0) return "N/A";
  return Format("%.2f Hz", 1.0 / gReadingInterval);
}

// A type or component on the right of row 2 shows only with the instrument
// in use.
const char* IfEnabled(const char* value) { return InstrumentOff() ? "Disabled" : value; }

void Row1(SummaryRow* row) {
  switch (gProduct) {
    case PRODUCT_MG601:
      // The stored count is shown plus one: gSensorCount 1 shows "2".
      Left(row, "Number of Sensors:", FormatInt("%1d", gSensorCount + 1));
      Right(row, "MG601 Port:", FormatInt("COM%d", gInstrumentComPort + 1));
      break;
    default: {
      static const char* const kModes[] = {"AUTO", "WHEEL", "MANUAL"};
      // The mode list is indexed by gSurveyModeSelected, so 0 shows AUTO, 1 WHEEL and 2 MANUAL.
      Left(row, "Survey Mode:", InstrumentOff() ? "N/A" : Pick(kModes, gSurveyModeSelected));
      Right(row, gProduct == PRODUCT_RI61RE2 ? "RI61-RE2 Port:" : "RI61-DI2 Port:",
            FormatInt("COM%d", gInstrumentComPort + 1));
      break;
    }
  }
}

void Row2(SummaryRow* row) {
  // The rate text may point into gScratch, so it must be copied before any other Format call;
  // every case that uses it passes it to Left before formatting anything else.
  const char* rate = InstrumentOff() ? "N/A" : UpdateRate();
  switch (gProduct) {
    case PRODUCT_MG601:
      // A gSensorCount of 1, which row 1 shows as two sensors, has a separation between them; any
      // other count shows the swath bar instead.
      if (gSensorCount == 1)
        Left(row, "Sensors Separation:", Format("%.2f m", gSensorSeparation));
      else
        Left(row, "Swath bar:", Format("%.2f m", gSwathBar));
      Right(row, "Pause Key:", Pick(kPauseKeys, gPauseKey));
      break;
    case PRODUCT_RI61RE2:
    case PRODUCT_RI61DI2:
      // The RI61 products have an update rate only in survey mode 0; wheel and manual modes show
      // "N/A".
      Left(row, "Update Rate:", InstrumentOff() || gSurveyMode != 0 ? "N/A" : UpdateRate());
      Right(row, gProduct == PRODUCT_RI61RE2 ? "RI61-RE2 Type:" : "RI61-DI2 Type:",
            IfEnabled(Pick(kRI61Types, gRI61Type)));
      break;
    case PRODUCT_RA31:
      Left(row, "Update Rate:", rate);
      Right(row, "RA31-VE2 Type:", IfEnabled(gRA31Type == 0 ? "Standard" : "Short"));
      break;
    case PRODUCT_RI38:
      Left(row, "Update Rate:", rate);
      Right(row, "RI38 Component:", IfEnabled(gComponent == 0 ? "Conductivity" : "Inphase"));
      break;
    case PRODUCT_DI34:
      // Mode 0 is Auto; any other mode shows Manual, where the right side shows the configuration
      // count (gDipoleMode 2 shows "3") in place of the rate.
      Left(row, "DI34-3 Mode:", gSurveyMode == 0 ? "Auto" : "Manual");
      if (gSurveyMode != 0)
        Right(row, "Configurations:", IfEnabled(FormatInt("%d", gDipoleMode + 1)));
      else
        Right(row, "Update Rate:", IfEnabled(UpdateRate()));
      break;
    case PRODUCT_RI38VI2:
      Left(row, "Update Rate:", rate);
      Right(row, "RI38-VI2 Type:", IfEnabled(gRI38VI2Type == 0 ? "RI38VI2" : "RI38VI2-1"));
      break;
    case PRODUCT_RI384:
      Left(row, "RI38-4 State:", InstrumentOff() ? "Disabled" : "Enabled");
      // The RI38-4 shows its rate from the indexed list rather than from the reading interval.
      Right(row, "Update Rate:", InstrumentOff() ? "N/A" : Pick(kUpdateRates, gUpdateRateIndex));
      break;
    default:  // CS-21
      Left(row, "Update Rate:", rate);
      Right(row, "Instrument:", IfEnabled("DuoCoil CS-21"));
      break;
  }
}

void Row3(SummaryRow* row) {
  // The name is copied into a static buffer because the row only copies the text through Set, and
  // it must outlive the loop.
  static char name[SETTINGS_LINE_NAME_CHARS + 1];
  int n = 0;
  for (; n < SETTINGS_LINE_NAME_CHARS && gLineName[n] != 0; n++)
    name[n] = (char)(gLineName[n] & 0xFF);
  // Each character keeps only its low byte, so a name always fits the row's one-byte text.
  name[n] = 0;
  Left(row, "Survey Line:", name);
  switch (gProduct) {
    case PRODUCT_MG601:
      Right(row, "GPS Input:", GPSOff() ? "Disabled" : FormatInt("COM%d", gGPSComPort + 1));
      break;
    case PRODUCT_RI61RE2: Right(row, "Number of Sensors:", FormatInt("%1d", gSensorCount + 1)); break;
    case PRODUCT_RI61DI2:
      Right(row, "Sensor Size:", InstrumentOff() ? "N/A" : Pick(kSensorSizes, gSensorSize));
      break;
    case PRODUCT_DI34: Right(row, "Reference:", Pick(kReferences, gDI34Reference)); break;
    case PRODUCT_RI384: Right(row, "Inphase Units:", gInphaseUnits == 0 ? "ppt" : "mS/m"); break;
    default: Right(row, "Dipole Mode:", gDipoleMode == 0 ? "Vertical" : "Horizontal"); break;
  }
}

void Row4(SummaryRow* row) {
  Left(row, "Line Increment:", Format("%.2f", gLineIncrement));
  if (gProduct == PRODUCT_MG601)
    Right(row, "GPS X offset:", Format("%.2f m", gGPSOffsetX));
  else
    Right(row, "Pause Key:", Pick(kPauseKeys, gPauseKey));
}

void Row5(SummaryRow* row) {
  Left(row, "Start Station:", Format("%.3f", gStartStation));
  if (gProduct == PRODUCT_MG601) {
    Right(row, "GPS Y offset:", Format("%.2f m", gGPSOffsetY));
  } else if (gProduct == PRODUCT_RI61DI2 && gNavEdition) {
    Right(row, "GPS Input:", GPSOff() ? "Disabled" : "Enabled");
  } else if (gProduct == PRODUCT_RI61DI2) {
    Right(row, "Tilt Meter:", InstrumentOff() ? "N/A" : (gTiltEnabled ? "Enabled" : "Disabled"));
  } else {
    const char* input = Pick(kGPSInputs, gGPSEnabled);
    // With GPS input 1 and the instrument off the input shows as "Auto" rather than "Enabled".
    if (gGPSEnabled == 1 && InstrumentOff()) input = "Auto";
    Right(row, "GPS Input:", input);
  }
}

void Row6(SummaryRow* row) {
  Left(row, "Station Increment:", Format("%.3f", gStationIncrement));
  const char* type = Pick(kNMEATypes, gNMEAType);
  // Index 7 is "Pseudo GGA"; with the SLAM flag at 1 it is shown as "p-GGA SLAM" instead.
  if (gNMEAType == 7 && gSLAMPseudoGGA == 1) type = "p-GGA SLAM";
  Right(row, "GPS Data:", GPSOff() ? "N/A" : type);
}

}  // namespace

// The caller must pass room for SUMMARY_MAX_ROWS rows. In the navigation edition the station
// values are restored first because rows 5 and 6 read gStartStation and gStationIncrement.
int BuildSettingsSummaryRows(SummaryRow* rows) {
  if (gProduct == PRODUCT_RI61DI2 && gNavEdition) {
    gStartStation = gStartStationSaved;
    gStationIncrement = gStationIncrementSaved;
    gStationIncrementAuto = gDI2StationIncrement[0];
    gStationIncrementWheel = gDI2StationIncrement[1];
  }
  // Every row is cleared first, so a row left unfilled has empty labels and draws nothing.
  memset(rows, 0, sizeof(SummaryRow) * SUMMARY_MAX_ROWS);
  int n = 0;
  // Only the MG601 and the two RI61 products have row 1, so they return 6 rows and every other
  // product returns 5.
  if (gProduct == PRODUCT_MG601 || gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_RI61DI2)
    Row1(&rows[n++]);
  Row2(&rows[n++]);
  Row3(&rows[n++]);
  Row4(&rows[n++]);
  Row5(&rows[n++]);
  Row6(&rows[n++]);
  return n;
}
