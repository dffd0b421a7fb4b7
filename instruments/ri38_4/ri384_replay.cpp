// Reading an RI38-4 data file back: the map replay (forward, from the
// first record) and the profile reload (backward, from the newest). Both
// decode the reading records with the offsets the file's calibration lines
// set where they stand, and leave the live offsets alone: a forward reader
// takes each line's value in force, a backward reader the one before it.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "common/app_globals.h"
#include "common/product.h"
#include "instruments/sentence/cs21.h"
#include "datafile/datafile.h"
#include "datafile/map_replay.h"
#include "datafile/record_reader.h"
#include "displays/displays.h"
#include "displays/record_walk.h"
#include "map/map_services.h"
#include "ri384.h"
#include "settings/settings.h"

namespace {

// Reading records start with T, t or a digit from 2 to 6; calibration lines ('O') and other kinds
// are rejected.
bool IsReadingKind(char kind) { return kind == 'T' || kind == 't' || (kind >= '2' && kind <= '6'); }

// Copies the ten bytes from column first into a zeroed wide buffer, widening through unsigned char
// so high bytes stay positive. The zeros from index 10 end the string, and wcstod stops at the
// first character that is not part of a number.
double LineValue(const char* record, int first) {
  WCHAR wide[16] = {};
  for (int i = 0; i < 10; ++i) wide[i] = static_cast<unsigned char>(record[first + i]);
  return std::wcstod(wide, nullptr);
}

// Where each tag's value goes: 0-11 the calibration block, 12-19 the
// carrier table (12 + element).
int TagTarget(char tag) {
  static const char kTags[] = "123456789ABCDEFGHIJK";
  static const int kTargets[20] = {8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 12, 14, 13, 15, 16, 18, 17, 19};
  // strchr would match the terminator for a NUL tag, so NUL is tested first. Example: '5' is index
  // 4, which maps to calibration slot 0; 'D' is index 12, which maps to 12 (carrier element 0);
  // any tag outside the table gives -1.
  const char* at = tag ? std::strchr(kTags, tag) : nullptr;
  return at ? kTargets[at - kTags] : -1;
}

RI384Offsets OffsetsOf(const ReplayValues& values) {
  RI384Offsets o;
  // The replay values hold the calibration block from the start and the carrier table from index
  // 12, matching TagTarget's 0-19 numbering.
  std::memcpy(o.calib, values.instrumentOffsets, sizeof o.calib);
  std::memcpy(o.carrier, values.instrumentOffsets + 12, sizeof o.carrier);
  return o;
}

// Works on a copy and writes it back only when the line was an accepted calibration line, reading
// its first value field.
void TakeCalibrationLine(const char* record, ReplayValues* values) {
  RI384Offsets o = OffsetsOf(*values);
  if (!ApplyRI384CalibrationLine(record, 0, &o)) return;
  std::memcpy(values->instrumentOffsets, o.calib, sizeof o.calib);
  std::memcpy(values->instrumentOffsets + 12, o.carrier, sizeof o.carrier);
}

// CS21 products use their own stored-colour decoder. Otherwise the offsets in force at this point
// of the replay decode the record.
int ColourEntry(const char* record, int length, const ReplayValues* values) {
  if (gProduct == PRODUCT_CS21) return CS21StoredColorEntry(record, length);
  return RI384StoredColorEntry(record, length, OffsetsOf(*values));
}

double ColourStep() { return ColourStepForView(gColorMapView); }

// ---- Profile reload ----

enum { kMaxPoints = 421 };

// drawn is 1 while nothing is pending. AppendValidProfilePoint clears it and DrawProfileRuns sets
// it again.
struct PointList {
  POINT points[kMaxPoints];
  int count = 0;
  int drawn = 1;
};

void DrawLists(HWND conductivity, HWND inphase, PointList lists[RI384_SLOTS]) {
  // Only even slots are plotted. Slots 0, 4, … go to the conductivity window, and 2, 6, … to the
  // in-phase window, which is emptied undrawn while gInversionPanel is nonzero.
  for (int s = 0; s < RI384_SLOTS; s += 2) {
    const bool isConductivity = s % 4 == 0;
    if (!isConductivity && gInversionPanel != 0) {
      lists[s].count = 0;
      continue;
    }
    DrawProfileRuns(isConductivity ? conductivity : inphase, &lists[s].drawn, &lists[s].count, lists[s].points, s);
  }
}

// A full list is drawn and starts again from its last point, so the line
// goes on unbroken however many records share a column.
void AppendPoint(HWND conductivity, HWND inphase, PointList* list, int slot, const int valid[RI384_SLOTS],
                 const double values[RI384_SLOTS], double max, double factor, int x) {
  // When the list is full, it is drawn and its last point becomes the first of the new list.
  if (list->count >= kMaxPoints) {
    POINT last = list->points[list->count - 1];
    DrawProfileRuns(slot % 4 == 0 ? conductivity : inphase, &list->drawn, &list->count, list->points, slot);
    list->points[0] = last;
    list->count = 1;
    list->drawn = 0;
  }
  AppendValidProfilePoint(slot, &list->drawn, &list->count, valid, values, max, factor, list->points, x);
}

}  // namespace

