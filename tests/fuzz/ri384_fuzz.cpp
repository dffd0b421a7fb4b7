// The RI38-4's port: the byte stream through the frame scans of the full and
// the short frames; every frame found decoded in both in-phase units,
// re-encoded into its record, the record parsed and classed on the colour
// map as a replay would, and calibration lines made of the values read back.
#include <cstring>

#include "datafile/datafile.h"
#include "fuzz_support.h"
#include "instruments/other/ri384.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

void TakeFrame(const unsigned char frame[27], unsigned count) {
  RI384Offsets offsets = {};
  for (int k = 0; k < 12; ++k) offsets.calib[k] = (count % 7) * 1.5 - k;
  for (int k = 0; k < 8; ++k) offsets.carrier[k] = (count % 3) * 0.25 * k;
  const int units = static_cast<int>(count % 2);
  RI384Values v;
  DecodeRI384Words(frame, offsets, units, &v);
  FUZZ_EXPECT(v.dipole == 'N' || v.dipole == 'M');
  unsigned char head[RI384_RECORD_HEAD] = {};
  head[0] = frame[0];
  head[1] = frame[1];
  EncodeRI384Words(v, offsets, units, head + 2);
  // The instrument's own words come back, whatever the offsets.
  FUZZ_EXPECT(std::memcmp(head + 2, frame + 2, 24) == 0);
  char record[DATAFILE_MAX_RECORD];
  BuildRI384Record(head, count, record);
  FUZZ_EXPECT(record[46] == '\n');
  for (int view = 0; view <= 8; ++view) {
    gColorMapView = view;
    int entry = RI384StoredColorEntry(record, 47, offsets);
    FUZZ_EXPECT(view == 0 ? entry == -1 : entry >= 0 && entry <= gLastColorIndex);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gRecordLength = 47;
  gColorStep = 0.5;
  RI384FrameScan full, shortScan;
  ResetRI384FrameScan(&full, RI384_FRAME_BYTES);
  ResetRI384FrameScan(&shortScan, RI384_SHORT_FRAME_BYTES);
  unsigned count = 0;
  for (size_t i = 0; i < size; ++i) {
    unsigned char frame[27];
    for (RI384FrameScan* scan : {&full, &shortScan}) {
      if (FeedRI384FrameByte(scan, data[i], frame) != RI384_SCAN_FRAME) continue;
      FUZZ_EXPECT((frame[0] == 'T' || frame[0] == 't') && frame[26] == 0);
      ResetRI384FrameScan(scan, scan->frameLength);
      TakeFrame(frame, count++);
    }
  }
  return 0;
}
