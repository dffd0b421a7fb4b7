// How the GPS receiver is read and judged: GPS Port Setup, the GPS Warning
// Mask and the coordinate display units.
#include <cwchar>

#include "common/product.h"
#include "settings/dialog_kit.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

namespace {

// Runs three dialogs over the shared GPS globals: GPS Port Setup, the GPS Warning Mask and the
// coordinate display units. Port Setup fills its lists from the globals, then relabels and enables
// the mask and RTS controls to match the NMEA type on show. It redoes this whenever the type list
// changes. Its apply handler checks the dilution and the port choice before writing anything, so a
// refusal leaves every global as it was. The mask dialog edits the same warning, quality,
// dilution, satellite and audio globals on its own. The units dialog maps its list onto
// gCoordDisplayUnits.
enum {
  ID_INPUT = 1163,
  ID_NMEA = 1164,
  ID_PORT = 1165,
  ID_BAUD = 1166,
  ID_PARITY = 1167,
  ID_DATA_BITS = 1168,
  ID_STOP_BITS = 1169,
  ID_WARNING = 1246,
  ID_QUALITY = 1248,
  ID_DILUTION = 1247,
  ID_SATELLITES = 1249,
  ID_MASK_AUDIO = 602,
  ID_SLAM = 1306,
  ID_RTS_UNITS = 1170,
  ID_RTS_LABEL = 1307,
  ID_WARNING_LABEL = 1255,
  ID_QUALITY_LABEL = 1240,
  ID_DILUTION_LABEL = 1254,
  ID_SATELLITES_LABEL = 1241,
  // GPS Warning Mask
  ID_MASK_WARNING = 1250,
  ID_MASK_QUALITY = 1251,
  ID_MASK_DILUTION = 1252,
  ID_MASK_SATELLITES = 1253,
  ID_MASK_MASK_AUDIO = 604,
  ID_UNITS = 1004,
  // Position 7 of kNMEATypes, the "RTS pseudo-GGA" entry.
  NMEA_RTS_PSEUDO_GGA = 7,
};

const WCHAR* const kStates[] = {L"Disabled", L"Enabled"};
// gNMEAType stores the list position, and TypeHasMask and DilutionLabel test these positions. For
// example, 5 is GLL and 8 is pseudo-GLL.
const WCHAR* const kNMEATypes[] = {L"GGA/GSA", L"GGA", L"POS", L"LLK", L"LLQ",
                                   L"GLL",     L"GGK", L"RTS pseudo-GGA", L"pseudo-GLL"};
const WCHAR* const kQualities[] = {L"Raw (AGPS)", L"DGPS", L"RTK 3", L"RTK 4", L"RTK 5"};
// Entry k means k+3 satellites, so gGPSMinSatellites - 3 is the position. A minimum of 6 selects
// index 3, and reading back adds 3.
const WCHAR* const kSatellites[] = {L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12"};
const WCHAR* const kRTSUnits[] = {L"meters or feet", L"US Survey Feet"};
// Dilution of precision (or, for LLQ, a quality in metres) a fix may have.
const double kDilutionMin = 0.1;
const double kDilutionMax = 99.9;

// GLL and the pseudo sentences carry no quality, dilution or satellites.
bool TypeHasMask(int type) { return type != 5 && type != 7 && type != 8; }

// The styles differ only in the LLQ (type 4) dilution label, whose spelling depends on which
// dialog shows it and when.
enum MaskLabelStyle { LABELS_AT_OPENING, LABELS_AFTER_CHANGE, LABELS_OF_MASK_DIALOG };

// GLL, both pseudo types and any unknown type get "N/A", which SetMaskLabel leaves without a
// colon.
const WCHAR* DilutionLabel(int type, MaskLabelStyle style) {
  switch (type) {
    case 0:
    case 2: return L"PDOP";
    case 1: return L"HDOP";
    case 3: return L"GDOP";
    case 4:
      return style == LABELS_AT_OPENING ? L"Quality [m]" : style == LABELS_AFTER_CHANGE ? L"Quality[m]" : L"Quality (m)";
    case 6: return L"DOP";
    default: return L"N/A";
  }
}

// Whether the layout's labels end in a colon (the narrow one's do not).
bool gLabelColons = true;

void SetMaskLabel(HWND dialog, int id, const WCHAR* text) {
  WCHAR label[32];
  // With colons on, "HDOP" shows as "HDOP:" while "N/A" stays bare.
  bool colon = gLabelColons && wcscmp(text, L"N/A") != 0;
  swprintf(label, 32, L"%ls%ls", text, colon ? L":" : L"");
  SetLabel(dialog, id, label);
}

void ShowMaskLabels(HWND dialog, int type, MaskLabelStyle style) {
  bool mask = TypeHasMask(type);
  SetMaskLabel(dialog, ID_WARNING_LABEL, mask ? L"Warning" : L"N/A");
  SetMaskLabel(dialog, ID_QUALITY_LABEL, mask ? L"Quality" : L"N/A");
  SetMaskLabel(dialog, ID_SATELLITES_LABEL, mask ? L"Satellites" : L"N/A");
  SetMaskLabel(dialog, ID_DILUTION_LABEL, DilutionLabel(type, style));
}

// Reads the warning label as the layout loaded it. It must run before ShowMaskLabels rewrites that
// label with the program's own text.
void NoteLabelColons(HWND dialog) {
  WCHAR text[32] = {};
  GetDlgItemTextW(dialog, ID_WARNING_LABEL, text, 32);
  size_t length = wcslen(text);
  gLabelColons = length > 0 && text[length - 1] == L':';
}

// GPS Port Setup: the mask and RTS controls follow the NMEA type on show.
void ShowTypeControls(HWND dialog, int type, MaskLabelStyle style) {
  ShowMaskLabels(dialog, type, style);
  bool mask = TypeHasMask(type);
  // The four mask controls are enabled only for types that carry mask data; the SLAM box and RTS
  // units only for the RTS pseudo-GGA.
  for (int id : {ID_WARNING, ID_QUALITY, ID_DILUTION, ID_SATELLITES}) EnableControl(dialog, id, mask);
  bool rts = type == NMEA_RTS_PSEUDO_GGA;
  for (int id : {ID_SLAM, ID_RTS_UNITS, ID_RTS_LABEL}) EnableControl(dialog, id, rts);
}

void InitGPSPortSetup(HWND dialog) {
  NoteLabelColons(dialog);
  static const WCHAR* const kBauds[] = {L"4800", L"9600", L"19200", L"38400", L"57600", L"115200"};
  static const WCHAR* const kParities[] = {L"No", L"Even", L"Odd"};
  static const WCHAR* const kDataBits[] = {L"7", L"8"};
  static const WCHAR* const kStopBits[] = {L"1", L"2"};
  FillList(dialog, ID_INPUT, kStates, 2, gGPSEnabled);
  FillList(dialog, ID_NMEA, kNMEATypes, 9, gNMEAType);
  FillPortList(dialog, ID_PORT, gGPSComPort);
  FillList(dialog, ID_BAUD, kBauds, 6, gGPSBaudIndex);
  FillList(dialog, ID_PARITY, kParities, 3, gGPSParityIndex);
  FillList(dialog, ID_DATA_BITS, kDataBits, 2, gGPSDataBitsIndex);
  FillList(dialog, ID_STOP_BITS, kStopBits, 2, gGPSStopBitsIndex);
  FillList(dialog, ID_WARNING, kStates, 2, gGPSWarningEnabled);
  FillList(dialog, ID_QUALITY, kQualities, 5, gGPSQualityMask);
  ShowNumber(dialog, ID_DILUTION, "%.1f", gGPSDilutionLimit);
  FillList(dialog, ID_SATELLITES, kSatellites, 10, gGPSMinSatellites - 3);
  SetCheck(dialog, ID_SLAM, gSLAMPseudoGGA);
  FillList(dialog, ID_RTS_UNITS, kRTSUnits, 2, gRTSUnits);
  SetCheck(dialog, ID_MASK_AUDIO, gGPSMaskAudio);
  ShowTypeControls(dialog, gNMEAType, LABELS_AT_OPENING);
}

void GPSTypeChanged(HWND dialog, int id, int code) {
  if (id != ID_NMEA || code != CBN_SELCHANGE) return;
  // The type comes from the list rather than gNMEAType, which changes only on apply.
  int type = ChosenItem(dialog, ID_NMEA, gNMEAType);
  // Switching to the RTS pseudo-GGA refills the units list, so it shows the saved gRTSUnits again.
  if (type == NMEA_RTS_PSEUDO_GGA) FillList(dialog, ID_RTS_UNITS, kRTSUnits, 2, gRTSUnits);
  ShowTypeControls(dialog, type, LABELS_AFTER_CHANGE);
}

// Both dialogs share this check: the range is 0.1 to 99.9, shown to one decimal, and
// gGPSDilutionLimit is passed as the current value.
bool ReadDilution(HWND dialog, int id, double* value) {
  const NumberField dilution = {id, L"Dilution", kDilutionMin, kDilutionMax, "%.1f", false};
  return ReadNumberFieldIfUsable(dialog, dilution, gGPSDilutionLimit, value);
}

bool ApplyGPSPortSetup(HWND dialog) {
  double dilution;
  // The dilution is read first, so a refused entry returns false before any global is touched.
  if (!ReadDilution(dialog, ID_DILUTION, &dilution)) return false;
  int enabled = ChosenItem(dialog, ID_INPUT, gGPSEnabled);
  int port = ChosenItem(dialog, ID_PORT, gGPSComPort);
  // The GPS choices from the dialog are checked against the saved instrument and tilt settings. If
  // RefusePortConflict refuses, the apply fails and nothing is stored.
  PortUse use = PortsInUse(gInstrumentEnabled, gInstrumentComPort, enabled, port, gTiltEnabled, gTiltComPort);
  if (RefusePortConflict(dialog, ID_PORT, use)) return false;
  gGPSEnabled = enabled;
  // The map is shown exactly when GPS input is enabled.
  gMapVisible = gGPSEnabled != 0 ? 1 : 0;
  gNMEAType = ChosenItem(dialog, ID_NMEA, gNMEAType);
  gGPSComPort = port;
  gGPSBaudIndex = ChosenItem(dialog, ID_BAUD, gGPSBaudIndex);
  gGPSParityIndex = ChosenItem(dialog, ID_PARITY, gGPSParityIndex);
  gGPSDataBitsIndex = ChosenItem(dialog, ID_DATA_BITS, gGPSDataBitsIndex);
  gGPSStopBitsIndex = ChosenItem(dialog, ID_STOP_BITS, gGPSStopBitsIndex);
  gGPSWarningEnabled = ChosenItem(dialog, ID_WARNING, gGPSWarningEnabled);
  gGPSQualityMask = ChosenItem(dialog, ID_QUALITY, gGPSQualityMask);
  gGPSDilutionLimit = dilution;
  gGPSMinSatellites = ChosenItem(dialog, ID_SATELLITES, gGPSMinSatellites - 3) + 3;
  // The narrow layout has no SLAM box: the pseudo-GGA is then the plain one.
  gSLAMPseudoGGA = HasControl(dialog, ID_SLAM) ? IsChecked(dialog, ID_SLAM) : 0;
  gRTSUnits = ChosenItem(dialog, ID_RTS_UNITS, gRTSUnits);
  gGPSMaskAudio = IsChecked(dialog, ID_MASK_AUDIO);
  return true;
}

// This dialog has no type list, so its labels follow the saved gNMEAType.
void InitGPSMask(HWND dialog) {
  NoteLabelColons(dialog);
  FillList(dialog, ID_MASK_WARNING, kStates, 2, gGPSWarningEnabled);
  FillList(dialog, ID_MASK_QUALITY, kQualities, 5, gGPSQualityMask);
  ShowNumber(dialog, ID_MASK_DILUTION, "%.1f", gGPSDilutionLimit);
  FillList(dialog, ID_MASK_SATELLITES, kSatellites, 10, gGPSMinSatellites - 3);
  SetCheck(dialog, ID_MASK_MASK_AUDIO, gGPSMaskAudio);
  ShowMaskLabels(dialog, gNMEAType, LABELS_OF_MASK_DIALOG);
}

bool ApplyGPSMask(HWND dialog) {
  double dilution;
  if (!ReadDilution(dialog, ID_MASK_DILUTION, &dilution)) return false;
  gGPSWarningEnabled = ChosenItem(dialog, ID_MASK_WARNING, gGPSWarningEnabled);
  gGPSQualityMask = ChosenItem(dialog, ID_MASK_QUALITY, gGPSQualityMask);
  gGPSDilutionLimit = dilution;
  gGPSMinSatellites = ChosenItem(dialog, ID_MASK_SATELLITES, gGPSMinSatellites - 3) + 3;
  gGPSMaskAudio = IsChecked(dialog, ID_MASK_MASK_AUDIO);
  return true;
}

// LLK, LLQ and the RTS pseudo-GGA carry grid coordinates: there is nothing
// geodetic to show, so their list starts at metres.
bool GridTypeOnly() { return gNMEAType == 3 || gNMEAType == 4 || gNMEAType == NMEA_RTS_PSEUDO_GGA; }

void InitCoordinatesUnits(HWND dialog) {
  static const WCHAR* const kGrid[] = {L"meters", L"feet", L"US Survey Feet"};
  static const WCHAR* const kAll[] = {L"Geodetic Lat/Lon", L"UTM meters", L"UTM feet", L"UTM US Feet"};
  // The grid list drops the geodetic entry, so position = units - 1. UTM feet (2) shows as "feet"
  // (1), and a stored 0 shows as "meters".
  if (GridTypeOnly())
    FillList(dialog, ID_UNITS, kGrid, 3, gCoordDisplayUnits < 1 ? 0 : gCoordDisplayUnits - 1);
  else
    FillList(dialog, ID_UNITS, kAll, 4, gCoordDisplayUnits);
}

bool ApplyCoordinatesUnits(HWND dialog) {
  // This is the inverse mapping: picking "US Survey Feet" at position 2 on a grid-only type stores
  // 3.
  int keep = GridTypeOnly() ? gCoordDisplayUnits - 1 : gCoordDisplayUnits;
  int position = ChosenItem(dialog, ID_UNITS, keep);
  gCoordDisplayUnits = GridTypeOnly() ? position + 1 : position;
  return true;
}

// Only Port Setup reacts to changes. None of the three has a cancel handler, because no global is
// written before apply.
const SetupDialogBehaviour kGPSPortSetup = {0, false, true, InitGPSPortSetup, ApplyGPSPortSetup, GPSTypeChanged, nullptr};
const SetupDialogBehaviour kGPSMask = {0, false, true, InitGPSMask, ApplyGPSMask, nullptr, nullptr};
const SetupDialogBehaviour kCoordinatesUnits = {10, true, true, InitCoordinatesUnits, ApplyCoordinatesUnits, nullptr,
                                           nullptr};

}  // namespace

INT_PTR CALLBACK GPSInputDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kGPSPortSetup, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK GPSMaskDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kGPSMask, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK CoordinatesUnitsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kCoordinatesUnits, dialog, msg, wParam, lParam);
}

// Layouts narrower than 600 use the narrow template; SetupLayoutThatFits supplies the width.
const WCHAR* GPSPortSetupTemplate(int width) { return width < 600 ? L"GPSINPUTNARROW" : L"GPSINPUT"; }

INT_PTR RunGPSPortSetupDialog(HWND owner) {
  return RunDialogLayout(owner, SetupLayoutThatFits(GPSPortSetupTemplate), GPSInputDlgProc);
}

INT_PTR RunGPSMaskDialog(HWND owner) {
  return RunDialogLayout(owner, L"GPSMASK", GPSMaskDlgProc);
}

INT_PTR RunCoordinatesUnitsDialog(HWND owner) {
  return RunDialogLayout(owner, L"COORDINATESUNITS", CoordinatesUnitsDlgProc);
}
