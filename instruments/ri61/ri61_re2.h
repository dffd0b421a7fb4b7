// RI61-RE2 acquisition: one coil or two coils side by side, each with an
// early and a late channel and the filtered channel derived from them.
// Frames come through the RI61 stream reader; this is their decoding,
// nulling, filter calibration, target alarms and reading handlers.
#pragma once

#include <windows.h>

#include <cstdint>

// ---- Decoding ----
extern int gRE2NormalizationOff;  // 1 forces the normalization factor to 1.0

// Live frames (bytes 0-13 at least, rewritten: 10-12 the ring mean, 13 zero).
void DecodeRI61RE2Reading(unsigned char* frame, double* early, double* late, double* reference, uint32_t* status,
                          uint16_t* decade, uint32_t* letter);
void DecodeRI61RE2ReadingDual(unsigned char* frame, double* leftEarly, double* leftLate, double* rightEarly,
                              double* rightLate, double* reference, uint32_t* status, uint16_t* decade,
                              uint32_t* letter);
// Reading records read back from a data file; offsets are the file's null values.
void DecodeRI61RE2StoredRecord(const unsigned char* record, double* early, double* late, double offset1,
                               double offset2, uint32_t* letter);
void DecodeRI61RE2StoredRecordDual(const unsigned char* record, double channels[4], const double offsets[4],
                                   uint32_t* letter);
// The normalization target of a reference: 1585.6, doubled above 2212.
double RI61RE2NormalizationTarget(double reference);

// ---- Nulling and the filter calibration ----
extern double gFilterCalSavedNull[4];
extern double gNullSumsRE2[4];
extern int gNullSamplesRE2;   // 100
extern int gFilterCalSamples;  // 200
extern double gFilterCalSums[4];
extern int gFilterCalLeftOk;
extern int gFilterCalRightOk;
extern int gRE2PromptOpen;  // 1 while a calibration prompt is shown
void AccumulateRI61RE2Nulling(double c1, double c2, double c3, double c4);
// Whether an operator's filter factor is accepted (125 to 1000).
int IsFilterFactorInRange(double factor);

// ---- Displays ----
void MapThreeValuesToPixels(double early, double late, double filtered, int32_t profileY[3], int32_t barY[3]);
void MapSixValuesToPixels(double leftEarly, double leftLate, double rightEarly, double rightLate,
                          double leftFiltered, double rightFiltered, int32_t leftProfileY[3], int32_t leftBarY[3],
                          int32_t rightProfileY[3], int32_t rightBarY[3]);
int DrawRI61RE2Numbers(HDC hdc, double early, double late, double filtered);
int DrawRI61RE2DualNumbers(HDC hdc, double leftEarly, double leftLate, double leftFiltered, double rightEarly,
                           double rightLate, double rightFiltered);

// ---- Target alarms ----
enum {
  RE2_SIDE_NONE = -2,
  RE2_SIDE_LEFT = -1,
  RE2_SIDE_BETWEEN = 0,
  RE2_SIDE_RIGHT = 1,
  RE2_SIDE_BOTH = 2,
  RE2_ALARM_WINDOW = 5,
};
extern double gRE2AlarmValueLeft;
extern double gRE2AlarmValueRight;
extern int gRE2AlarmLeft;
extern int gRE2AlarmRight;
extern double gRE2WindowLeft[RE2_ALARM_WINDOW];  // oldest first
extern double gRE2WindowRight[RE2_ALARM_WINDOW];
extern double gRE2PeakLeft;
extern double gRE2PeakRight;
extern int gRE2AlarmHold;
extern int gRE2DualAlarmHold;
extern int gRE2AlarmSoundOn;
extern const int gRE2AlarmSoundReadings;  // 18
extern const double gRE2AlarmDipRatio;    // 0.4
extern const double gRE2BetweenRatio;     // 0.2

// Shifts value into the window (oldest leaves) and returns the new peak.
double ShiftRE2AlarmWindow(double window[RE2_ALARM_WINDOW], double value);
// The enhanced alarm's test of a window and its peak.
int IsRE2TargetPeak(const double window[RE2_ALARM_WINDOW], double peak);
// One coil's enhanced alarm on its window: 1 when a target peak passed; the
// coil's flag is set and its value becomes the peak.
int StepRE2EnhancedAlarm(double window[RE2_ALARM_WINDOW], double* peak, double* value, int* flag);
// Which side an alarm lies on, from the two flags and the two values.
int RE2AlarmSide(int alarmLeft, int alarmRight, double valueLeft, double valueRight);
// The voice sound of a side code, or null.
const wchar_t* RE2SideSound(int side);
// The monitored channel (0 early, 1 late, 2 filtered) of one coil.
double RE2MonitoredValue(double early, double late, double filtered);
// One step of a simple alarm's sound counter: 1 when the alarm may sound now.
int StepRE2SimpleAlarmHold(int* hold, int alarm);
// Counts the readings of a playing enhanced-alarm sound and stops it after
// gRE2AlarmSoundReadings.
void StepRE2AlarmSoundLength(int* hold);

// ---- Records and colours ----
enum { RI61RE2_RECORD_BYTES = 16 };
// The 27-byte reading record: the 16 record bytes (frame bytes after the
// rewrite, 13-15 zero), the tick "%10lu", LF at lastIndex.
void BuildRI61RE2ReadingRecord(const unsigned char* frame, DWORD tick, int lastIndex, char* out);
// The marked letter of a plain one while a marker key is held.
unsigned RE2MarkedLetter(unsigned letter);
// The colour-map entry of a reading record (-1 without a colour map); nulls
// as the file holds them, coefficients from the file's filter factors.
int RI61RE2StoredColorEntry(const unsigned char* record, const double nulls[4], double coefLeft, double coefRight);

// ---- Handlers ----
LRESULT OnRI61RE2Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnRI61RE2DualReading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
