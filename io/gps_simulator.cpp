/*
 * Runs in place of the reader in the simulator build. Once a second it builds the canned sentences
 * from a stepping clock and fresh checksums. It puts each position or GSA sentence into
 * gGPSSentence, records it while logging, and sends it to the logging screen the way the reader
 * does.
 */
#include "gps_simulator.h"

#include <cstdio>
#include <cstring>

#include "datafile/datafile.h"
#include "gps_reader.h"
#include "gps_sentence_routing.h"
#include "logging_screen_services.h"
#include "nmea_field_map.h"
#include "sentence_checksum.h"
#include "settings/settings.h"

namespace {

// Bodies without their checksums; the GGA's time field is filled per cycle.
const char* const kCannedBodies[] = {
    "$GPGGA,%02d%02d%02d,4336.5940,N,07936.6403,W,8,11,2.0,142.5,M,-35.4,M,,",
    "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,3.6,2.0,3.0",
    "$GPGLL,4336.5973,N,07936.6482,W,152346,V,S",
    "$GPBOD,325.5,T,336.3,M,TOUR5,TOUR4",
    "$GPBWC,152346,3512.7660,N,07630.8760,W,163.1,T,173.9,M,523.479,N,TOUR5,S",
    "$GPVTG,0.0,T,10.8,M,0.0,N,0.0,K",
    "$GPXTE,V,V,9.99,L,N,S",
    "$GPRMC,152348,V,4336.5973,N,07936.6482,W,0.0,0.0,310520,10.8,W,S",
};
const int kCannedCount = sizeof kCannedBodies / sizeof kCannedBodies[0];

// The simulated clock starts at 17:03:56.
const int kSimulatorStart = 17 * 3600 + 3 * 60 + 56;

}  // namespace

int MakeSimulatorSentences(int secondOfDay, char sentences[][128], int max) {
  int count = 0;
  for (int i = 0; i < kCannedCount && count < max; ++i) {
    char body[96];
    int s = secondOfDay % 86400;
    // The modulo wraps the clock at midnight; only the GGA body has time fields, so the other
    // bodies ignore the extra arguments.
    std::snprintf(body, sizeof body, kCannedBodies[i], s / 3600, s / 60 % 60, s % 60);
    // Appends '*' and the checksum as two upper-case hex digits; a body of at most 95 characters
    // plus these fits in 128.
    std::snprintf(sentences[count++], 128, "%s*%02X", body, static_cast<unsigned>(SentenceChecksum(body)));
  }
  return count;
}

DWORD WINAPI GPSSimulatorThread(LPVOID) {
  int clock = kSimulatorStart;
  Sleep(5);
  // Starting one second back lets the first cycle run at once.
  DWORD lastCycle = GetTickCount() - 1000;
  while (gGPSReaderRun == 1) {
    if (GetTickCount() - lastCycle < 1000) {
      Sleep(20);
      continue;
    }
    lastCycle = GetTickCount();
    char sentences[8][128];
    // The clock is advanced before use, so the first GGA reads 170357.
    int count = MakeSimulatorSentences(++clock, sentences, 8);
    for (int i = 0; i < count && gGPSReaderRun == 1; ++i) {
      DWORD tick = GetTickCount();
      std::memcpy(gGPSSentence, sentences[i], sizeof sentences[i]);
      gGPSLineNew = 1;
      UINT message = 0;
      if (std::strstr(gGPSSentence, gPositionSentenceName) != nullptr)
        message = WM_GPS_POSITION;
      else if (gNMEAType == NMEA_GGA_GSA && std::strstr(gGPSSentence, "GSA") != nullptr)
        message = WM_GPS_GSA;
      // Sentences that are neither position nor GSA are neither recorded nor sent.
      if (message == 0) continue;
      if (gLoggingState == LOG_LOGGING) WriteSentenceRecords(gGPSSentence, tick, '@', '#', '!', 'p');
      SendMessageW(gScreenLogWnd, message, 0, 0);
    }
    // The 850 ms sleep plus the 20 ms polling above keeps cycles about one second apart.
    Sleep(850);
  }
  return 0;
}
