// The checks before a data file is continued, fed a whole file: the
// product's header check, the record lengths and, with GPS, the position
// scan. Whatever they decide, the file must stay as it was found until they
// pass; a file that passed then holds whole records only, once its last
// record (cut short by a crash) is completed.
#include <climits>

#include "common/app_globals.h"
#include "datafile/append_checks.h"
#include "datafile_input.h"
#include "io/gps_fix_projection.h"
#include "map/map_services.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateDriveC();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!fuzz::OpenDataFileInput(data, size)) return 0;
  // The settings the header is compared with, varied by the input's length.
  gInstrumentEnabled = static_cast<int>(size / 2 % 2 == 0);
  gGPSEnabled = static_cast<int>(size % 2);
  gGPSFixReceived = 1;
  gNMEAType = static_cast<int>(size / 4 % 9);
  gPositionCapacity = INT_MAX;  // a full store ends the program

  bool passed = CheckAppendFileForProduct(nullptr) == 0;
  if (passed && gGPSEnabled) passed = CheckAppendFilePositions(nullptr) == 1;
  if (gDataFile.load() != INVALID_HANDLE_VALUE) {
    FUZZ_EXPECT(fuzz::DataFileBytes() == input);
    if (passed) DataFileCompleteLastRecord();
    DataFileClose();
  }
  std::string after = fuzz::DataFileBytes();
  if (!passed) {
    FUZZ_EXPECT(after == input);
  } else {
    FUZZ_EXPECT(after.compare(0, input.size(), input) == 0 && after.size() % gRecordLength == 0);
    FUZZ_EXPECT(after.size() - input.size() < static_cast<size_t>(gRecordLength));
  }
  return 0;
}
