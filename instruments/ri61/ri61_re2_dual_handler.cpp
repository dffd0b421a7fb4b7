// The logging screen's handler of a two-coil RI61-RE2 reading: the phases
// of the one-coil handler for a left and a right coil, both coils recorded
// and shown, and the side of the coils a target alarm lies on.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ri61.h"
#include "ri61_di2_panel.h"
#include "ri61_externals.h"
#include "ri61_re2.h"
#include "ri61_re2_panel.h"
#include "ri61_re2_reading.h"

namespace {

void PlayResource(const wchar_t* name, DWORD flags) {
  if (name) PlaySoundW(name, gInstance, SND_RESOURCE | flags);
}

// The four characters a text-input value is recorded as.
void PutTextValue(unsigned char* at, double value) {
  char text[32];
  if (value >= 100.0)
    std::snprintf(text, sizeof text, "%4d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%4.1f", value);
  std::memcpy(at, text, 4);
}

// Text-input lines ("T" and a five-character value from byte 2) stand for
// the instrument in tests of the build without one; no normalization, no
// null values.
void DecodeTextLine(RE2Reading* r) {
  char field[6] = {};
  std::memcpy(field, r->record + 2, 5);
  double v = std::atof(field) / 8.0;
  const double scale[4] = {1.0, 0.5, 0.25, 0.125};
  for (int i = 0; i < 4; ++i) {
    r->channels[i] = v * scale[i];
    if (r->channels[i] > 9999.0) r->channels[i] = 9999.0;
    PutTextValue(r->record + 1 + 4 * i, r->channels[i]);
  }
  r->record[17] = 0;
  r->record[0] = 'T';
  r->letter = 'T';
  r->status = 79;
  r->reference = 2600.0;
}

// Paints the six values and returns the side code of the alarm flags.
int PaintNumbers(const double values[6]) {
  HDC hdc = RI61WindowDC(gNumbersWnd);
  if (!hdc) return RE2AlarmSide(gRE2AlarmLeft, gRE2AlarmRight, gRE2AlarmValueLeft, gRE2AlarmValueRight);
  int side = DrawRI61RE2DualNumbers(hdc, values[0], values[1], values[2], values[3], values[4], values[5]);
  ReleaseDC(gNumbersWnd, hdc);
  return side;
}

void SimpleAlarm(const double values[6]) {
  gRE2AlarmLeft = gRE2AlarmValueLeft >= gRE2AmplitudeAlarm ? 1 : 0;
  gRE2AlarmRight = gRE2AlarmValueRight >= gRE2AmplitudeAlarm ? 1 : 0;
  int sounds = StepRE2SimpleAlarmHold(&gRE2DualAlarmHold, gRE2AlarmLeft == 1 || gRE2AlarmRight == 1);
  int side = PaintNumbers(values);
  if (!sounds) return;
  if (gRE2AlarmAudio == 1) PlayResource(RE2SideSound(side), SND_ASYNC);
  if (gRE2AlarmAudio == 2) PlayResource(L"SOUND_RING", SND_ASYNC | SND_NOSTOP);
}

// Left coil first, then right: during the left coil's step the right flag
// is still clear, and one reading starts at most one sound.
void EnhancedAlarm(const double values[6]) {
  struct Coil {
    double* window;
    double* peak;
    double* value;
    int* flag;
  };
  const Coil coils[2] = {{gRE2WindowLeft, &gRE2PeakLeft, &gRE2AlarmValueLeft, &gRE2AlarmLeft},
                         {gRE2WindowRight, &gRE2PeakRight, &gRE2AlarmValueRight, &gRE2AlarmRight}};
  for (const Coil& coil : coils) {
    bool alarm = StepRE2EnhancedAlarm(coil.window, coil.peak, coil.value, coil.flag);
    int side = PaintNumbers(values);
    if (!alarm || gRE2AlarmSoundOn != 0) continue;
    if (gRE2AlarmAudio == 1) PlayResource(RE2SideSound(side), SND_ASYNC);
    if (gRE2AlarmAudio == 2) PlayResource(L"RINGINSOUND", SND_ASYNC);
    gRE2AlarmSoundOn = 1;
    gRE2DualAlarmHold = 0;
  }
}

void Measure(RE2Reading* r) {
  gRE2AlarmLeft = 0;
  gRE2AlarmRight = 0;
  if (gSimulatedInputMode)
    DecodeTextLine(r);
  else
    DecodeRE2Frame(r, 1);
  StepRE2AlarmSoundLength(&gRE2DualAlarmHold);
  const double* c = r->channels;
  const double leftFiltered = c[0] - gFilterCoefLeft * c[1];
  const double rightFiltered = c[2] - gFilterCoefRight * c[3];
  // The bar painters read as many rows as the layout has bars (up to six);
  // rows past the three coils' stay at the panel's top edge, never past
  // the arrays.
  int32_t leftProfile[3], rightProfile[3];
  int32_t leftBar[6] = {-1, -1, -1, -1, -1, -1}, rightBar[6] = {-1, -1, -1, -1, -1, -1};
  MapSixValuesToPixels(c[0], c[1], c[2], c[3], leftFiltered, rightFiltered, leftProfile, leftBar, rightProfile,
                       rightBar);
  gRE2AlarmValueLeft = RE2MonitoredValue(c[0], c[1], leftFiltered);
  gRE2AlarmValueRight = RE2MonitoredValue(c[2], c[3], rightFiltered);
  ApplyRE2Marker(r);
  if (gLoggingState == LOG_LOGGING && RecordRE2Reading(r)) {
    HDC left = RI61WindowDC(gCurveWnd2), right = RI61WindowDC(gCurveWnd3);
    if (left && right) ScrollTwoProfileCharts(left, right, leftProfile, rightProfile);
    if (left) ReleaseDC(gCurveWnd2, left);
    if (right) ReleaseDC(gCurveWnd3, right);
  }
  DrawRE2StatusFields(r->letter, r->status, r->reference);
  const double values[6] = {c[0], c[1], leftFiltered, c[2], c[3], rightFiltered};
  switch (gRE2AlarmType) {
    case 1: SimpleAlarm(values); break;
    case 2: EnhancedAlarm(values); break;
    default: PaintNumbers(values); break;
  }
  ShowBarGraphs(leftBar, rightBar);
}

}  // namespace

LRESULT OnRI61RE2DualReading(HWND, UINT, WPARAM, LPARAM) {
  RE2Reading reading;
  TakeRE2Frame(&reading);
  switch (gRI61Phase) {
    case RI61_PHASE_FILTER_FACTOR: HandleRE2FilterFactorStep(&reading, 1); break;
    case RI61_PHASE_OFFSET: HandleRE2OffsetStep(&reading, 1); break;
    case RI61_PHASE_NULLING: HandleRE2Nulling(&reading, 1); break;
    case RI61_PHASE_NORMALIZING: HandleRE2Normalizing(1); break;
    case RI61_PHASE_MEASURING: Measure(&reading); break;
    default: break;
  }
  gRecordBuf[0] = 0;
  return 0;
}
