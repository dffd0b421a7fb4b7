// Survey Setup: survey mode and reading rate, line naming and direction,
// stations, the component and dipole choices, null values and, for the
// RI61-RE2, the GPS antenna offsets.
#include <cmath>
#include <cwchar>

#include "common/product.h"
#include "settings/dialog_kit.h"
#include "settings/entry_limits.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"
#include "settings/swath_edges.h"

namespace {

// Control identifiers of the Survey Setup layouts; a field absent from a product's layout is
// simply not found by GetDlgItem.
enum {
  ID_MODE = 1110,
  ID_READINGS = 1111,
  ID_COMPONENT = 1172,
  ID_DIPOLE = 1173,
  ID_LINE_NAME = 1113,
  ID_LINE_INCREMENT = 1114,
  ID_SEQUENCE = 1115,
  ID_DIRECTION = 1116,
  ID_START_STATION = 1117,
  ID_STATION_INCREMENT = 1118,
  ID_INCREMENT_LABEL = 1119,
  ID_NULL_VALUES = 1242,
  ID_READINGS_LABEL = 720,
  ID_DIPOLE_LABEL = 721,
  ID_OFFSET_X = 912,
  ID_OFFSET_Y = 913,
  ID_SETTINGS_GROUP = 1305,
};

// The open dialog's working state: the mode on show, the increment each
// mode would use, and the DI34-3 readings per station.
struct SurveyState {
  // The mode on show is 0 Auto, 1 Wheel or 2 Manual, and also indexes increments; the DI34-3 uses
  // only 0 and 2.
  int mode;
  // One station increment per mode, so switching modes in the open dialog shows each mode's own
  // value.
  double increments[3];
  double readingsPerSecond;
  int perStation;
};
SurveyState gState;

const NumberField kReadingsPerSecond = {ID_READINGS, L"Readings/second", kReadingsPerSecondMin,
                                       kReadingsPerSecondMax, "%.2f", true};
const NumberField kReadingsPerStation = {ID_READINGS, L"Samples/Rdg", 1.0, 999.0, "%3.0f", false};
const NumberField kLineIncrement = LineIncrementField(ID_LINE_INCREMENT);
const NumberField kStartStation = StationField(ID_START_STATION, L"Start Station");
const NumberField kStationIncrement = StationIncrementField(ID_STATION_INCREMENT);
const NumberField kOffsetX = {ID_OFFSET_X, L"GPS X Offset (m)", -kOffsetLimitMetres, kOffsetLimitMetres, "%.2f", false};
const NumberField kOffsetY = {ID_OFFSET_Y, L"GPS Y Offset (m)", -kOffsetLimitMetres, kOffsetLimitMetres, "%.2f", false};

const WCHAR* const kSequences[] = {L"Alternate", L"One Way"};
const WCHAR* const kDirections[] = {L"West", L"South", L"North", L"East"};
const WCHAR* const kNullChoices[] = {L"None", L"Last Survey"};

bool HasModeList() { return gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_DI34; }
bool HasReadingRate() { return gProduct != PRODUCT_MG601 && gProduct != PRODUCT_RI384; }

// The mode a list position stands for (the DI34-3 lists Auto and Manual).
int ModeOfPosition(int position) { return gProduct == PRODUCT_DI34 && position == 1 ? 2 : position; }

void FillModeList(HWND dialog) {
  static const WCHAR* const kDI2[] = {L"Auto", L"Wheel", L"Manual"};
  static const WCHAR* const kDI34[] = {L"Auto", L"Manual"};
  // Mode 2 selects the DI34-3's second entry and anything else its first, the reverse of
  // ModeOfPosition.
  if (gProduct == PRODUCT_DI34)
    FillList(dialog, ID_MODE, kDI34, 2, gState.mode == 2 ? 1 : 0);
  else
    FillList(dialog, ID_MODE, kDI2, 3, gState.mode);
}

void FillDipoleList(HWND dialog) {
  static const WCHAR* const kOrientations[] = {L"Vertical", L"Horizontal"};
  static const WCHAR* const kSpacings[] = {L"Vertical-10m",   L"Vertical-20m",   L"Vertical-40m",
                                           L"Horizontal-10m", L"Horizontal-20m", L"Horizontal-40m"};
  static const WCHAR* const kCounts[] = {L"1 reading",  L"2 readings", L"3 readings",
                                         L"4 readings", L"5 readings", L"6 readings"};
  switch (gProduct) {
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_RI38VI2:
      FillList(dialog, ID_DIPOLE, kOrientations, 2, gDipoleMode);
      break;
    case PRODUCT_DI34:
      // The same gDipoleMode from 0 to 5 indexes both lists, so changing mode keeps the position
      // but changes what it means.
      SetLabel(dialog, ID_DIPOLE_LABEL, gState.mode == 2 ? L"Configurations:" : L"Dipole/Separ.:");
      FillList(dialog, ID_DIPOLE, gState.mode == 2 ? kCounts : kSpacings, 6, gDipoleMode);
      break;
    default:
      break;
  }
}

// The readings field and the increment's label follow the mode on show.
void ShowModeFields(HWND dialog, bool opening) {
  HWND readings = GetDlgItem(dialog, ID_READINGS);
  if (gProduct == PRODUCT_DI34) {
    SetLabel(dialog, ID_READINGS_LABEL, gState.mode == 2 ? L"Samples/Rdg:" : L"Readings/s:");
    SetLabel(dialog, ID_INCREMENT_LABEL, L"Stn. Increment:");
    if (gState.mode == 2)
      ShowNumber(dialog, ID_READINGS, "%3.0f", gState.perStation);
    else
      ShowNumber(dialog, ID_READINGS, "%.2f", gState.readingsPerSecond);
    // The DI34-3 readings field stays editable in both modes, since each mode has a number to type
    // there.
    SendMessageW(readings, EM_SETREADONLY, FALSE, 0);
  } else if (readings && HasReadingRate()) {
    if (gState.mode == 0) {
      ShowNumber(dialog, ID_READINGS, "%.2f", gState.readingsPerSecond);
    } else {
      // On opening a mode other than Auto shows "Not Applicable"; after the operator changes mode
      // it shows "Not Available".
      SetDlgItemTextW(dialog, ID_READINGS, opening ? L"Not Applicable" : L"Not Available");
    }
    // Only Auto takes a typed reading rate; in other modes the field is read-only.
    SendMessageW(readings, EM_SETREADONLY, gState.mode == 0 ? FALSE : TRUE, 0);
    SetLabel(dialog, ID_INCREMENT_LABEL, gState.mode == 1 ? L"Wheel Increment:" : L"Station Increment:");
  }
  // The DI34-3 keeps the typed increment when it turns to Manual.
  if (!(gProduct == PRODUCT_DI34 && gState.mode == 2 && !opening))
    ShowNumber(dialog, ID_STATION_INCREMENT, "%.3f", gState.increments[gState.mode]);
}

void InitSurveySetup(HWND dialog) {
  // The mode on show is the one OK would store: products without a mode
  // list survey in Auto.
  gState.mode = gSurveyMode >= 0 && gSurveyMode <= 2 ? gSurveyMode : 0;
  // For the DI34-3 any stored mode of 1 or more opens as Manual (2). The RI38-4 has no mode list
  // but keeps its stored mode.
  if (gProduct == PRODUCT_DI34) gState.mode = gSurveyMode >= 1 ? 2 : 0;
  else if (!HasModeList() && gProduct != PRODUCT_RI384) gState.mode = 0;
  // The RI61-DI2 keeps each mode's increment in its settings file.
  const double* remembered = gProduct == PRODUCT_RI61DI2 ? gDI2StationIncrement : nullptr;
  gState.increments[0] = remembered ? remembered[0] : gStationIncrementAuto;
  gState.increments[1] = remembered ? remembered[1] : gStationIncrementWheel;
  gState.increments[2] = remembered ? remembered[2] : gStationIncrementManual;
  // The saved increment is the one last stored for the stored mode, so it replaces that mode's
  // entry; with gSurveyMode 1 and a saved 0.5, increments[1] becomes 0.5.
  if (gSurveyMode >= 0 && gSurveyMode <= 2) gState.increments[gSurveyMode] = gStationIncrementSaved;
  // A reading interval of 0.25 s shows 4 readings per second; a zero or negative interval shows 1.
  gState.readingsPerSecond = gReadingInterval > 0.0 ? 1.0 / gReadingInterval : 1.0;
  gState.perStation = gReadingsPerStation;

  if (HasModeList()) FillModeList(dialog);
  if (gProduct == PRODUCT_CS21) {
    SetLabel(dialog, ID_SETTINGS_GROUP, L"Instrument Settings");
    // The DuoCoil's coil pairs are fixed: there is no dipole to choose.
    ShowWindow(GetDlgItem(dialog, ID_DIPOLE), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, ID_DIPOLE_LABEL), SW_HIDE);
  }
  if (gProduct == PRODUCT_RA31) {
    static const WCHAR* const kComponents[] = {L"Both", L"Inphase"};
    FillList(dialog, ID_COMPONENT, kComponents, 2, gComponent);
  }
  if (gProduct == PRODUCT_RI38) {
    static const WCHAR* const kComponents[] = {L"Conductivity", L"Inphase"};
    FillList(dialog, ID_COMPONENT, kComponents, 2, gComponent);
  }
  FillDipoleList(dialog);
  SetDlgItemTextW(dialog, ID_LINE_NAME, gLineName);
  SendDlgItemMessageW(dialog, ID_LINE_NAME, EM_LIMITTEXT, LINE_NAME_ENTRY_CHARS, 0);
  ShowNumber(dialog, ID_LINE_INCREMENT, "%.2f", gLineIncrement);
  FillList(dialog, ID_SEQUENCE, kSequences, 2, gLineSequence);
  FillList(dialog, ID_DIRECTION, kDirections, 4, gLineDirection);
  // The saved start station is shown, not gStartStation, which StoreStations also writes to
  // gCurrentStation.
  ShowNumber(dialog, ID_START_STATION, "%.3f", gStartStationSaved);
  ShowModeFields(dialog, true);
  FillList(dialog, ID_NULL_VALUES, kNullChoices, 2, gNullApply);
  if (gProduct == PRODUCT_RI61RE2) {
    ShowNumber(dialog, ID_OFFSET_X, "%.2f", gGPSOffsetX);
    ShowNumber(dialog, ID_OFFSET_Y, "%.2f", gGPSOffsetY);
  }
}

