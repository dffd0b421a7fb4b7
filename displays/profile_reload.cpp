// The profile history reload of the RI61 charts. Their history lives only in
// the windows' pixels, so once a window had to be cleared its curves are
// rebuilt from the data file: the walk steps back from the file's end one
// record at a time, places the reading records right to left as the live
// chart did, and ends at the record that opens the current line, at the
// left edge of the plot or at the file's start.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/app_globals.h"
#include "common/product.h"
#include "displays.h"
#include "displays/display_drawing.h"
#include "displays/record_walk.h"
#include "instruments/ri38_4/ri384.h"
#include "instruments/ri61/ri61.h"
#include "instruments/sentence/cs21.h"
#include "instruments/sentence/mg601.h"
#include "settings/settings.h"

namespace {

enum { MAX_LINES = 6 };

// Lines that share their x, in walk order (newest first), cut into runs
// where the live chart started its lines afresh.
struct ChartRuns {
  int lineCount = 0;
  int capacity = 0;
  std::vector<POINT> lines[MAX_LINES];
  int count = 0;
  std::vector<int> runStarts{0};

  explicit ChartRuns(int lines, int points) : lineCount(lines), capacity(points) {
    for (int k = 0; k < lines; ++k) this->lines[k].resize(static_cast<size_t>(points));
  }
  bool Full() const { return count >= capacity; }
  void Place(int x, const int32_t* rows) {
    if (Full()) return;
    for (int k = 0; k < lineCount; ++k) lines[k][count] = POINT{x, rows[k]};
    ++count;
  }
  void Break() {
    if (runStarts.back() != count) runStarts.push_back(count);
  }
  // Each run from the oldest, as the live chart drew them.
  template <typename Draw>
  void DrawOldestFirst(Draw draw) const {
    std::vector<int> ends(runStarts.begin() + 1, runStarts.end());
    ends.push_back(count);
    for (int r = static_cast<int>(runStarts.size()) - 1; r >= 0; --r) {
      const int begin = runStarts[r], n = ends[r] - begin;
      if (n <= 0) continue;
      const POINT* from[MAX_LINES];
      for (int k = 0; k < lineCount; ++k) from[k] = lines[k].data() + begin;
      draw(from, n);
    }
  }
};

bool IsRI61ReadingLetter(char letter) {
  // The wheel reader's J, K, j and k are readings too: the live chart drew them.
  return std::strchr("DEFMNPQTJKjk", letter) != nullptr && letter != '\0';
}

// The number in a column range of a record.
double FieldValue(const char* record, int column, int width) {
  char text[32];
  std::memcpy(text, record + column, static_cast<size_t>(width));
  text[width] = '\0';
  return std::atof(text);
}

// The values a group of two or four records (this one and those just
// before it, all of one kind) kept in columns 11-19: the values in force
// before the change the group recorded, in file order. False when the group
// is not whole.
bool ReadBackGroup(BackwardWalk* walk, const char* last, char kind, int size, double* values) {
  values[size - 1] = FieldValue(last, 11, 9);
  char record[DATAFILE_MAX_RECORD + 1];
  for (int i = size - 2; i >= 0; --i) {
    if (!PreviousRecord(walk, record) || record[0] != kind) return false;
    values[i] = FieldValue(record, 11, 9);
  }
  return true;
}

// The RI61 charts' reload state: the offsets in force further back.
struct RI61Offsets {
  double nulls[4];
  double coefLeft;
  double coefRight;
};

// Walks back through the current line, turning each reading record into
// rows with placeRows (false: not drawn) and collecting them.
template <typename PlaceRows>
void WalkRI61Line(ChartRuns* runs, RI61Offsets* offsets, bool filterRecords, PlaceRows placeRows) {
  BackwardWalk walk;
  if (!StartBackwardWalk(&walk)) return;
  int x = NewestColumn();
  char record[DATAFILE_MAX_RECORD + 1];
  while (PreviousRecord(&walk, record)) {
    const char letter = record[0];
    if (letter == 'Z') break;
    if (IsRI61ReadingLetter(letter)) {
      // One point past the left edge, so the segment entering the plot is
      // drawn as the live chart has it.
      if (x < -2 || runs->Full()) break;
      int32_t rows[MAX_LINES];
      if (!placeRows(reinterpret_cast<const unsigned char*>(record), *offsets, rows)) continue;
      runs->Place(x, rows);
      x -= 2;
      if (x + 2 < 0) break;
    } else if (letter == 'O') {
      double before[4];
      if (ReadBackGroup(&walk, record, 'O', 4, before))
        for (int i = 0; i < 4; ++i) offsets->nulls[i] = before[i];
    } else if (letter == 'I' && filterRecords) {
      double factors[2];
      if (ReadBackGroup(&walk, record, 'I', 2, factors)) {
        offsets->coefLeft = ConvertFilterFactor(factors[0], 1);
        offsets->coefRight = ConvertFilterFactor(factors[1], 1);
      }
    } else if (letter == 'S' || (letter == 'X' && record[1] == '1' && record[11] == '1')) {
      // A station or a lost connection: a gap, and new lines.
      x -= 2;
      runs->Break();
    } else if (letter == 'X' && std::strncmp(record + 1, "$STARTED", 8) == 0) {
      // Go started the live lines afresh, without a gap.
      runs->Break();
    }
  }
}

int ChartCapacity() { return NewestColumn() / 2 + 3; }

void Repaint(HWND hwnd) {
  if (!hwnd) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

RI61Offsets OffsetsInForce() {
  RI61Offsets offsets{};
  for (int i = 0; i < 4; ++i) offsets.nulls[i] = gNullValues[i];
  offsets.coefLeft = gFilterCoefLeft;
  offsets.coefRight = gFilterCoefRight;
  return offsets;
}

bool HasOpenFile() { return gDataFile.load() != INVALID_HANDLE_VALUE; }

// The four-character decimal fields the instrument simulator's records carry.
void SimulatedChannels(const unsigned char* record, double channels[4]) {
  for (int i = 0; i < 4; ++i) channels[i] = FieldValue(reinterpret_cast<const char*>(record), 1 + 4 * i, 4);
}

}  // namespace

void ReloadRI61DI2Profile(HWND curveWnd) {
  if (!curveWnd || !HasOpenFile() || NewestColumn() < 0) return;
  ChartRuns runs(4, ChartCapacity());
  RI61Offsets offsets = OffsetsInForce();
  WalkRI61Line(&runs, &offsets, false,
               [](const unsigned char* record, const RI61Offsets& in, int32_t* rows) {
                 double channels[4], compressed[4];
                 uint32_t letter;
                 DecodeRI61DI2StoredRecord(record, channels, in.nulls, &letter);
                 ApplyAmplitudeCompression(channels, compressed);
                 int32_t barY[4];
                 MapFourChannelsToPixels(compressed, rows, barY);
                 return true;
               });
  runs.DrawOldestFirst([curveWnd](const POINT* const* lines, int n) {
    DrawFourProfileLines(curveWnd, lines[0], lines[1], lines[2], lines[3], n);
  });
}

void ReloadRI61RE2Profile(HWND curveWnd1, HWND curveWnd2) {
  if (!curveWnd1 || !HasOpenFile() || NewestColumn() < 0) return;
  const bool twoCoils = gSensorCount == 1;
  ChartRuns runs(twoCoils ? 6 : 3, ChartCapacity());
  RI61Offsets offsets = OffsetsInForce();
  WalkRI61Line(&runs, &offsets, true, [twoCoils](const unsigned char* record, const RI61Offsets& in, int32_t* rows) {
    double c[4] = {0.0, 0.0, 0.0, 0.0};
    uint32_t letter;
    if (gSimulatedInputMode) {
      SimulatedChannels(record, c);
    } else if (twoCoils) {
      DecodeRI61RE2StoredRecordDual(record, c, in.nulls, &letter);
    } else {
      DecodeRI61RE2StoredRecord(record, &c[0], &c[1], in.nulls[0], in.nulls[1], &letter);
    }
    int32_t bars[6];
    const double leftFiltered = c[0] - in.coefLeft * c[1];
    if (twoCoils)
      MapSixValuesToPixels(c[0], c[1], c[2], c[3], leftFiltered, c[2] - in.coefRight * c[3], rows, bars, rows + 3,
                           bars + 3);
    else
      MapThreeValuesToPixels(c[0], c[1], leftFiltered, rows, bars);
    return true;
  });
  runs.DrawOldestFirst([=](const POINT* const* lines, int n) {
    DrawThreeProfileLines(curveWnd1, lines[0], lines[1], lines[2], n);
    if (twoCoils && curveWnd2) DrawThreeProfileLines(curveWnd2, lines[3], lines[4], lines[5], n);
  });
}

void RedrawProfileByProduct() {
  // The windows the product's reloader draws on are cleared first; their
  // paint puts the grids back.
  switch (gProduct) {
    case PRODUCT_RI61DI2:
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_DI34:
    case PRODUCT_RI38VI2:
      Repaint(gCurveWnd1);
      break;
    default:
      Repaint(gCurveWnd2);
      Repaint(gCurveWnd3);
      break;
  }
  switch (gProduct) {
    case PRODUCT_MG601: ReloadMG601Profile(gCurveWnd2, gCurveWnd3); break;
    case PRODUCT_RI61RE2: ReloadRI61RE2Profile(gCurveWnd2, gCurveWnd3); break;
    case PRODUCT_RI61DI2: ReloadRI61DI2Profile(gCurveWnd1); break;
    case PRODUCT_RI384: ReloadRI384Profile(gCurveWnd2, gCurveWnd3); break;
    case PRODUCT_CS21: ReloadCS21Profile(gCurveWnd2, gCurveWnd3); break;
    default: ReloadRA31FamilyProfile(gCurveWnd1); break;
  }
}
