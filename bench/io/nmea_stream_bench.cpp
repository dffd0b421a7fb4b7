// A 10 Hz receiver's stream (GGA, GSA, RMC) from bytes to fix, as the GPS
// reader and the position handler take it: every byte through the sentence
// assembly, every line through the checksum and the routing, and the
// position sentence through the field map to a fix, without the panel texts
// (they are made only when the panel is drawn). Goal: under 200 ns a
// sentence.
#include <benchmark/benchmark.h>

#include <cstring>

#include "io/gps_fix.h"
#include "io/gps_sentence_assembly.h"
#include "io/gps_sentence_routing.h"
#include "io/nmea_field_map.h"

namespace {

const char kStream[] =
    "$GPGGA,133524.00,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,*5B\r\n"
    "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,1.6,0.9,1.3*38\r\n"
    "$GPRMC,133524.00,A,4336.5940,N,07936.6403,W,0.05,12.3,131226,,,D*4B\r\n"
    "$GPGGA,133524.10,4336.5946,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,*5C\r\n"
    "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,1.6,0.9,1.3*38\r\n"
    "$GPRMC,133524.10,A,4336.5946,N,07936.6403,W,0.05,12.3,131226,,,D*4C\r\n";
const int kSentences = 6;

void BM_NMEAStreamBytesToFix(benchmark::State& state) {
  SelectGPSSentenceFieldsForType(NMEA_GGA_GSA, 0);
  GPSAssembly assembly;
  ResetSentenceAssembly(&assembly);
  GPSRunState run{0, 0, 0, NMEA_GGA_GSA};
  GPSWalkUnits units{NMEA_GGA_GSA, 0, 0, 0};
  long fixes = 0, lines = 0;
  for (auto _ : state) {
    for (const char* p = kStream; *p != '\0'; ++p) {
      if (!FeedGPSByte(&assembly, static_cast<unsigned char>(*p), 0)) continue;
      GPSLineActions actions;
      RouteGPSLine(assembly.text, assembly.startTick, 0, &run, &actions);
      ++lines;
      if (std::strstr(assembly.text, gPositionSentenceName) != nullptr) {
        GPSFixWalk walk;
        ExtractGPSFix(assembly.text, &units, &walk);
        fixes += walk.valid;
        benchmark::DoNotOptimize(walk);
      }
      ResetSentenceAssembly(&assembly);
    }
  }
  if (lines != kSentences * static_cast<long>(state.iterations()) || fixes * 3 != lines)
    state.SkipWithError("a sentence or a fix was lost");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSentences);
  state.counters["ns_per_sentence"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSentences, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NMEAStreamBytesToFix)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