// Only a selection change in the mode list is handled. The DI34-3 dipole list is refilled because
// its label and entries depend on the mode.
void SurveyModeChanged(HWND dialog, int id, int code) {
  if (id != ID_MODE || code != CBN_SELCHANGE) return;
  gState.mode = ModeOfPosition(ChosenItem(dialog, ID_MODE, 0));
  if (gProduct == PRODUCT_DI34) FillDipoleList(dialog);
  ShowModeFields(dialog, false);
}

// Everything the dialog stores, read and checked before any of it is.
struct SurveyEntries {
  int mode;
  double readingsPerSecond;
  double perStation;
  int component, dipole;
  WCHAR lineName[LINE_NAME_ENTRY_CHARS + 1];
  double lineIncrement;
  int sequence, direction;
  double startStation, stationIncrement;
  int nullApply;
  double offsetX, offsetY;
};

// Reads and checks every entry before anything is stored, stopping at the first refused one, so a
// refused entry leaves every setting as it was.
bool ReadSurveyEntries(HWND dialog, SurveyEntries* e) {
  // The RI38-4 has no mode list, so it uses its stored mode as it stands.
  e->mode = gProduct == PRODUCT_RI384 ? gSurveyMode : gState.mode;
  e->readingsPerSecond = gState.readingsPerSecond;
  e->perStation = gReadingsPerStation;
  // A reading rate is read only in Auto; other modes keep the rate the dialog opened with.
  if (HasReadingRate() && e->mode == 0 &&
      !ReadNumberField(dialog, kReadingsPerSecond, gState.readingsPerSecond, &e->readingsPerSecond))
    return false;
  if (gProduct == PRODUCT_DI34 && e->mode == 2 &&
      !ReadNumberField(dialog, kReadingsPerStation, gState.perStation, &e->perStation))
    return false;
  e->component = ChosenItem(dialog, ID_COMPONENT, gComponent);
  e->dipole = ChosenItem(dialog, ID_DIPOLE, gDipoleMode);
  if (!ReadTextField(dialog, ID_LINE_NAME, L"Survey Line", LINE_NAME_ENTRY_CHARS, e->lineName)) return false;
  if (!ReadNumberField(dialog, kLineIncrement, gLineIncrement, &e->lineIncrement)) return false;
  e->sequence = ChosenItem(dialog, ID_SEQUENCE, gLineSequence);
  e->direction = ChosenItem(dialog, ID_DIRECTION, gLineDirection);
  if (!ReadNumberField(dialog, kStartStation, gStartStationSaved, &e->startStation)) return false;
  // The increment field is checked against the value for the mode on show.
  if (!ReadNumberField(dialog, kStationIncrement, gState.increments[gState.mode], &e->stationIncrement))
    return false;
  e->nullApply = ChosenItem(dialog, ID_NULL_VALUES, gNullApply);
  e->offsetX = gGPSOffsetX;
  e->offsetY = gGPSOffsetY;
  if (gProduct == PRODUCT_RI61RE2) {
    if (!ReadNumberField(dialog, kOffsetX, gGPSOffsetX, &e->offsetX)) return false;
    if (!ReadNumberField(dialog, kOffsetY, gGPSOffsetY, &e->offsetY)) return false;
  }
  return true;
}

