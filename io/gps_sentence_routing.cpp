/*
 * Decides what happens to each line the reader completes. A rejected line may be recorded as bad.
 * An accepted line becomes the current sentence and refreshes the ticks the link watchdog reads.
 * Outside Manual mode, positions reach the screen at most about once a second. In Manual mode, the
 * latest position and GSA are held until the station handler asks for them. The results go back as
 * a GPSLineActions for the reader thread to carry out, while the shared globals carry the sentence
 * and held copies to the screen handlers.
 */
#include "gps_sentence_routing.h"

#include <cstring>

#include "gps_fix_projection.h"
#include "nmea_field_map.h"

char gGPSSentence[GPS_SENTENCE_SIZE];
DWORD gSentenceTick = 0;
DWORD gLastSentenceTick = 0;
DWORD gLastPositionTick = 0;
int gPositionMinInterval = 910;
DWORD gSentenceCounter = 0;
int gGPSLineNew = 0;
char gHeldPositionSentence[GPS_SENTENCE_SIZE];
char gHeldGSASentence[GPS_SENTENCE_SIZE];
DWORD gHeldPositionTick = 0;
DWORD gHeldGSATick = 0;
int gHeldPositionReady = 0;
int gHeldGSAReady = 0;
int gHoldSentences = 0;
int gWriteHeldPosition = 0;

namespace {

// Copies at most GPS_SENTENCE_SIZE - 1 characters and always ends the copy with a terminator.
void CopySentence(char* to, const char* from) {
  std::size_t length = strnlen(from, GPS_SENTENCE_SIZE - 1);
  std::memcpy(to, from, length);
  to[length] = '\0';
}

// Holds at most three writes; any further write is dropped.
void AddWrite(GPSLineActions* actions, const char* text, DWORD tick, int set, char flag) {
  if (actions->writeCount >= 3) return;
  actions->writes[actions->writeCount++] = GPSRecordWrite{text, tick, set, flag};
}

// Outside Manual mode a position goes to the screen at most about once a
// second, measured between the '$' ticks of the sentences handed on.
int PositionDue(DWORD tick) {
  // The unsigned difference taken as a signed int makes a tick earlier than the last one count by
  // its distance too. For example, with the last tick at 5000, tick 5500 gives 500, which is not
  // more than 910, so it is not due; tick 6000 gives 1000, which is due and becomes the last tick.
  int since = static_cast<int>(tick - gLastPositionTick);
  if (since < 0) since = -since;
  if (since <= gPositionMinInterval) return 0;
  gLastPositionTick = tick;
  return 1;
}

void RouteInManualMode(const char* line, DWORD tick, int isPosition, int isGSA, GPSLineActions* actions) {
  // In Manual mode the message goes out before the writes; outside it the writes come first.
  actions->messageFirst = 1;
  if (isPosition) {
    // While gHoldSentences is 1 the held copy stays as it was, but the message is still sent.
    if (gHoldSentences != 1) {
      CopySentence(gHeldPositionSentence, line);
      gHeldPositionTick = tick;
      gHeldPositionReady = 1;
    }
    actions->message = WM_GPS_POSITION;
  } else if (isGSA) {
    if (gHoldSentences != 1) {
      CopySentence(gHeldGSASentence, line);
      gHeldGSATick = tick;
      gHeldGSAReady = 1;
    }
    actions->message = WM_GPS_GSA;
  }
  // The station handler asks for the held fix; it goes out with the next
  // accepted sentence.
  if (gWriteHeldPosition == 1 && gHeldPositionReady == 1) {
    AddWrite(actions, gHeldPositionSentence, gHeldPositionTick, GPS_RECORD_GOOD, ' ');
    ++gPositionCount;
    gHeldPositionReady = 0;
    gWriteHeldPosition = 0;
    // A GSA is written only alongside a held position, and only if one was held since the last
    // such write.
    if (gHeldGSAReady == 1) {
      AddWrite(actions, gHeldGSASentence, gHeldGSATick, GPS_RECORD_GOOD, ' ');
      gHeldGSAReady = 0;
    }
  }
}

}  // namespace

void RouteGPSLine(const char* line, DWORD dollarTick, DWORD now, const GPSRunState* run,
                  GPSLineActions* actions) {
  // Zeroed first, so a line routed nowhere leaves no message and no writes.
  std::memset(actions, 0, sizeof *actions);
  int verdict = JudgeGPSLine(line, gChecksumRequired);
  int recording = run->logging && run->recordAll;
  if (verdict == GPS_LINE_REJECTED) {
    // A line that lost its '$' has no tick of its own.
    DWORD tick = line[0] == '$' ? dollarTick : now;
    // Rejected lines do not advance gLastSentenceTick, so a stream of bad lines still lets the
    // link watchdog run.
    gGPSLineNew = 0;
    if (!run->manualMode && recording) AddWrite(actions, line, tick, GPS_RECORD_BAD, ' ');
    return;
  }
  gSentenceTick = dollarTick;
  CopySentence(gGPSSentence, line);
  gLastSentenceTick = now;
  int tested = verdict == GPS_LINE_ACCEPTED;
  // gGPSLineNew is 1 only for lines accepted without a checksum test.
  gGPSLineNew = tested ? 0 : 1;
  int isPosition = std::strstr(line, gPositionSentenceName) != nullptr;
  // A line that holds the position sentence's name is never also taken as GSA, and GSA counts only
  // for the GGA/GSA type.
  int isGSA = !isPosition && run->nmeaType == NMEA_GGA_GSA && std::strstr(line, "GSA") != nullptr;
  if (run->manualMode) {
    RouteInManualMode(line, dollarTick, isPosition, isGSA, actions);
    return;
  }
  if (isPosition) {
    if (tested && run->logging) ++gSentenceCounter;
    int due = PositionDue(dollarTick);
    // Every position is recorded while recording, but only the paced ones carry the 'p' flag and
    // reach the screen.
    if (recording) AddWrite(actions, line, dollarTick, GPS_RECORD_GOOD, due ? 'p' : ' ');
    if (due) actions->message = WM_GPS_POSITION;
  } else if (!tested) {
    // A total station's other sentences are all kept while logging.
    if (run->logging) {
      ++gSentenceCounter;
      AddWrite(actions, line, dollarTick, GPS_RECORD_GOOD, ' ');
    }
  } else if (isGSA) {
    if (recording) AddWrite(actions, line, dollarTick, GPS_RECORD_GOOD, ' ');
    actions->message = WM_GPS_GSA;
  }
}
