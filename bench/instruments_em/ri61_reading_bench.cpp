// One RI61-DI2 reading from the reader's hand-over to the record written:
// the frame copied into the record buffer, then the whole handler while
// logging (decode, normalization, colour index, the record through the
// data-file writer into a real file, station, drawing).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "datafile/datafile.h"
#include "instruments/em/ri61.h"
#include "instruments/em/ri61_externals.h"

namespace {

void BM_RI61ReadingHandOverToRecord(benchmark::State& state) {
  char pattern[] = "/tmp/zozoz-ri61-bench-XXXXXX";
  std::string root = mkdtemp(pattern);
  setenv("ZOZOZ_ROOT", root.c_str(), 1);
  (void)system(("mkdir -p " + root + "/C/DATA").c_str());
  gProduct = PRODUCT_RI61DI2;
  gRecordLength = 27;
  gRecordLastIndex = 26;
  if (!DataFileOpen(L"C:\\DATA\\BENCH.T61")) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  gRI61Handshake = 1;
  for (int i = 0; i < 98; ++i) gNormRing[i] = 1500;
  gNormRingSum = 1500.0 * 98;
  gNormRingFull = 1;
  gRI61Phase = RI61_PHASE_MEASURING;
  gLoggingState = LOG_LOGGING;
  gSurveyMode = TRIGGER_AUTO;
  gLoggingStartTick = 0;
  gColorMapView = 1;
  gCollectColors = 1;
  gColorStep = 100;

  // A frame as the reader holds it: 13 bytes, the first end byte, a NUL.
  const unsigned char wire[15] = {'T', 0x55, 0x04, 0xD2, 0xF6, 0xD7, 0x0D, 0x80, 0xEE, 0x29, 0x05, 0xDC, 80, 0x7F, 0};
  DWORD tick = 1000;
  for (auto _ : state) {
    std::memcpy(gRecordBuf, wire, sizeof wire);
    gLastDataTick = tick += 55;
    OnRI61Reading(gScreenLogWnd, WM_RI61_READING, 0, 0);
    gReadingsSinceFix = 0;  // a fix empties the colour row now and then
  }
  state.SetItemsProcessed(state.iterations());
  DataFileClose();
  (void)system(("rm -rf " + root).c_str());
}
BENCHMARK(BM_RI61ReadingHandOverToRecord);

}  // namespace
