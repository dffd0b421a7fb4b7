// The RI38-4's port: the byte stream through the frame assembly of the full
// (26-byte) and the short (14-byte) frames; every frame found decoded with
// the live offsets into the value table, its words encoded back, its 47-byte
// reading record built, and the record parsed and classed on the colour map
// as a replay would.
#include <cstring>

#include "common/product.h"
#include "datafile/datafile.h"
#include "fuzz_support.h"
#include "instruments/ri38_4/ri384.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

void TakeFrame(const unsigned char frame[RI384_FRAME_BYTES], unsigned count) {
  RI384Offsets offsets = LiveRI384Offsets();
  RI384Values v;
  int inphaseUnits = static_cast<int>(count % 2);
  DecodeRI384Words(frame, offsets, inphaseUnits, &v);
  double values[RI384_SLOTS];
  int valid[RI384_SLOTS];
  RI384Slots(v, values, valid);

  unsigned char head[RI384_RECORD_HEAD];
  std::memset(head, ' ', sizeof head);
  head[0] = frame[0];
  head[1] = frame[1];
  EncodeRI384Words(v, offsets, inphaseUnits, head + 2);
  char line[DATAFILE_MAX_RECORD];
  BuildRI384Record(head, count, line);
  FUZZ_EXPECT(line[RI384_RECORD_BYTES - 1] == '\n');

  double inversion[4];
  int inversionStatus = 0;
  RI384Values parsed;
  ParseRI384Record(reinterpret_cast<const unsigned char*>(line), offsets, valid, values, &parsed, inversion,
                   &inversionStatus);
  for (int view = 0; view <= 8; ++view) {
    gColorMapView = view;
    int entry = RI384StoredColorEntry(line, RI384_RECORD_BYTES, offsets);
    FUZZ_EXPECT(entry >= -1 && entry <= gLastColorIndex);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gProduct = PRODUCT_RI384;
  gRecordLength = RI384_RECORD_BYTES;
  gColorStep = 0.5;
  RI384FrameScan full, shortFrames;
  ResetRI384FrameScan(&full, RI384_FRAME_BYTES);
  ResetRI384FrameScan(&shortFrames, RI384_SHORT_FRAME_BYTES);
  unsigned count = 0;
  for (size_t i = 0; i < size; ++i) {
    unsigned char frame[RI384_FRAME_BYTES + 1];
    for (RI384FrameScan* scan : {&full, &shortFrames}) {
      if (FeedRI384FrameByte(scan, data[i], frame) != RI384_SCAN_FRAME) continue;
      FUZZ_EXPECT(frame[RI384_FRAME_BYTES] == 0);
      TakeFrame(frame, count++);
      ResetRI384FrameScan(scan, scan->frameLength);  // as the reader does once it handed the frame over
    }
  }
  return 0;
}