void StoreSurveyMode(const SurveyEntries& e) {
  // The RI38-4's mode, rate and trigger are left as they are.
  if (gProduct == PRODUCT_RI384) return;  // its rate is the update rate of System Setup
  gSurveyModeSelected = gSurveyMode = gTriggerMode = e.mode;
  if (e.mode == 0 && HasReadingRate()) {
    // When the entered rate equals the one the dialog opened with, the interval stays as it was
    // instead of being recomputed from its reciprocal. The millisecond copy is truncated: 1/3 s
    // gives 333.
    if (e.readingsPerSecond != gState.readingsPerSecond) gReadingInterval = 1.0 / e.readingsPerSecond;
    gReadingIntervalMs = static_cast<int>(gReadingInterval * 1000.0);
    ComputeReadingsPerRecord();
  } else if (gProduct == PRODUCT_DI34) {
    gReadingsPerStation = static_cast<int>(e.perStation);
  }
  gAdvanceStation = 0;
  // Record values are replaced only in DI34-3 Manual with a readings-per-station count above zero.
  if (gProduct == PRODUCT_DI34) gReplaceRecordValues = gSurveyMode == 2 && gReadingsPerStation > 0 ? 1 : 0;
}

void StoreComponentAndDipole(const SurveyEntries& e) {
  if (gProduct < 0 || gProduct > PRODUCT_RI38VI2) return;
  gComponent = e.component;
  gDipoleMode = e.dipole;
  // This reads gSurveyMode, so StoreSurveyMode must run first. In DI34-3 Auto, positions 0 to 2
  // are vertical and 3 to 5 horizontal, and the spacing follows the position mod 3: position 4
  // gives 'H' and 20.
  if (gProduct == PRODUCT_DI34 && gSurveyMode == 0 && gDipoleMode >= 0 && gDipoleMode < 6) {
    gDI34DipoleLetter = gDipoleMode < 3 ? 'V' : 'H';
    static const int kSpacings[3] = {10, 20, 40};
    gDI34Spacing = kSpacings[gDipoleMode % 3];
  }
}

