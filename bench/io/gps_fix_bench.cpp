// One GPS fix from the wire to map units: bytes through the sentence
// assembly and checksum, the field map walk with its panel texts, the UTM
// projection and the speed. Fixes arrive at most 20 times a second, so the
// budget is 50 ms; the aim is a few microseconds.
#include <benchmark/benchmark.h>

#include <cstring>

#include "io/gps_fix.h"
#include "io/gps_fix_projection.h"
#include "io/gps_sentence_assembly.h"
#include "io/length_units.h"
#include "io/nmea_field_map.h"
#include "io/utm.h"

namespace {

void BM_GPSFixFromBytes(benchmark::State& state) {
  const char sentences[2][96] = {
      "$GPGGA,133524.00,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,*5B\r\n",
      "$GPGGA,133525.00,4336.5946,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,*5C\r\n"};
  InitUTMConstants();
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  ResetGPSTrack();
  GPSAssembly assembly;
  ResetSentenceAssembly(&assembly);
  GPSWalkUnits units{NMEA_GGA, 0, 0, 0};
  int zone = GPS_UTM_ZONE_AUTOMATIC;
  long accepted = 0;
  int which = 0;
  for (auto _ : state) {
    const char* bytes = sentences[which];
    which ^= 1;
    for (const char* p = bytes; *p != '\0'; ++p) {
      if (!FeedGPSByte(&assembly, static_cast<unsigned char>(*p), 0)) continue;
      if (JudgeGPSLine(assembly.text, gChecksumRequired) != GPS_LINE_REJECTED &&
          std::strstr(assembly.text, gPositionSentenceName) != nullptr) {
        GPSFixWalk walk;
        WalkGPSFieldMap(assembly.text, &units, &walk);
        if (walk.valid) {
          double northing = 0.0, easting = 0.0;
          ProjectGeodeticFix(walk.latitude, walk.longitude, zone, &northing, &easting);
          GPSSpeedUpdate speed;
          AdvanceGPSTrack(assembly.text, gTimeFieldIndex, MetresToMapUnits(northing, 0),
                          MetresToMapUnits(easting, 0), 0, 2, &speed);
          benchmark::DoNotOptimize(speed);
          ++accepted;
        }
      }
      ResetSentenceAssembly(&assembly);
    }
  }
  if (accepted != static_cast<long>(state.iterations())) state.SkipWithError("a fix was not accepted");
}
BENCHMARK(BM_GPSFixFromBytes);

}  // namespace
