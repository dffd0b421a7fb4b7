// What the GPS reader does with each completed line: which sentences reach
// the logging screen, which are recorded in the data file and how, paced and
// held as the survey mode asks. The reader thread carries out the actions.
#pragma once

#include <windows.h>

#include "gps_sentence_assembly.h"

// Messages to the logging screen; the reader waits in SendMessageW until the
// handler has consumed gGPSSentence.
#ifndef WM_GPS_POSITION
#define WM_GPS_POSITION (WM_USER + 11)
#endif
#ifndef WM_GPS_GSA
#define WM_GPS_GSA (WM_USER + 17)
#endif

extern char gGPSSentence[GPS_SENTENCE_SIZE];
extern DWORD gSentenceTick;
extern DWORD gLastSentenceTick;
extern DWORD gLastPositionTick;
extern int gPositionMinInterval;
extern DWORD gSentenceCounter;
extern int gGPSLineNew;
extern char gHeldPositionSentence[GPS_SENTENCE_SIZE];
extern char gHeldGSASentence[GPS_SENTENCE_SIZE];
extern DWORD gHeldPositionTick;
extern DWORD gHeldGSATick;
extern int gHeldPositionReady;
extern int gHeldGSAReady;
extern int gHoldSentences;
extern int gWriteHeldPosition;

// Record sets of the sentence records: accepted sentences ('@', '#', '!')
// and rejected lines ('?', '"', '!').
enum { GPS_RECORD_GOOD = 0, GPS_RECORD_BAD = 1 };

struct GPSRecordWrite {
  const char* text;
  DWORD tick;
  int set;
  char flag;  // time-record flag: 'p' for a position handed to the screen, ' ' otherwise
};

struct GPSLineActions {
  int writeCount;
  GPSRecordWrite writes[3];
  UINT message;      // 0, WM_GPS_POSITION or WM_GPS_GSA
  int messageFirst;  // 1: send before writing (Manual mode)
};

// The run's state as the routing sees it.
struct GPSRunState {
  int logging;     // gLoggingState is Logging
  int manualMode;  // survey mode Manual (stations)
  int recordAll;   // gGPSRecordAll
  int nmeaType;
};

// Judges a completed line (its '$' tick, the time now) and says what to do
// with it; updates the reader's globals (gGPSSentence, ticks, counters, held
// copies). The texts of the writes stay valid until the next line.
void RouteGPSLine(const char* line, DWORD dollarTick, DWORD now, const GPSRunState* run,
                  GPSLineActions* actions);
