// The logging screen's handler of a one-coil RI61-RE2 reading: by the
// acquisition phase it normalizes, nulls, calibrates the filter, or
// measures: decodes, raises the target alarm, records while logging and
// shows the reading.
#include "ri61.h"
#include "ri61_di2_panel.h"
#include "ri61_externals.h"
#include "ri61_re2.h"
#include "ri61_re2_panel.h"
#include "ri61_re2_reading.h"

namespace {

// Every call here passes a literal resource name, so the name is not checked for null. The
// caller's flags are added to SND_RESOURCE, for example SND_NOSTOP for the simple ring.
void PlayResource(const wchar_t* name, DWORD flags) { PlaySoundW(name, gInstance, SND_RESOURCE | flags); }

// Only the left coil is watched, and both alarm types count readings in gRE2AlarmHold. Type 1 sets
// the flag once the monitored value reaches the amplitude alarm, and rings only when the hold is
// clear. Type 2 rings on a passing peak, but only while no sound is on.
void AlarmStep() {
  if (gRE2AlarmType == 1) {
    gRE2AlarmLeft = gRE2AlarmValueLeft >= gRE2AmplitudeAlarm ? 1 : 0;
    if (StepRE2SimpleAlarmHold(&gRE2AlarmHold, gRE2AlarmLeft) && gRE2AlarmAudio > 0)
      PlayResource(L"SOUND_RING", SND_ASYNC | SND_NOSTOP);
  } else if (gRE2AlarmType == 2) {
    if (StepRE2EnhancedAlarm(gRE2WindowLeft, &gRE2PeakLeft, &gRE2AlarmValueLeft, &gRE2AlarmLeft) && gRE2AlarmSoundOn == 0) {
      if (gRE2AlarmAudio > 0) PlayResource(L"RINGINSOUND", SND_ASYNC);
      // Also without audio, so the next readings start no sound.
      gRE2AlarmSoundOn = 1;
      // The hold now counts the sound's length. StepRE2AlarmSoundLength stops the sound and clears
      // the sound flag once the count passes gRE2AlarmSoundReadings (18).
      gRE2AlarmHold = 0;
    }
  }
}

// The flag is cleared before decoding, so only this reading's AlarmStep can set it. Filtered is
// early minus the coefficient times late: early 100, late 40 and coefficient 0.5 give 80.
void Measure(RE2Reading* r) {
  gRE2AlarmLeft = 0;
  DecodeRE2Frame(r, 0);
  StepRE2AlarmSoundLength(&gRE2AlarmHold);
  const double early = r->channels[0], late = r->channels[1];
  const double filtered = early - gFilterCoefLeft * late;
  int32_t profileY[3], barY[3];
  MapThreeValuesToPixels(early, late, filtered, profileY, barY);
  gRE2AlarmValueLeft = RE2MonitoredValue(early, late, filtered);
  ApplyRE2Marker(r);
  if (gLoggingState == LOG_LOGGING && RecordRE2Reading(r)) {
    HDC hdc = RI61WindowDC(gCurveWnd2);
    if (hdc) {
      ScrollProfileChart(hdc, profileY);
      ReleaseDC(gCurveWnd2, hdc);
    }
  }
  DrawRE2StatusFields(r->letter, r->status, r->reference);
  // Runs before the numbers are drawn, because DrawRI61RE2Numbers colours the left alarm box from
  // the flag set here.
  AlarmStep();
  HDC hdc = RI61WindowDC(gNumbersWnd);
  if (hdc) {
    DrawRI61RE2Numbers(hdc, early, late, filtered);
    ReleaseDC(gNumbersWnd, hdc);
  }
  hdc = RI61WindowDC(gDecayWnd);
  if (hdc) {
    DrawBars(hdc, barY, 3);
    ReleaseDC(gDecayWnd, hdc);
  }
}

}  // namespace

LRESULT OnRI61RE2Reading(HWND, UINT, WPARAM, LPARAM) {
  RE2Reading reading;
  TakeRE2Frame(&reading);
  switch (gRI61Phase) {
    case RI61_PHASE_FILTER_FACTOR: HandleRE2FilterFactorStep(&reading, 0); break;
    case RI61_PHASE_OFFSET: HandleRE2OffsetStep(&reading, 0); break;
    case RI61_PHASE_NULLING: HandleRE2Nulling(&reading, 0); break;
    case RI61_PHASE_NORMALIZING: HandleRE2Normalizing(0); break;
    case RI61_PHASE_MEASURING: Measure(&reading); break;
    default: break;
  }
  gRecordBuf[0] = 0;
  return 0;
}
