// The RI38-VI2 calibration as the data file keeps it: each record pairs a
// channel's offset in force with the one it replaced.
#include "instruments/shared/calibration_block.h"
#include "ri38_vi2.h"

#include "datafile/datafile.h"
#include "datafile/record_format.h"

namespace {

struct OffsetRow {
  int current;
  int previous;
};

// O1 1.0 m and O2 0.5 m conductivity, O3 1.0 m and O4 0.5 m in-phase
// vertical, O5 1.0 m and O6 0.5 m in-phase horizontal.
const OffsetRow kRows[6] = {{10, 22}, {8, 20}, {2, 14}, {0, 12}, {6, 18}, {4, 16}};

}  // namespace

void WriteRI38VI2OffsetRecords() {
  const int length = RecordLength();
  char block[6 * DATAFILE_MAX_RECORD];
  for (int i = 0; i < 6; ++i) {
    char* record = block + i * length;
    StartRecord(record, 'O');
    record[1] = static_cast<char>('1' + i);
    PutReal(record, 2, 10, 3, gCalibOffsets[kRows[i].current]);
    PutReal(record, 13, 10, 3, gCalibOffsets[kRows[i].previous]);
  }
  DataFileWrite(block, static_cast<DWORD>(6 * length));
}