void StoreStations(const SurveyEntries& e) {
  // A new start station also resets the current station and the saved copy that InitSurveySetup
  // and the navigation summary read back.
  gStartStation = gCurrentStation = gStartStationSaved = e.startStation;
  gStationIncrement = gStationIncrementSaved = e.stationIncrement;
  int mode = gProduct == PRODUCT_RI384 ? gSurveyMode : e.mode;
  // A mode outside 0 to 2 keeps the common increment but updates no per-mode slot.
  if (mode < 0 || mode > 2) return;
  double* perMode[3] = {&gStationIncrementAuto, &gStationIncrementWheel, &gStationIncrementManual};
  *perMode[mode] = e.stationIncrement;
  // The RI61-DI2 reads this per-mode copy back when the dialog next opens.
  gDI2StationIncrement[mode] = e.stationIncrement;
}

bool ApplySurveySetup(HWND dialog) {
  SurveyEntries e;
  if (!ReadSurveyEntries(dialog, &e)) return false;
  // StoreSurveyMode must come before StoreComponentAndDipole, which reads the gSurveyMode it sets.
  StoreSurveyMode(e);
  StoreComponentAndDipole(e);
  wcscpy(gLineName, e.lineName);
  gLineIncrement = e.lineIncrement;
  gLineSequence = e.sequence;
  gLineDirection = e.direction;
  StoreStations(e);
  gNullApply = e.nullApply;
  if (gProduct == PRODUCT_RI61RE2) {
    gGPSOffsetX = e.offsetX;
    // The Y offset also goes to its saved copy. The swath edges are then recomputed from the coil
    // width for the current sensor count.
    gGPSOffsetY = gGPSOffsetYSaved = e.offsetY;
    SetRI61SwathEdges(RI61RE2CoilWidth(gSensorCount));
  }
  return true;
}

// Connects RunSetupDialogMessage to this dialog's init, apply and mode-change handlers.
const SetupDialogBehaviour kSurveySetup = {10, true, true, InitSurveySetup, ApplySurveySetup, SurveyModeChanged, nullptr};

}  // namespace

INT_PTR CALLBACK SurveySetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kSurveySetup, dialog, msg, wParam, lParam);
}

const WCHAR* SurveySetupTemplate(int product) {
  switch (product) {
    case PRODUCT_MG601: return L"SURVEYSETUP601";
    case PRODUCT_RI61RE2: return L"SURVEYSETUPRE2";
    case PRODUCT_RA31: return L"SURVEYSETUP31";
    case PRODUCT_RI38: return L"SURVEYSETUP38";
    case PRODUCT_DI34: return L"SURVEYSETUP34";
    case PRODUCT_RI38VI2:
    // The CS-21 shares the RI38-VI2 layout; InitSurveySetup renames its group and hides the dipole
    // choice.
    case PRODUCT_CS21: return L"SURVEYSETUP38VI2";
    case PRODUCT_RI384: return L"SURVEYSETUP384";
    default: return L"SURVEYSETUP";
  }
}

// Opens the layout for the product currently in gProduct.
INT_PTR RunSurveySetupDialog(HWND owner) {
  return RunDialogLayout(owner, SurveySetupTemplate(gProduct), SurveySetupDlgProc);
}
