// The RA31-family port: the byte stream through the CR-line cutter (7 and
// 12 bytes), the RI38-VI2 frame detector and the RI38 length detection;
// every record found decoded live and stored for each product, its reading
// record built, and classed on the colour map as a replay would.
#include <cmath>
#include <cstring>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "datafile/map_replay.h"
#include "fuzz_support.h"
#include "instruments/ra31/ra31_family.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

// The three products a CR-line record is taken as, picked in turn by the record's count.
const int kProducts[3] = {PRODUCT_RA31, PRODUCT_RI38, PRODUCT_DI34};

void TakeLine(const unsigned char* record, int length, unsigned count) {
  // The count steps through every mix of product, component, type and survey mode; e.g. count 20
  // gives product 20%3=2 (DI34), component 20/3%3=0, type 20/9%2=0 and survey mode 20/18%3=1.
  gProduct = kProducts[count % 3];
  gComponent = static_cast<int>(count / 3 % 3);
  gRA31Type = static_cast<int>(count / 9 % 2);
  gSurveyMode = static_cast<int>(count / 18 % 3);
  RA31Decoded d;
  int valid[8];
  double values[8];
  DecodeRA31FamilyBytes(record, length, 1, &d, valid, values);
  FUZZ_EXPECT(std::isfinite(d.first) && std::isfinite(d.second));
  FUZZ_EXPECT(d.dipole == 'V' || d.dipole == 'H');
  unsigned char padded[16];
  // Spaces fill the 16 bytes first, so a 7-byte short record reaches the builder and the stored
  // readers with blanks behind it rather than whatever the stack held.
  std::memset(padded, ' ', sizeof padded);
  std::memcpy(padded, record, static_cast<size_t>(length));
  char out[DATAFILE_MAX_RECORD];
  int n = BuildRA31FamilyReadingRecord(padded, count, out);
  FUZZ_EXPECT(n == gRecordLength && out[n - 1] == '\n');
  // Every view from 0 to 3 must class the stored record into an entry from 0 to 50.
  for (int view = 0; view <= 3; ++view) {
    gColorMapView = view;
    int entry = gProduct == PRODUCT_RI38 ? RI38StoredColorEntry(padded) : RA31FamilyStoredColorEntry(padded);
    FUZZ_EXPECT(entry >= 0 && entry <= 50);
  }
}

void TakeFrame(const unsigned char* frame, unsigned count) {
  gProduct = PRODUCT_RI38VI2;
  // The first offset alternates between 0 and a million with the count, so each frame is also
  // decoded against a far-off offset.
  const double offsets[6] = {1e6 * (count % 2), -3.0, 0.5, 0.0, 0.0, 0.0};
  int valid[8];
  double values[8];
  RI38VI2Decoded d;
  DecodeRI38VI2Bytes(frame, offsets, static_cast<int>(count % 2), &d, valid, values);
  FUZZ_EXPECT(d.words[0] <= 0xFFFF && std::isfinite(d.c1));
  char out[DATAFILE_MAX_RECORD];
  int n = BuildRI38VI2ReadingRecord(frame, count, out);
  // The reading record must start with the frame's first 14 bytes unchanged.
  FUZZ_EXPECT(n == gRecordLength && std::memcmp(out, frame, 14) == 0);
  for (int view = 0; view <= 4; ++view) {
    gColorMapView = view;
    int entry = RI38VI2StoredColorEntry(frame, offsets);
    FUZZ_EXPECT(entry >= 0 && entry <= gLastColorIndex);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gColorStep = 0.5;
  gRecordLength = 27;
  // Each byte goes to all three scanners and to the length detector, so one byte may complete
  // records in several of them at once.
  RA31LineScan twelve, seven, vi2;
  ResetRA31LineScan(&twelve);
  ResetRA31LineScan(&seven);
  ResetRA31LineScan(&vi2);
  RI38LengthScan length;
  ResetRI38LengthScan(&length);
  // One count numbers the records of every scanner and drives the settings each one is taken with.
  unsigned count = 0;
  for (size_t i = 0; i < size; ++i) {
    unsigned char record[16];
    if (FeedRA31LineByte(&twelve, data[i], RA31_RECORD_BYTES, record) == RA31_SCAN_RECORD) {
      FUZZ_EXPECT(record[0] == 'T' && record[12] == 0);
      TakeLine(record, RA31_RECORD_BYTES, count++);
    }
    if (FeedRA31LineByte(&seven, data[i], RI38_SHORT_RECORD, record) == RA31_SCAN_RECORD)
      TakeLine(record, RI38_SHORT_RECORD, count++);
    if (FeedRI38VI2FrameByte(&vi2, data[i], record) == RA31_SCAN_RECORD) {
      FUZZ_EXPECT(record[0] == 'T' || record[0] == 't');
      TakeFrame(record, count++);
    }
    // The byte's index serves as its tick; the answer must be 0 or one of the two record lengths.
    int found = FeedRI38LengthByte(&length, data[i], static_cast<DWORD>(i));
    FUZZ_EXPECT(found == 0 || found == 7 || found == 12);
  }
  return 0;
}
