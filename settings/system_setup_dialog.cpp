// System Setup: the instrument's state, port and type, the GPS port, the
// RI61-RE2 sensors and filter factors, the RI38-4 units and rate, the keys,
// display units, sounds, the drift reminder and the RI61-DI2 tilt meter.
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "common/message_box.h"
#include "common/product.h"
#include "settings/dialog_kit.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"
#include "settings/swath_edges.h"

namespace {

// Control identifiers shared with the dialog templates. ID_TYPE and ID_SECOND_LIST change meaning
// by product: for the RI38-4 they hold the in-phase units and the update rate, and for the CS-21
// the model and the instrument baud rate. InitTypeLists and StoreProductChoices must agree on each
// product's use.
enum {
  ID_STATE = 1126,
  ID_PORT = 1125,
  ID_GPS_PORT = 1134,
  ID_TYPE = 1121,
  ID_SECOND_LIST = 1122,
  ID_SENSORS = 910,
  ID_SOFT_MARKER = 911,
  ID_FACTOR_LEFT = 914,
  ID_FACTOR_RIGHT = 915,
  ID_PAUSE_KEY = 1136,
  ID_SPEED_UNITS = 1138,
  ID_COORDINATES = 1244,
  ID_DRIFT = 1245,
  ID_TICKS = 603,
  ID_DISCONNECT = 601,
  ID_TILT_STATE = 1127,
  ID_TILT_PORT = 1135,
  ID_HEIGHT = 1309,
  ID_RIGID = 1310,
  ID_HEIGHT_LABEL = 1311,
  ID_STATE_LABEL = 1001,
  ID_PORT_LABEL = 1002,
  ID_TYPE_LABEL = 1003,
};

// List index 0 is disabled and 1 enabled; EnableTiltControls tests the chosen index against 1.
const WCHAR* const kStates[] = {L"Disabled", L"Enabled"};
// Inclusive bounds for an RI61-RE2 filter factor. The refusal message in ReadFilterFactor spells
// out the same range as fixed text, so both must change together.
const double kFactorMin = 125.0;
const double kFactorMax = 1000.0;
// The antenna height goes into the header in centimetres, three columns.
const NumberField kAntennaHeight = {ID_HEIGHT, L"GPS Antenna Height (metres)", 0.0, 9.99, "%.2f", false};

// Only the RI61-DI2 mapping edition has the tilt meter, and SystemSetupTemplate gives just that
// case the tilt layouts. Every use of a tilt control here sits behind this test.
bool HasTilt() { return gProduct == PRODUCT_RI61DI2 && !gNavEdition; }

// Any product not named here, the CS-21 among them, is labelled DuoCoil.
const WCHAR* InstrumentName() {
  switch (gProduct) {
    case PRODUCT_MG601: return L"MG601";
    case PRODUCT_RI61RE2: return L"RI61-RE2";
    case PRODUCT_RI61DI2: return L"RI61-DI2";
    case PRODUCT_RA31: return L"RA31-VE2";
    case PRODUCT_RI38: return L"RI38";
    case PRODUCT_DI34: return L"DI34-3";
    case PRODUCT_RI38VI2: return L"RI38-VI2";
    case PRODUCT_RI384: return L"RI38-4";
    default: return L"DuoCoil";
  }
}

// Puts the instrument's name before a label, so the RI61-DI2's port label reads "RI61-DI2 Port:".
void SetInstrumentLabel(HWND dialog, int id, const WCHAR* what) {
  WCHAR text[40];
  swprintf(text, 40, L"%ls %ls:", InstrumentName(), what);
  SetLabel(dialog, id, text);
}

// The RI61-RE2's right factor counts only with two sensors.
void ShowFilterFactors(HWND dialog, int twoSensors) {
  ShowNumber(dialog, ID_FACTOR_LEFT, "%.1f", gFilterFactorLeft);
  if (twoSensors) {
    ShowNumber(dialog, ID_FACTOR_RIGHT, "%.1f", gFilterFactorRight);
  } else {
    SetDlgItemTextW(dialog, ID_FACTOR_RIGHT, L"N/A");
  }
  EnableControl(dialog, ID_FACTOR_RIGHT, twoSensors != 0);
}

// Fills the product-specific lists, each starting at the stored choice. Which global backs each
// list must match StoreProductChoices.
void InitTypeLists(HWND dialog) {
  switch (gProduct) {
    case PRODUCT_RI61DI2: {
      static const WCHAR* const kTypes[] = {L"Standard", L"High Power", L"Standard   N.C.C.", L"High Power N.C.C.",
                                            L"RI61Lite"};
      SetInstrumentLabel(dialog, ID_TYPE_LABEL, L"Type");
      // The navigation edition offers only the first four types, leaving out RI61Lite.
      FillList(dialog, ID_TYPE, kTypes, gNavEdition ? 4 : 5, gRI61Type);
      break;
    }
    case PRODUCT_RI61RE2: {
      static const WCHAR* const kTypes[] = {L"Standard", L"Standard N.C.C."};
      static const WCHAR* const kSensors[] = {L"1 Sensor", L"2 Sensors"};
      SetInstrumentLabel(dialog, ID_TYPE_LABEL, L"Type");
      FillList(dialog, ID_TYPE, kTypes, 2, gRI61Type);
      FillList(dialog, ID_SENSORS, kSensors, 2, gSensorCount);
      // Sensor list index 1 is "2 Sensors", so the right factor is editable only with two sensors
      // chosen.
      ShowFilterFactors(dialog, gSensorCount == 1);
      break;
    }
    case PRODUCT_MG601: {
      static const WCHAR* const kSensors[] = {L"1 Sensor", L"2 Sensors"};
      FillList(dialog, ID_SENSORS, kSensors, 2, gSensorCount);
      break;
    }
    case PRODUCT_RA31: {
      static const WCHAR* const kTypes[] = {L"Standard", L"Short"};
      SetInstrumentLabel(dialog, ID_TYPE_LABEL, L"Type");
      FillList(dialog, ID_TYPE, kTypes, 2, gRA31Type);
      break;
    }
    case PRODUCT_RI38VI2: {
      static const WCHAR* const kTypes[] = {L"RI38-VI2", L"RU38-ZA2-1"};
      SetInstrumentLabel(dialog, ID_TYPE_LABEL, L"Type");
      FillList(dialog, ID_TYPE, kTypes, 2, gRI38VI2Type);
      break;
    }
    case PRODUCT_RI384: {
      static const WCHAR* const kUnits[] = {L"ppt", L"mS/m"};
      static const WCHAR* const kRates[] = {L"10 Hz", L"5 Hz",   L"3.3 Hz", L"2.5 Hz", L"2 Hz",
                                            L"1 Hz",  L"0.5 Hz", L"0.2 Hz", L"0.1 Hz"};
      FillList(dialog, ID_TYPE, kUnits, 2, gInphaseUnits);
      FillList(dialog, ID_SECOND_LIST, kRates, 9, gUpdateRateIndex);
      break;
    }
    case PRODUCT_CS21: {
      // The baud rate is the one the instrument port opens at.
      static const WCHAR* const kTypes[] = {L"DuoCoil CS-21", L"DuoCoil CS-20", L"DuoCoil CS-20"};
      static const WCHAR* const kBauds[] = {L"9600", L"19200", L"38400", L"57600", L"115200"};
      // The CS-21's model choice is kept in gRI38VI2Type, the same global the RI38-VI2's type
      // uses.
      FillList(dialog, ID_TYPE, kTypes, 3, gRI38VI2Type);
      FillList(dialog, ID_SECOND_LIST, kBauds, 5, gInstrumentBaudIndex);
      break;
    }
    default:  // RI38 and DI34-3 have no type to choose
      ShowWindow(GetDlgItem(dialog, ID_TYPE_LABEL), SW_HIDE);
      ShowWindow(GetDlgItem(dialog, ID_TYPE), SW_HIDE);
      break;
  }
}

// The tilt meter's controls follow the instrument's and the tilt meter's
// states on show.
void EnableTiltControls(HWND dialog) {
  // Reads the lists as they stand, not the saved globals, so a choice not yet applied takes effect
  // at once. With the instrument disabled, all three dependent controls are greyed whatever the
  // tilt list shows.
  bool instrument = ChosenItem(dialog, ID_STATE, gInstrumentEnabled) == 1;
  bool tilt = instrument && ChosenItem(dialog, ID_TILT_STATE, gTiltEnabled ? 1 : 0) == 1;
  EnableControl(dialog, ID_TILT_STATE, instrument);
  EnableControl(dialog, ID_RIGID, tilt);
  EnableControl(dialog, ID_HEIGHT, tilt);
  EnableControl(dialog, ID_TILT_PORT, tilt);
}

void ShowHeightLabel(HWND dialog) {
  // The one height field and gGPSAntennaHeight serve both meanings; only the label follows the
  // rigid-fix box.
  SetLabel(dialog, ID_HEIGHT_LABEL, IsChecked(dialog, ID_RIGID) ? L"GPS Antenna Height:" : L"Main Sensor Height:");
}

// Tilt controls are filled only when the layout has them. EnableTiltControls runs after both state
// lists hold their choices, since it reads them.
void InitSystemSetup(HWND dialog) {
  static const WCHAR* const kSoftMarker[] = {L"Disabled", L"arrow/numeric keys"};
  static const WCHAR* const kDrift[] = {L"15 minutes", L"30 minutes", L"45 minutes", L"1 hour",
                                        L"1.5 hour",   L"2 hours",    L"Never"};
  static const WCHAR* const kPause[] = {L"any key", L"<Enter>", L"<Space Bar>", L"<P>"};
  static const WCHAR* const kPauseRE2[] = {L"non arrow/numeric keys", L"<Enter>", L"<Space Bar>", L"<P>"};
  static const WCHAR* const kSpeed[] = {L"meters/s", L"feet/s", L"km/h", L"mph"};
  static const WCHAR* const kCoordinates[] = {L"Geodetic", L"UTM meters", L"UTM feet", L"UTM US Feet"};
  InitTypeLists(dialog);
  FillList(dialog, ID_SOFT_MARKER, kSoftMarker, 2, gSoftMarkerKey);
  FillList(dialog, ID_DRIFT, kDrift, 7, gDriftReminderIndex);
  SetInstrumentLabel(dialog, ID_STATE_LABEL, L"State");
  FillList(dialog, ID_STATE, kStates, 2, gInstrumentEnabled);
  if (HasTilt()) {
    FillList(dialog, ID_TILT_STATE, kStates, 2, gTiltEnabled ? 1 : 0);
    FillPortList(dialog, ID_TILT_PORT, gTiltComPort);
    SetCheck(dialog, ID_RIGID, gAntennaRigidFix);
    ShowHeightLabel(dialog);
    ShowNumber(dialog, ID_HEIGHT, "%.2f", gGPSAntennaHeight);
    EnableTiltControls(dialog);
  }
  SetInstrumentLabel(dialog, ID_PORT_LABEL, L"Port");
  FillPortList(dialog, ID_PORT, gInstrumentComPort);
  FillPortList(dialog, ID_GPS_PORT, gGPSComPort);
  // The RI61-RE2 and the RI38-4 get a first pause entry naming non arrow/numeric keys; the same
  // index is stored either way.
  bool re2Keys = gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_RI384;
  FillList(dialog, ID_PAUSE_KEY, re2Keys ? kPauseRE2 : kPause, 4, gPauseKey);
  FillList(dialog, ID_SPEED_UNITS, kSpeed, 4, gSpeedUnits);
  FillList(dialog, ID_COORDINATES, kCoordinates, 4, gCoordDisplayUnits);
  SetCheck(dialog, ID_TICKS, gAudioTicks);
  SetCheck(dialog, ID_DISCONNECT, gDisconnectAlarm);
}

// Keeps dependent controls in step while the dialog is open: tilt enabling follows either state
// list, the height label follows the rigid-fix box, and the right filter factor follows the sensor
// list.
void SystemSetupChanged(HWND dialog, int id, int code) {
  if (HasTilt() && (id == ID_STATE || id == ID_TILT_STATE) && code == CBN_SELCHANGE) EnableTiltControls(dialog);
  if (HasTilt() && id == ID_RIGID && code == BN_CLICKED) ShowHeightLabel(dialog);
  if (gProduct == PRODUCT_RI61RE2 && id == ID_SENSORS && code == CBN_SELCHANGE)
    ShowFilterFactors(dialog, ChosenItem(dialog, ID_SENSORS, gSensorCount) == 1);
}

// An RI61-RE2 filter factor outside 125 to 1000 is refused with the
// instrument's own message; the field shows the factor in force again.
bool ReadFilterFactor(HWND dialog, int id, const WCHAR* side, double current, double* factor) {
  // First compares the field's text with the current factor as ShowNumber formats it. An untouched
  // field keeps the stored value exactly, so 310.04 shown as "310.0" is not rounded, and a stored
  // value is not refused for being out of range. Otherwise the text must parse to a number from
  // 125 to 1000 inclusive.
  WCHAR text[65] = {};
  GetDlgItemTextW(dialog, id, text, 65);
  char shown[32];
  // Formatted narrow with the format handed to ShowNumber, then widened for comparison with the
  // field's wide text.
  snprintf(shown, sizeof shown, "%.1f", current);
  WCHAR shownWide[32];
  swprintf(shownWide, 32, L"%hs", shown);
  if (wcscmp(text, shownWide) == 0) {
    *factor = current;
    return true;
  }
  double f = 0.0;
  const bool number = ParseNumber(text, &f);
  if (number && f >= kFactorMin && f <= kFactorMax) {
    *factor = f;
    return true;
  }
  // What was entered: the number as the field shows numbers, or the text
  // itself (cut short) when it is no number or a number too long to show.
  WCHAR entered[32];
  // An entry of 1200 is shown as 1200.0, while "abc" is shown as typed, at most 24 characters.
  if (number && std::fabs(f) < 1.0e9)
    swprintf(entered, 32, L"%.1f", f);
  else
    swprintf(entered, 32, L"%.24ls", text);
  WCHAR title[48], line1[96], line3[96], message[MESSAGE_TEXT_CHARS];
  swprintf(title, 48, L"Filter Factor %ls Coil", side);
  swprintf(line1, 96, L"Entered Filter Factor for %ls Coil ( %ls )", side, entered);
  swprintf(line3, 96, L"Program restores previous value ( %.1f )", current);
  swprintf(message, MESSAGE_TEXT_CHARS, L"%ls\r\n%ls\r\n%ls\r\n", line1, L" is out of valid range ( 125 to 1000 ).",
           line3);
  RefuseEntry(dialog, id, title, message);
  ShowNumber(dialog, id, "%.1f", current);
  return false;
}

// The entries that need checking or feed later checks, gathered before any global is written, so a
// refused entry leaves all settings as they were.
struct SystemEntries {
  int state, port, gpsPort;
  int tiltState, tiltPort;
  double height;
  int sensors;
  double factorLeft, factorRight;
};

// Checks run in this order: antenna height, left filter factor, right filter factor, then port
// conflict. The first refusal returns false with the globals untouched, and the right factor is
// read only with sensor index 1.
bool ReadSystemEntries(HWND dialog, SystemEntries* e) {
  e->state = ChosenItem(dialog, ID_STATE, gInstrumentEnabled);
  e->port = ChosenItem(dialog, ID_PORT, gInstrumentComPort);
  e->gpsPort = ChosenItem(dialog, ID_GPS_PORT, gGPSComPort);
  // Tilt values start from the globals, so layouts without tilt controls pass the stored ones on
  // to the port check.
  e->tiltState = gTiltEnabled;
  e->tiltPort = gTiltComPort;
  e->height = gGPSAntennaHeight;
  if (HasTilt()) {
    e->tiltState = ChosenItem(dialog, ID_TILT_STATE, gTiltEnabled ? 1 : 0);
    e->tiltPort = ChosenItem(dialog, ID_TILT_PORT, gTiltComPort);
    if (!ReadNumberFieldIfUsable(dialog, kAntennaHeight, gGPSAntennaHeight, &e->height)) return false;
  }
  e->sensors = ChosenItem(dialog, ID_SENSORS, gSensorCount);
  e->factorLeft = gFilterFactorLeft;
  e->factorRight = gFilterFactorRight;
  if (gProduct == PRODUCT_RI61RE2) {
    if (!ReadFilterFactor(dialog, ID_FACTOR_LEFT, L"Left", gFilterFactorLeft, &e->factorLeft)) return false;
    if (e->sensors == 1 &&
        !ReadFilterFactor(dialog, ID_FACTOR_RIGHT, L"Right", gFilterFactorRight, &e->factorRight))
      return false;
  }
  // The GPS port counts as gGPSEnabled stands, since this dialog does not set that state.
  PortUse use = PortsInUse(e->state, e->port, gGPSEnabled, e->gpsPort, e->tiltState, e->tiltPort);
  return !RefusePortConflict(dialog, ID_PORT, use);
}

// An unchanged factor returns early, keeping the older previous value. Otherwise 310 replaced by
// 400 leaves previous at 310, current at 400, and the coefficient recomputed from 400.
void StoreFilterFactor(double factor, double* current, double* previous, double* coefficient) {
  if (factor == *current) return;
  *previous = *current;
  *current = factor;
  *coefficient = ConvertFilterFactor(factor, 1);
}

// Writes each product's own choices; the lists read here are the ones InitTypeLists filled for the
// same product.
void StoreProductChoices(HWND dialog, const SystemEntries& e) {
  switch (gProduct) {
    case PRODUCT_RA31: gRA31Type = ChosenItem(dialog, ID_TYPE, gRA31Type); break;
    case PRODUCT_RI38VI2: gRI38VI2Type = ChosenItem(dialog, ID_TYPE, gRI38VI2Type); break;
    case PRODUCT_CS21:
      gRI38VI2Type = ChosenItem(dialog, ID_TYPE, gRI38VI2Type);
      gInstrumentBaudIndex = ChosenItem(dialog, ID_SECOND_LIST, gInstrumentBaudIndex);
      break;
    case PRODUCT_RI384:
      gInphaseUnits = ChosenItem(dialog, ID_TYPE, gInphaseUnits);
      gUpdateRateIndex = ChosenItem(dialog, ID_SECOND_LIST, gUpdateRateIndex);
      ComputeReadingsPerRecord();
      break;
    case PRODUCT_MG601:
      gSensorCount = e.sensors;
      gGPSOffsetYSaved = gGPSOffsetY;
      SetTrackSwathWidths();
      break;
    case PRODUCT_RI61RE2:
      gSensorCount = e.sensors;
      gRI61Type = ChosenItem(dialog, ID_TYPE, gRI61Type);
      gRI61TypeNCC = gRI61Type == 2 || gRI61Type == 3 ? 1 : 0;
      StoreFilterFactor(e.factorLeft, &gFilterFactorLeft, &gFilterFactorLeftPrev, &gFilterCoefLeft);
      if (gSensorCount == 1)
        StoreFilterFactor(e.factorRight, &gFilterFactorRight, &gFilterFactorRightPrev, &gFilterCoefRight);
      // Runs after gSensorCount is stored, since the coil width is taken from it: index 1 gives
      // 2.06 m, otherwise 1.03 m.
      SetRI61SwathEdges(RI61RE2CoilWidth(gSensorCount));
      break;
    case PRODUCT_RI61DI2:
      gRI61Type = ChosenItem(dialog, ID_TYPE, gRI61Type);
      // Type indices 2 to 4, the two N.C.C. types and RI61Lite, set the NCC flag.
      gRI61TypeNCC = gRI61Type >= 2 && gRI61Type <= 4 ? 1 : 0;
      break;
    default:  // the RI38, DI34-3 and CS-21 have no type here
      break;
  }
  // Guarded so that a layout without these lists keeps the stored choices.
  if (HasControl(dialog, ID_SOFT_MARKER)) gSoftMarkerKey = ChosenItem(dialog, ID_SOFT_MARKER, gSoftMarkerKey);
  if (HasControl(dialog, ID_DRIFT)) {
    gDriftReminderIndex = ChosenItem(dialog, ID_DRIFT, gDriftReminderIndex);
    // The reminder period is kept in milliseconds, from the seconds of the chosen index.
    gDriftReminderMs = GetDriftReminderSeconds(gDriftReminderIndex) * 1000;
  }
}

// Returns false before writing anything when an entry is refused. Otherwise it writes the
// instrument state, the product choices, the remaining lists and checks, and the tilt values where
// the layout has them.
bool ApplySystemSetup(HWND dialog) {
  SystemEntries e;
  if (!ReadSystemEntries(dialog, &e)) return false;
  gInstrumentEnabled = e.state;
  StoreProductChoices(dialog, e);
  gPauseKey = ChosenItem(dialog, ID_PAUSE_KEY, gPauseKey);
  gSpeedUnits = ChosenItem(dialog, ID_SPEED_UNITS, gSpeedUnits);
  gCoordDisplayUnits = ChosenItem(dialog, ID_COORDINATES, gCoordDisplayUnits);
  gInstrumentComPort = e.port;
  gGPSComPort = e.gpsPort;
  gAudioTicks = IsChecked(dialog, ID_TICKS);
  gDisconnectAlarm = IsChecked(dialog, ID_DISCONNECT);
  if (HasTilt()) {
    gTiltEnabled = e.tiltState;
    gTiltComPort = e.tiltPort;
    gGPSAntennaHeight = e.height;
    gAntennaRigidFix = IsChecked(dialog, ID_RIGID);
  }
  return true;
}

// Hands the init, apply and change handlers to the shared dialog runner.
const SetupDialogBehaviour kSystemSetup = {4, true, true, InitSystemSetup, ApplySystemSetup, SystemSetupChanged, nullptr};

}  // namespace

