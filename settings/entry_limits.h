// What the setup dialogs accept, where more than one dialog takes the same
// kind of value. Most limits come from the data-file record that carries
// the value: a value its field cannot hold is refused at entry.
#pragma once

#include "settings/dialog_kit.h"

enum {
  // The line name's field of the line record; the settings file holds more.
  LINE_NAME_ENTRY_CHARS = 12,
  // The text field of a comment record.
  COMMENT_ENTRY_CHARS = 11,
};

// Start and current stations: the station records' eleven columns with two
// decimals.
const double kStationLimit = 999999.0;
// Station increments: the header's seven columns with three decimals.
const double kStationIncrementLimit = 99.999;
// The step from one line name to the next keeps the name within its field.
const double kLineIncrementLimit = 1000.0;
// GPS antenna offsets in metres: the header's seven columns with three
// decimals.
const double kOffsetLimitMetres = 99.99;
// Readings per second: from one reading a hundred seconds to twenty a
// second, the fastest any of the instruments delivers.
const double kReadingsPerSecondMin = 0.01;
const double kReadingsPerSecondMax = 20.0;

// The fields of a line's name step and its stations, in the dialog's
// field of that id.
inline NumberField LineIncrementField(int id) {
  return {id, L"Line Increment", -kLineIncrementLimit, kLineIncrementLimit, "%.2f", false};
}
inline NumberField StationField(int id, const WCHAR* name) {
  return {id, name, -kStationLimit, kStationLimit, "%.3f", false};
}
inline NumberField StationIncrementField(int id) {
  return {id, L"Station Increment", -kStationIncrementLimit, kStationIncrementLimit, "%.3f", true};
}
