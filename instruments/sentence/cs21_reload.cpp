// The CS-21's strip charts rebuilt from the open data file: a walk back
// from the newest record that puts each '2' record and the newest '1'
// record before it in one column, as the live charts move once per '2'.
#include <algorithm>
#include <cstring>

#include "common/app_globals.h"
#include "cs21.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "displays/record_walk.h"
#include "instruments/ri38_4/ri384.h"
#include "settings/settings.h"

namespace {

struct PointList {
  POINT points[CS21_RELOAD_POINTS];
  int count = 0;
  int drawn = 1;
};

struct Charts {
  HWND conductivity;
  HWND inphase;
  PointList lists[CS21_SLOTS];
};

HWND WindowOf(const Charts& charts, int slot) { return slot % 2 == 0 ? charts.conductivity : charts.inphase; }

// A list is drawn oldest point first, as the live chart drew its segments
// left to right, so the reloaded curve lies on the same pixels; a gap of
// more than one column (a station) splits it.
void DrawList(HWND window, PointList* l, int pen) {
  if (l->drawn) return;
  std::reverse(l->points, l->points + l->count);
  int start = 0;
  for (int i = 0; i + 1 < l->count; ++i) {
    if (l->points[i + 1].x - l->points[i].x > 2) {
      DrawProfileChannelRange(window, l->points, start, i + 1, pen);
      start = i + 1;
    }
  }
  DrawProfileChannelRange(window, l->points, start, l->count, pen);
  l->drawn = 1;
  l->count = 0;
}

void DrawLists(Charts* charts) {
  for (int s = 0; s < CS21_SLOTS; ++s) DrawList(WindowOf(*charts, s), &charts->lists[s], s / 2);
}

// A full list is drawn and goes on from its last point, so a long run of
// records in one column never writes past the list.
void AppendPoint(Charts* charts, int slot, double value, int x) {
  PointList& l = charts->lists[slot];
  if (l.count >= CS21_RELOAD_POINTS) {
    const POINT last = l.points[l.count - 1];
    DrawList(WindowOf(*charts, slot), &l, slot / 2);
    l.points[0] = last;
    l.count = 1;
  }
  const bool conductivity = slot % 2 == 0;
  const int32_t row = conductivity ? DisplayRow(value, gScaleMax1, gProfilePixelsPerUnit1)
                                   : DisplayRow(value, gScaleMax2, gProfilePixelsPerUnit2);
  l.points[l.count++] = {x, row};
  l.drawn = 0;
}

bool IsReadingLetter(char kind) { return kind == 'T' || (kind >= '2' && kind <= '6'); }

}  // namespace

void ReloadCS21Profile(HWND conductivity, HWND inphase) {
  BackwardWalk walk;
  if (!StartBackwardWalk(&walk)) return;
  static Charts charts;
  charts.conductivity = conductivity;
  charts.inphase = inphase;
  for (PointList& l : charts.lists) {
    l.count = 0;
    l.drawn = 1;
  }
  int x = gChartWidth - 10;
  // The live charts move one column per '2' sentence and draw it with the
  // newest '1' before it; a '1' after the last '2' was never drawn.
  bool columnOpen = false, oneTaken = false;
  char record[DATAFILE_MAX_RECORD + 1];
  while (x >= 0 && PreviousRecord(&walk, record)) {
    const char kind = record[0];
    if (kind == 'Z') break;
    if (kind == 'S') {
      x -= 2;
      DrawLists(&charts);
      continue;
    }
    // After a lost connection the live charts drew the next '2' in the
    // column of the one before the break.
    if (kind == 'X' && std::strstr(record, "CONN BRK")) columnOpen = false;
    if (!IsReadingLetter(kind)) continue;
    record[CS21_RECORD_TEXT + 1] = 0;
    // The same values the live handler took from the sentence.
    const CS21Sentence s = ParseCS21Sentence(record + 1);
    if (s.type == '2') {
      if (columnOpen) x -= 2;
      if (x < 0) break;
      columnOpen = true;
      oneTaken = false;
      for (int k = 0; k < 4; ++k) AppendPoint(&charts, 4 + k, s.val[k], x);
    } else if (s.type == '1' && columnOpen && !oneTaken) {
      oneTaken = true;
      for (int k = 0; k < 4; ++k) AppendPoint(&charts, k, s.val[k], x);
    }
  }
  DrawLists(&charts);
}
