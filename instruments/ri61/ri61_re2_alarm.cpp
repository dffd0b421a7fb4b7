// RI61-RE2 target alarms: the simple level alarm, the enhanced alarm that
// looks for a peak passing through a short window of readings, and the side
// of the coils an alarm lies on.
#include <cmath>

#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_re2.h"

double gRE2AlarmValueLeft = 0.0;
double gRE2AlarmValueRight = 0.0;
int gRE2AlarmLeft = 0;
int gRE2AlarmRight = 0;
// The windows and peaks keep their values across lines and runs.
double gRE2WindowLeft[RE2_ALARM_WINDOW];
double gRE2WindowRight[RE2_ALARM_WINDOW];
double gRE2PeakLeft = 0.0;
double gRE2PeakRight = 0.0;
int gRE2AlarmHold = 0;
int gRE2DualAlarmHold = 0;
int gRE2AlarmSoundOn = 0;
const int gRE2AlarmSoundReadings = 18;
const double gRE2AlarmDipRatio = 0.4;
const double gRE2BetweenRatio = 0.2;

double ShiftRE2AlarmWindow(double window[RE2_ALARM_WINDOW], double value) {
  for (int i = 0; i + 1 < RE2_ALARM_WINDOW; ++i) window[i] = window[i + 1];
  window[RE2_ALARM_WINDOW - 1] = value;
  double peak = window[0];
  for (int i = 1; i < RE2_ALARM_WINDOW; ++i)
    if (window[i] > peak) peak = window[i];
  return peak;
}

// A target passes under the coil as a rise and a fall: the peak lies within
// the amplitude limits, the window dips well below it, and the peak is inside
// the window rather than at either end (for "2 Samples" not the second-newest
// either, so two readings have fallen since).
int IsRE2TargetPeak(const double window[RE2_ALARM_WINDOW], double peak) {
  if (!(gRE2MinAmplitude <= peak && peak <= gRE2MaxAmplitude)) return 0;
  bool dip = false;
  for (int i = 0; i < RE2_ALARM_WINDOW; ++i)
    if (window[i] < peak * gRE2AlarmDipRatio) dip = true;
  if (!dip) return 0;
  const int newest = RE2_ALARM_WINDOW - 1;
  if (!(peak > window[0] && peak > window[newest])) return 0;
  if (gRE2DescendingReadings == 1 && !(window[newest - 1] < peak)) return 0;
  return 1;
}

int StepRE2EnhancedAlarm(double window[RE2_ALARM_WINDOW], double* peak, double* value, int* flag) {
  *peak = ShiftRE2AlarmWindow(window, *value);
  if (!IsRE2TargetPeak(window, *peak)) return 0;
  *flag = 1;
  *value = *peak;
  return 1;
}

int RE2AlarmSide(int alarmLeft, int alarmRight, double valueLeft, double valueRight) {
  if (alarmLeft + alarmRight < 1) return RE2_SIDE_NONE;
  // Values close to each other put the target between the coils.
  double apart = std::fabs(valueLeft - valueRight);
  double larger = std::fabs(valueLeft) > std::fabs(valueRight) ? valueLeft : valueRight;
  if (std::fabs(gRE2BetweenRatio * larger) > apart) return RE2_SIDE_BETWEEN;
  int side = RE2_SIDE_NONE;
  if (alarmLeft == 1) side = RE2_SIDE_LEFT;
  if (alarmRight == 1) side = side == RE2_SIDE_LEFT ? RE2_SIDE_BOTH : RE2_SIDE_RIGHT;
  return side;
}

const wchar_t* RE2SideSound(int side) {
  switch (side) {
    case RE2_SIDE_LEFT: return L"LEFTSOUND";
    case RE2_SIDE_BETWEEN: return L"BETWEENSOUND";
    case RE2_SIDE_RIGHT: return L"RIGHTSOUND";
    case RE2_SIDE_BOTH: return L"LEFTRIGHTSOUND";
    default: return nullptr;
  }
}

double RE2MonitoredValue(double early, double late, double filtered) {
  switch (gRE2AlarmChannel) {
    case 1: return late;
    case 2: return filtered;
    default: return early;
  }
}

int StepRE2SimpleAlarmHold(int* hold, int alarm) {
  if (*hold > 0) {
    // While a ring plays, about 20 readings' worth of time, no new one starts.
    ++*hold;
    int per = gRecordsPerMessage.load();
    if (per < 1) per = 1;
    if (*hold > static_cast<int>(20.0 / per)) *hold = 0;
    return 0;
  }
  if (alarm != 1) return 0;
  *hold = 1;
  return 1;
}

void StepRE2AlarmSoundLength(int* hold) {
  if (gRE2AlarmSoundOn <= 0) return;
  if (++*hold > gRE2AlarmSoundReadings) {
    PlaySoundW(nullptr, gInstance, SND_ASYNC | SND_LOOP);
    gRE2AlarmSoundOn = 0;
  }
}