// second selects the value at column 13 instead of column 2. A line that is not 'O', or has an
// unknown tag, leaves the offsets unchanged and returns false.
bool ApplyRI384CalibrationLine(const char* record, int second, RI384Offsets* offsets) {
  if (record[0] != 'O') return false;
  int target = TagTarget(record[1]);
  if (target < 0) return false;
  double value = LineValue(record, second ? 13 : 2);
  if (target < 12)
    offsets->calib[target] = value;
  else
    offsets->carrier[target - 12] = value;
  return true;
}

int RI384StoredColorEntry(const char* record, int length, const RI384Offsets& offsets) {
  // Gives -1 for a short record, a non-reading kind, or a view outside 1-8. View n shows slot
  // 2(n-1), and even views use the second scale. For example, view 3 reads slot 4 against
  // gScaleMin1.
  if (length < RI384_FRAME_BYTES || !IsReadingKind(record[0])) return -1;
  if (gColorMapView < 1 || gColorMapView > 8) return -1;
  int valid[RI384_SLOTS];
  double values[RI384_SLOTS], inversion[4];
  int status;
  RI384Values v;
  ParseRI384Record(reinterpret_cast<const unsigned char*>(record), offsets, valid, values, &v, inversion, &status);
  const bool inphase = gColorMapView % 2 == 0;
  return ReadingColorIndex(values[2 * (gColorMapView - 1)], inphase ? gScaleMin2 : gScaleMin1);
}

void ReplayMapRI384() {
  ReplayLayout layout = {};
  layout.takeValues = TakeCalibrationLine;
  layout.valuesDuringReplay = true;
  layout.colorEntry = ColourEntry;
  layout.twoSensors = false;
  layout.colorStep = ColourStep;
  ReplayMapWithLayout(layout);
}

void AppendValidProfilePoint(int slot, int* drawn, int* count, const int valid[RI384_SLOTS],
                             const double values[RI384_SLOTS], double max, double pixelsPerUnit, POINT* points, int x) {
  // An invalid slot, or a count outside 0..kMaxPoints-1, adds nothing.
  if (!valid[slot] || *count < 0 || *count >= kMaxPoints) return;
  points[*count] = {x, DisplayRow(values[slot], max, pixelsPerUnit)};
  ++*count;
  *drawn = 0;
}

void DrawProfilePointRange(HWND hwnd, const POINT* points, int from, int to, int penSlot) {
  DrawProfileChannelRange(hwnd, points, from, to, penSlot);
}

void DrawProfileRuns(HWND hwnd, int* drawn, int* count, const POINT* points, int penSlot) {
  if (*drawn) return;
  int start = 0;
  // x falls as the walk goes back, so neighbours normally sit 2 pixels apart. For example, 100
  // then 98 stays in one run, while 100 then 96 starts a new one.
  for (int i = 0; i + 1 < *count; ++i) {
    // The next point more than 2 pixels to the left starts a new run.
    if (points[i].x - points[i + 1].x > 2) {
      DrawProfilePointRange(hwnd, points, start, i + 1, penSlot);
      start = i + 1;
    }
  }
  DrawProfilePointRange(hwnd, points, start, *count, penSlot);
  *drawn = 1;
  *count = 0;
}

void ReloadRI384Profile(HWND conductivity, HWND inphase) {
  BackwardWalk walk;
  if (!StartBackwardWalk(&walk)) return;
  RI384Offsets offsets = LiveRI384Offsets();
  // The lists are static so the large point arrays stay off the stack, and they are reset on every
  // call.
  static PointList lists[RI384_SLOTS];
  for (PointList& l : lists) {
    l.count = 0;
    l.drawn = 1;
  }
  int x = gProfilePlotWidth - 10;
  char record[DATAFILE_MAX_RECORD + 1];
  // Stops at the left edge, at a 'Z' line, or at the oldest record.
  while (x >= 0 && PreviousRecord(&walk, record)) {
    const char kind = record[0];
    if (kind == 'Z') break;
    if (kind == 'O') {
      ApplyRI384CalibrationLine(record, 1, &offsets);
    } else if (kind == 'S') {
      // An 'S' line leaves a 2-pixel step and flushes the pending lines.
      x -= 2;
      DrawLists(conductivity, inphase, lists);
    } else if (kind == 'T' || (kind >= '2' && kind <= '6')) {
      int valid[RI384_SLOTS], status;
      double values[RI384_SLOTS], inversion[4];
      RI384Values v;
      ParseRI384Record(reinterpret_cast<const unsigned char*>(record), offsets, valid, values, &v, inversion, &status);
      for (int s = 0; s < RI384_SLOTS; s += 2) {
        const bool isConductivity = s % 4 == 0;
        AppendPoint(conductivity, inphase, &lists[s], s, valid, values, isConductivity ? gScaleMax1 : gScaleMax2,
                    isConductivity ? gProfilePixelsPerUnit1 : gProfilePixelsPerUnit2, x);
      }
      // Only 'T' moves the column, so '2'-'6' records plot at the column of the next 'T' met going
      // back.
      if (kind == 'T') x -= 2;
    }
  }
  // Draws whatever is still pending when the walk ends.
  DrawLists(conductivity, inphase, lists);
}