INT_PTR CALLBACK SystemDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kSystemSetup, dialog, msg, wParam, lParam);
}

// Chooses the resource layout by product, edition and width, with widths under 640 taking the
// narrow layout. For the RI61-DI2 mapping edition, 639 gets SYSTEMTILT61NARROW and 640 gets
// SYSTEMTILT61. The RI38-4 and CS-21 have one layout each.
const WCHAR* SystemSetupTemplate(int product, int navEdition, int width) {
  bool narrow = width < 640;
  switch (product) {
    case PRODUCT_MG601: return narrow ? L"SYSTEMNARROW601" : L"SYSTMG601";
    case PRODUCT_RI61RE2: return narrow ? L"SYSTEMRE2V" : L"SYSTEMRE2";
    case PRODUCT_RI61DI2:
      if (!navEdition) return narrow ? L"SYSTEMTILT61NARROW" : L"SYSTEMTILT61";
      return narrow ? L"SYSTEMNARROW" : L"SYSTEM";
    case PRODUCT_RI384: return L"SYSTRI384";
    case PRODUCT_CS21: return L"SYSTEMCS21";
    default: return narrow ? L"SYSTEMNARROW" : L"SYSTEM";
  }
}

INT_PTR RunSystemSetupDialog(HWND owner) {
  // The product and edition are read from the globals when the dialog opens, and
  // SetupLayoutThatFits asks the lambda for a name by width.
  const WCHAR* name = SetupLayoutThatFits([](int width) { return SystemSetupTemplate(gProduct, gNavEdition, width); });
  return RunDialogLayout(owner, name, SystemDlgProc);
}
