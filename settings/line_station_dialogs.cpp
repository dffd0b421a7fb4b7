// The small dialogs of a survey in progress: the next survey line, a new
// station and a comment. Station and comment records go into the open data
// file through its writer.
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "common/message_box.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "settings/dialog_kit.h"
#include "settings/entry_limits.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

namespace {

// Runs three dialogs used during a survey: New Survey Line, New Station and Comment. New Survey
// Line proposes the next line's name, direction, start station and increment from the current
// globals. It keeps the proposed stations in gProposal as the fallback values it reads back. Its
// apply handler reads every field before writing any global. New Station sets the current station,
// restarts the strip-chart segments and, when a data file is open, writes station and time
// records. Comment writes a comment record, or tells the operator that no file is open.
enum {
  ID_CURRENT_LINE = 1182,
  ID_LAST_STATION = 1184,
  ID_NEW_LINE = 1106,
  ID_LINE_INCREMENT = 1107,
  ID_SEQUENCE = 1178,
  ID_DIRECTION = 1180,
  ID_START_STATION = 1108,
  ID_STATION_INCREMENT = 1109,
  ID_STATION_LINE = 1186,
  ID_STATION_START = 1187,
  ID_STATION_CURRENT = 1189,
  ID_NEW_STATION = 1188,
  ID_COMMENT = 1190,
  // Position 1 of kSequences ("One Way"); any other value is treated as alternate.
  SEQUENCE_ONE_WAY = 1,
};

// Built once from the shared limits: ±1000 for the line increment, ±999999 for stations and
// ±99.999 for the station increment.
const NumberField kLineIncrement = LineIncrementField(ID_LINE_INCREMENT);
const NumberField kStartStation = StationField(ID_START_STATION, L"Start Station");
const NumberField kStationIncrement = StationIncrementField(ID_STATION_INCREMENT);
const NumberField kNewStationField = StationField(ID_NEW_STATION, L"New Station");

// What New Survey Line proposed, so untouched fields keep exact values.
struct LineProposal {
  double startStation;
  double stationIncrement;
};
LineProposal gProposal;

// The next line's name: a numeric name stepped by the line increment; any
// other name, or a step that would not fit the name's field, is offered
// unchanged for the operator to edit.
void ProposeLineName(WCHAR* name) {
  // The copy comes first, so every early return offers the current name unchanged.
  wcscpy(name, gLineName);
  WCHAR* end = nullptr;
  double value = wcstod(gLineName, &end);
  // The whole name must parse as a number: "12A" or an empty name stays as it is. "100" with an
  // increment of 10 becomes "110.00", six characters, which fits the 12-character field.
  if (end == gLineName || *end != 0) return;
  WCHAR next[48];
  int length = swprintf(next, 48, L"%.2f", value + gLineIncrement);
  if (length > 0 && length <= LINE_NAME_ENTRY_CHARS) wcscpy(name, next);
}

void InitNewLine(HWND dialog) {
  static const WCHAR* const kSequences[] = {L"Alternate", L"One Way"};
  static const WCHAR* const kDirections[] = {L"West", L"South", L"North", L"East"};
  // Sized for the settings copy of the name, which can be longer than the entry field.
  WCHAR name[SETTINGS_LINE_NAME_CHARS + 1];
  ProposeLineName(name);
  bool oneWay = gLineSequence == SEQUENCE_ONE_WAY;
  SetDlgItemTextW(dialog, ID_CURRENT_LINE, gLineName);
  ShowNumber(dialog, ID_LAST_STATION, "%.3f", gCurrentStation);
  SetDlgItemTextW(dialog, ID_NEW_LINE, name);
  SendDlgItemMessageW(dialog, ID_NEW_LINE, EM_LIMITTEXT, LINE_NAME_ENTRY_CHARS, 0);
  ShowNumber(dialog, ID_LINE_INCREMENT, "%.2f", gLineIncrement);
  FillList(dialog, ID_SEQUENCE, kSequences, 2, gLineSequence);
  // An alternate line runs back the way the last one came, from where it ended.
  int direction = gLineDirection >= 0 && gLineDirection <= 3 && !oneWay ? 3 - gLineDirection : gLineDirection;
  FillList(dialog, ID_DIRECTION, kDirections, 4, direction);
  // An alternate line starts where the last one stopped, with the increment negated. Start 0,
  // current 250 and increment 25 propose 250 and -25; one way proposes 0 and 25.
  gProposal.startStation = oneWay ? gStartStation : gCurrentStation;
  gProposal.stationIncrement = oneWay ? gStationIncrement : -gStationIncrement;
  ShowNumber(dialog, ID_START_STATION, "%.3f", gProposal.startStation);
  ShowNumber(dialog, ID_STATION_INCREMENT, "%.3f", gProposal.stationIncrement);
  FocusField(dialog, ID_NEW_LINE);
}

bool ApplyNewLine(HWND dialog) {
  WCHAR name[LINE_NAME_ENTRY_CHARS + 1];
  double lineIncrement, startStation, stationIncrement;
  // All four fields are read before anything is stored, so any refusal leaves every global
  // unchanged.
  if (!ReadTextField(dialog, ID_NEW_LINE, L"New Line", LINE_NAME_ENTRY_CHARS, name)) return false;
  if (!ReadNumberField(dialog, kLineIncrement, gLineIncrement, &lineIncrement)) return false;
  if (!ReadNumberField(dialog, kStartStation, gProposal.startStation, &startStation)) return false;
  if (!ReadNumberField(dialog, kStationIncrement, gProposal.stationIncrement, &stationIncrement)) return false;
  gAdvanceStation = 0;
  wcscpy(gLineName, name);
  gLineIncrement = lineIncrement;
  gLineSequence = ChosenItem(dialog, ID_SEQUENCE, gLineSequence);
  gLineDirection = ChosenItem(dialog, ID_DIRECTION, gLineDirection);
  // The new line's start becomes both its start and its current station.
  gStartStation = gCurrentStation = startStation;
  gStationIncrement = stationIncrement;
  return true;
}

// The file is open whenever the shared handle is not INVALID_HANDLE_VALUE.
bool DataFileIsOpen() { return gDataFile.load() != INVALID_HANDLE_VALUE; }

void InitNewStation(HWND dialog) {
  SetDlgItemTextW(dialog, ID_STATION_LINE, gLineName);
  ShowNumber(dialog, ID_STATION_START, "%.3f", gStartStation);
  ShowNumber(dialog, ID_STATION_CURRENT, "%.3f", gCurrentStation);
  SetDlgItemTextW(dialog, ID_NEW_STATION, L"");
  FocusField(dialog, ID_NEW_STATION);
}

bool ApplyNewStation(HWND dialog) {
  double station;
  // NAN is passed as the fallback, since the field always opens empty.
  if (!ReadNumberField(dialog, kNewStationField, NAN, &station)) return false;
  gAdvanceStation = 0;
  gCurrentStation = station;
  // The strip charts start a new segment at the new station.
  for (int i = 0; i < 4; i++) gStripFirstPoint[i] = 0;
  // The current station changes even with no file open; only the records are skipped.
  if (DataFileIsOpen()) {
    WriteStationRecord();
    WriteTimeRecord();
  }
  return true;
}

void InitComment(HWND dialog) {
  SetDlgItemTextW(dialog, ID_COMMENT, L"");
  SendDlgItemMessageW(dialog, ID_COMMENT, EM_LIMITTEXT, COMMENT_ENTRY_CHARS, 0);
}

bool ApplyComment(HWND dialog) {
  WCHAR comment[COMMENT_ENTRY_CHARS + 1];
  if (!ReadTextField(dialog, ID_COMMENT, L"Comment", COMMENT_ENTRY_CHARS, comment)) return false;
  // Returns true so the dialog closes, and the comment is dropped after the notice.
  if (!DataFileIsOpen()) {
    ShowMessageBox(dialog, L"MESSAGEOK", L"INFORMATION", L"No data file is open: the comment is not recorded.");
    return true;
  }
  WriteCommentRecord(comment, 'C');
  return true;
}

const SetupDialogBehaviour kNewLine = {0, true, true, InitNewLine, ApplyNewLine, nullptr, nullptr};
const SetupDialogBehaviour kNewStation = {0, false, true, InitNewStation, ApplyNewStation, nullptr, nullptr};
// Only the Comment dialog passes false as the third value.
const SetupDialogBehaviour kComment = {6, false, false, InitComment, ApplyComment, nullptr, nullptr};

}  // namespace

INT_PTR CALLBACK GetNewLineDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kNewLine, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK NewStationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kNewStation, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK CommentDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kComment, dialog, msg, wParam, lParam);
}

INT_PTR RunNewLineDialog(HWND owner) {
  return RunDialogLayout(owner, L"GETNEWLINE", GetNewLineDlgProc);
}

INT_PTR RunNewStationDialog(HWND owner) {
  return RunDialogLayout(owner, L"NEWSTATION", NewStationDlgProc);
}

INT_PTR RunCommentDialog(HWND owner) {
  return RunDialogLayout(owner, L"COMMENT", CommentDlgProc);
}
