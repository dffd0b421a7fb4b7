// One RI61-DI2 reading from the reader's hand-over to the record written:
// the frame copied into the record buffer, then the whole handler while
// logging (decode, normalization, colour index, record, station, drawing).
#include <benchmark/benchmark.h>

#include <cstring>

#include "fake_platform.h"
#include "ri61_test_support.h"

namespace {

void BM_RI61ReadingHandOverToRecord(benchmark::State& state) {
  gProduct = PRODUCT_RI61DI2;
  UseRI61Logging();
  gLoggingStartTick = 0;
  gColorStep = 100;
  unsigned char wire[15];
  auto frame = MakeRI61Frame('T', 0x55, 1234, -2345, 3456, -4567, 1500, 80);
  std::memcpy(wire, frame.data(), 13);
  wire[13] = 0x7F;
  wire[14] = 0;
  DWORD tick = 1000;
  for (auto _ : state) {
    std::memcpy(gRecordBuf, wire, sizeof wire);
    gLastDataTick = tick += 55;
    OnRI61Reading(gScreenLogWnd, WM_RI61_READING, 0, 0);
    gReadingsSinceFix = 0;  // a fix empties the colour row now and then
    if (gFakeWrites.size() > (1u << 20)) gFakeWrites.clear();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RI61ReadingHandOverToRecord);

}  // namespace
