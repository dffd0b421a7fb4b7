// The profile history reload of the RA31 family (RA31-VE2, RI38, DI34-3,
// RI38-VI2): one point list per channel, filled walking back through the
// current line a column per recorded reading, then drawn step by step from
// the oldest column as the live chart drew it; a line's run ends wherever
// its channel missed a reading.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/app_globals.h"
#include "common/product.h"
#include "displays.h"
#include "displays/display_drawing.h"
#include "displays/record_walk.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/shared/calibration_block.h"
#include "settings/settings.h"

namespace {

// Which range each channel is drawn in: 1 or 2, 0 for a channel the
// product does not draw.
void ChannelRanges(int ranges[RA31_FAMILY_CHANNELS]) {
  static const int kTwoComponents[RA31_FAMILY_CHANNELS] = {1, 1, 2, 2, 0, 0, 0, 0};
  static const int kDI34[RA31_FAMILY_CHANNELS] = {1, 1, 1, 1, 1, 1, 0, 0};
  static const int kRI38VI2[RA31_FAMILY_CHANNELS] = {1, 1, 2, 2, 1, 1, 2, 2};
  const int* table = gProduct == PRODUCT_DI34 ? kDI34 : gProduct == PRODUCT_RI38VI2 ? kRI38VI2 : kTwoComponents;
  std::copy(table, table + RA31_FAMILY_CHANNELS, ranges);
}

struct ChannelLists {
  int capacity;
  std::vector<POINT> points[RA31_FAMILY_CHANNELS];
  int counts[RA31_FAMILY_CHANNELS] = {};

  explicit ChannelLists(int capacity) : capacity(capacity) {
    for (auto& list : points) list.resize(static_cast<size_t>(capacity));
  }
  bool Full() const {
    return std::any_of(counts, counts + RA31_FAMILY_CHANNELS, [this](int n) { return n >= capacity; });
  }
};

// Draws every list as the live chart drew it, from the oldest column on.
void DrawChannels(HWND hwnd, const ChannelLists& lists) {
  const POINT* lines[RA31_FAMILY_CHANNELS];
  for (int channel = 0; channel < RA31_FAMILY_CHANNELS; ++channel) lines[channel] = lists.points[channel].data();
  ReplayProfileChannels(hwnd, lines, lists.counts, RA31_FAMILY_CHANNELS, gAxisTicksProfile1,
                        RA31FamilyChartSpansZero());
}

// The six RI38-VI2 offsets in the order of its "O1" to "O6" lines.
void OffsetsInForce(double offsets[6]) {
  static const int kElements[6] = {10, 8, 2, 0, 6, 4};
  for (int i = 0; i < 6; ++i) offsets[i] = gCalibOffsets[kElements[i]];
}

void Decode(const char* record, const double offsets[6], int valid[RA31_FAMILY_CHANNELS],
            double values[RA31_FAMILY_CHANNELS]) {
  if (gProduct == PRODUCT_RI38VI2) {
    double four[4];
    char dipole, marker;
    DecodeRI38VI2Record(record, offsets, valid, values, four, &dipole, &marker);
    return;
  }
  double first, second;
  char dipole, marker;
  int16_t range;
  int32_t slot;
  DecodeRA31FamilyRecord(record, valid, values, &first, &second, &dipole, &range, &marker, &slot);
}

bool IsReadingLetter(char letter) { return letter != '\0' && std::strchr("23456Tt", letter) != nullptr; }

}  // namespace

void ReloadRA31FamilyProfile(HWND curveWnd) {
  if (!curveWnd || gDataFile.load() == INVALID_HANDLE_VALUE || NewestColumn() < 0) return;
  BackwardWalk walk;
  if (!StartBackwardWalk(&walk)) return;
  int ranges[RA31_FAMILY_CHANNELS];
  ChannelRanges(ranges);
  double offsets[6];
  OffsetsInForce(offsets);
  // Every column of the plot and one past its left edge (the segment that
  // enters the plot), each holding a station's samples at most.
  ChannelLists lists(RA31_STATION_SAMPLES * (NewestColumn() / 2 + 3));
  int x = NewestColumn();
  char record[DATAFILE_MAX_RECORD + 1];
  while (x >= -2 && !lists.Full() && PreviousRecord(&walk, record)) {
    const char letter = record[0];
    if (letter == 'Z') break;
    if (IsReadingLetter(letter)) {
      int valid[RA31_FAMILY_CHANNELS];
      double values[RA31_FAMILY_CHANNELS];
      Decode(record, offsets, valid, values);
      for (int channel = 0; channel < RA31_FAMILY_CHANNELS; ++channel) {
        if (!valid[channel] || ranges[channel] == 0) continue;
        const double max = ranges[channel] == 1 ? gScaleMax1 : gScaleMax2;
        const double factor = ranges[channel] == 1 ? gProfilePixelsPerUnit1 : gProfilePixelsPerUnit2;
        lists.points[channel][lists.counts[channel]++] = POINT{x, DisplayRow(values[channel], max, factor)};
      }
      // Each reading took a column of the live chart, whichever of its two
      // letters the RI38-VI2 gave its frame. The second to sixth samples of
      // a station, met before its first ('T') on the way back, share the
      // station's column.
      if (letter == 'T' || letter == 't') x -= 2;
    } else if (letter == 'O' && record[1] >= '1' && record[1] <= '6') {
      offsets[record[1] - '1'] = std::atof(record + 13);
    } else if (letter == 'S' || (letter == 'X' && std::strncmp(record + 1, "PAUSED", 6) == 0)) {
      // A station or a pause: a blank column, and the lines start anew.
      x -= 2;
    }
  }
  DrawChannels(curveWnd, lists);
}
