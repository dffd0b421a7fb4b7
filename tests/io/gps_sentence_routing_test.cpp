/*
 * Routes single lines through RouteGPSLine and checks what it decides: the message raised and the
 * record writes asked for, each with a good or bad set, a flag, a tick and the text. The decisions
 * read globals that persist between calls, among them gLastPositionTick for pacing,
 * gSentenceCounter, gLastSentenceTick and the held-fix flags. Each test therefore selects its
 * field map and resets the globals it relies on before routing anything. A last test runs the
 * simulator's canned sentences through the same line judge and field walk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/gps_fix.h"
#include "io/gps_fix_projection.h"
#include "io/gps_simulator.h"
#include "io/gps_sentence_routing.h"
#include "io/nmea_field_map.h"
#include "sentence_helpers.h"

namespace {

const std::string kGGA = WithChecksum("$GPGGA,133524,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,");
const std::string kGSA = WithChecksum("$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,3.6,2.0,3.0");
const std::string kRMC = WithChecksum("$GPRMC,152348,A,4336.5973,N,07936.6482,W,0.0,0.0,310520,10.8,W,A");

// One line routed; its actions written as "message|set:flag:text ...".
std::string Route(const std::string& line, DWORD tick, const GPSRunState& run) {
  GPSLineActions actions;
  // The second tick, five later, is the moment of routing: a write stamped 105 or a
  // gLastSentenceTick of 3005 shows that tick was used, and 100 or 1000 shows the line's own tick
  // was.
  RouteGPSLine(line.c_str(), tick, tick + 5, &run, &actions);
  std::string out = actions.message == WM_GPS_POSITION ? "POS" : actions.message == WM_GPS_GSA ? "GSA" : "-";
  for (int i = 0; i < actions.writeCount; ++i) {
    const GPSRecordWrite& w = actions.writes[i];
    out += std::string("|") + (w.set == GPS_RECORD_GOOD ? "good" : "bad") + ":" + w.flag + ":" +
           std::to_string(w.tick) + ":" + std::string(w.text).substr(0, 6);
  }
  return out;
}

TEST(GPSSentenceRouting, FiveHertzIsRecordedWholeAndHandedOnOnceASecond) {
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  gLastPositionTick = 0;
  gSentenceCounter = 0;
  GPSRunState logging{1, 0, 1, NMEA_GGA};
  std::vector<std::string> got;
  // With gLastPositionTick at 0 the line at 1000 is handed on; 1200 to 1800 are at most 800 ms
  // after it and are held back, while 2000 and 3000 are each 1000 ms on. Every line is still
  // recorded good, and the handed-on ones are flagged 'p'.
  for (DWORD tick = 1000; tick <= 3000; tick += 200) got.push_back(Route(kGGA, tick, logging));
  const std::vector<std::string> expected = {
      "POS|good:p:1000:$GPGGA", "-|good: :1200:$GPGGA", "-|good: :1400:$GPGGA", "-|good: :1600:$GPGGA",
      "-|good: :1800:$GPGGA",   "POS|good:p:2000:$GPGGA", "-|good: :2200:$GPGGA", "-|good: :2400:$GPGGA",
      "-|good: :2600:$GPGGA",   "-|good: :2800:$GPGGA", "POS|good:p:3000:$GPGGA"};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(gSentenceCounter, 11u);
  EXPECT_EQ(gLastSentenceTick, 3005u);
  EXPECT_EQ(std::string(gGPSSentence), kGGA);
}

// The pacing boundary: 910 ms after the last position handed on is too soon,
// 911 ms is not; a tick from before it counts by its distance too.
TEST(GPSSentenceRouting, APositionIsHandedOnOnlyMoreThan910msAfterTheLast) {
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  GPSRunState monitoring{0, 0, 1, NMEA_GGA};
  const struct {
    DWORD tick;
    const char* expected;
  } cases[] = {{10910, "-"}, {10911, "POS"}, {9090, "-"}, {9089, "POS"}};
  // 10910 and 9090 are exactly 910 ms from 10000 and are held back; 10911 and 9089 are 911 ms away
  // and go on.
  for (const auto& c : cases) {
    gLastPositionTick = 10000;
    EXPECT_EQ(Route(kGGA, c.tick, monitoring), c.expected) << "tick " << c.tick;
  }
}

TEST(GPSSentenceRouting, OtherSentencesAndStatesFollowTheirRules) {
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  GPSRunState logging{1, 0, 1, NMEA_GGA};
  GPSRunState monitoring{0, 0, 1, NMEA_GGA};
  GPSRunState recordNone{1, 0, 0, NMEA_GGA};
  gLastPositionTick = 0;
  EXPECT_EQ(Route(kGSA, 5000, logging), "-");  // GSA only matters with "GGA/GSA"
  // Neither line is recorded either, though the run is logging with record-all on.
  EXPECT_EQ(Route(kRMC, 5000, logging), "-");
  // Monitoring, and logging with record-all off, both hand positions on without a write; 7000 is
  // 2000 ms after the position handed on at 5000.
  EXPECT_EQ(Route(kGGA, 5000, monitoring), "POS");
  EXPECT_EQ(Route(kGGA, 7000, recordNone), "POS");
  SelectGPSSentenceFieldsForType(NMEA_GGA_GSA, 0);
  GPSRunState gsa{1, 0, 1, NMEA_GGA_GSA};
  // GSA is not paced: both calls at 9000 raise it, and only the logging run records it.
  EXPECT_EQ(Route(kGSA, 9000, gsa), "GSA|good: :9000:$GPGSA");
  GPSRunState gsaMonitoring{0, 0, 1, NMEA_GGA_GSA};
  EXPECT_EQ(Route(kGSA, 9000, gsaMonitoring), "GSA");
}

TEST(GPSSentenceRouting, RejectedLinesAreRecordedAsBadAndNeverHandedOn) {
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  GPSRunState logging{1, 0, 1, NMEA_GGA};
  std::string bad = kGGA;
  bad.back() = bad.back() == '0' ? '1' : '0';
  gLastSentenceTick = 42;
  EXPECT_EQ(Route(bad, 100, logging), "-|bad: :100:$GPGGA");
  EXPECT_EQ(Route("GPGGA,1,2*00", 100, logging), "-|bad: :105:GPGGA,");  // no '$': stamped now
  EXPECT_EQ(Route("$GPGGA,1,2", 100, logging), "-|bad: :100:$GPGGA");   // no '*'
  EXPECT_EQ(gLastSentenceTick, 42u);  // rejected lines do not feed the watchdog
  GPSRunState manual{1, 1, 1, NMEA_GGA};
  // In Manual mode a rejected line asks for no write.
  EXPECT_EQ(Route(bad, 100, manual), "-");
}

TEST(GPSSentenceRouting, PseudoTypesKeepEveryOtherSentenceWhileLogging) {
  SelectGPSSentenceFieldsForType(NMEA_PSEUDO_GLL, 0);
  gSentenceCounter = 0;
  gLastPositionTick = 0;
  GPSRunState recordNone{1, 0, 0, NMEA_PSEUDO_GLL};
  // Pseudo lines need no checksum; while logging, a line that isn't the position is recorded and
  // counted even with record-all off.
  EXPECT_EQ(Route("$GPVTG,0.0,T,10.8,M", 2000, recordNone), "-|good: :2000:$GPVTG");
  EXPECT_EQ(gSentenceCounter, 1u);
  EXPECT_EQ(gGPSLineNew, 1);
  // The position itself is handed on but not written.
  EXPECT_EQ(Route("$GPGLL,4336.5973,N,07936.6482,W,152346,A", 2000, recordNone), "POS");
  GPSRunState monitoring{0, 0, 0, NMEA_PSEUDO_GLL};
  EXPECT_EQ(Route("$GPVTG,0.0,T,10.8,M", 3000, monitoring), "-");
}

TEST(GPSSentenceRouting, ManualModeHoldsTheFixUntilTheStationAsks) {
  SelectGPSSentenceFieldsForType(NMEA_GGA_GSA, 0);
  GPSRunState manual{1, 1, 1, NMEA_GGA_GSA};
  gHoldSentences = 0;
  gWriteHeldPosition = 0;
  gHeldPositionReady = gHeldGSAReady = 0;
  gPositionCount = 0;
  // In Manual mode positions are handed on but not written when they arrive.
  EXPECT_EQ(Route(kGGA, 1000, manual), "POS");
  EXPECT_EQ(Route(kGGA, 1100, manual), "POS");  // no pacing in Manual mode
  EXPECT_EQ(Route(kGSA, 1150, manual), "GSA");
  gHoldSentences = 1;
  EXPECT_EQ(Route(kGGA, 1200, manual), "POS");  // the held copy stays
  gWriteHeldPosition = 1;
  // The write request is served on the next line routed, here an RMC: it writes the held GGA and
  // GSA with their own ticks 1100 and 1150, not the fix from 1200.
  EXPECT_EQ(Route(kRMC, 1300, manual), "-|good: :1100:$GPGGA|good: :1150:$GPGSA");
  EXPECT_EQ(gPositionCount, 1);
  EXPECT_EQ(gWriteHeldPosition, 0);
  // The request was cleared, so the held copy is written only once.
  EXPECT_EQ(Route(kRMC, 1400, manual), "-");
}

}  // namespace

namespace {

TEST(GPSSimulator, CannedSentencesPassTheirOwnChecks) {
  char sentences[8][128];
  ASSERT_EQ(MakeSimulatorSentences(17 * 3600 + 3 * 60 + 57, sentences, 8), 8);
  EXPECT_STREQ(sentences[0], WithChecksum("$GPGGA,170357,4336.5940,N,07936.6403,W,8,11,2.0,142.5,M,-35.4,M,,").c_str());
  EXPECT_STREQ(sentences[1], "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,3.6,2.0,3.0*30");
  for (auto& sentence : sentences) EXPECT_EQ(JudgeGPSLine(sentence, 1), GPS_LINE_ACCEPTED) << sentence;
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  GPSWalkUnits units{NMEA_GGA, 0, 0, 0};
  GPSFixWalk walk;
  WalkGPSFieldMap(sentences[0], &units, &walk);
  EXPECT_EQ(walk.valid, 1);
}

}  // namespace
