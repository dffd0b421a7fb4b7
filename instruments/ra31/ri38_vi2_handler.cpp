// The logging screen's handler of RI38-VI2 readings. Outside a calibration
// it records and shows each reading. During the field calibration it takes
// one step per reading: readings in the vertical dipole for 2 s, a rotation
// to the horizontal dipole within 60 s, 1 s to settle and readings in the
// horizontal dipole for 2 s, which give the six new offsets.
#include <cstdio>
#include <cstring>

#include "io/gps_reader.h"
#include "io/gps_sentence_routing.h"
#include "ra31_family.h"
#include "ra31_panel.h"
#include "ri38_vi2.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"
#include "instruments/shared/calibration_block.h"

// Sub-state of the horizontal step (gCalibStep 2). It is set to STATE_WAIT_HORIZONTAL at the end
// of the vertical phase and reset to 0 by FinishCalibration.
int gRI38VI2CalState = 0;

namespace {

enum {
  STATE_WAIT_HORIZONTAL = 0,
  STATE_PREPARING = 1,
  STATE_HORIZONTAL_SUMS = 2,
  STATE_COMPLETED = 3,
  STATE_VERTICAL_FAILED = 4,
  STATE_HORIZONTAL_FAILED = 5,
  STATE_NOT_HORIZONTAL = 6,
};
// Every limit is compared with the milliseconds since gCalibTick, which is reset at each change of
// state.
const DWORD kPhaseMs = 2000;
const DWORD kRotateMs = 60000;
const DWORD kPrepareMs = 1000;
const DWORD kNoticeMs = 1500;
// A 2 s phase with fewer readings of the right dipole than this fails.
const int kMinReadings = 30;

// Sums of the vertical phase, then of the horizontal one: in-phase 1.0 m and
// 0.5 m, conductivity 1.0 m and 0.5 m.
const int kVerticalSums[4] = {2, 0, 10, 8};
// Vertical in-phase averages become offsets 2 and 0 directly, and horizontal ones offsets 6 and 4.
// The conductivity averages (10, 8 vertical; 14, 12 horizontal) are only combined at success.
const int kHorizontalSums[4] = {6, 4, 14, 12};
// Previous-value elements and the offsets they keep.
const int kPreviousOf[6][2] = {{22, 10}, {20, 8}, {14, 2}, {12, 0}, {18, 6}, {16, 4}};

// Compares through the signed difference so the result holds across the wrap of GetTickCount: tick
// 5 against start 0xFFFFFFF0 gives 21, which counts as not before.
bool TickNotBefore(DWORD tick, DWORD start) { return static_cast<int32_t>(tick - start) >= 0; }

// Calibration texts: blue, centred in the calibration field.
void ShowCalibrationText(const char* text) {
  // Without the window or its DC nothing is drawn.
  HDC hdc = gScreenLogWnd ? GetDC(gScreenLogWnd) : nullptr;
  if (!hdc) return;
  FillRect(hdc, &gCalibTextRect, gBrushButtonFace);
  SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ old = SelectObject(hdc, gFontPanelBold);
  COLORREF colour = SetTextColor(hdc, RGB(0, 0, 255));
  WCHAR wide[96];
  WidenString(text, wide);
  int length = static_cast<int>(std::strlen(text));
  SIZE size{};
  GetTextExtentPoint32W(hdc, wide, length, &size);
  TextOutW(hdc, (gCalibTextRect.right - size.cx) / 2, gCalibTextRect.top, wide, length);
  SetTextColor(hdc, colour);
  SelectObject(hdc, old);
  ReleaseDC(gScreenLogWnd, hdc);
}

void DrawNumbers(const RI38VI2Decoded& d) {
  HDC hdc = BeginNumbersWindowDrawing();
  if (!hdc) return;
  DrawRI38VI2Numbers(hdc, d.dipole, d.c1, d.i1, d.c05, d.i05);
  EndNumbersWindowDrawing(hdc);
}

// Each call counts one sample for all four sums together.
void AddToSums(const int sums[4], const RI38VI2Decoded& d) {
  ++gCalibSampleCount;
  gCalibSums[sums[0]] += d.i1;
  gCalibSums[sums[1]] += d.i05;
  gCalibSums[sums[2]] += d.c1;
  gCalibSums[sums[3]] += d.c05;
}

// Leaves the calibration mode and, when GPS is enabled, resumes its thread and purges both
// directions of its port. Then it repaints and re-enables track recording. The beep comes before
// the GPS restart on success and after it on failure.
void FinishCalibration(bool success) {
  gCalibStep = 0;
  gCalibMode = CALIB_MODE_NONE;
  gRI38VI2CalState = 0;
  if (success) MessageBeep(MB_ICONEXCLAMATION);
  if (gGPSEnabled == 1) {
    if (gSpeedWnd) ShowWindow(gSpeedWnd, SW_SHOW);
    gLastSentenceTick = GetTickCount();
    if (gGPSThread) ResumeThread(gGPSThread);
    if (gGPSPort != INVALID_HANDLE_VALUE) {
      PurgeComm(gGPSPort, PURGE_TXCLEAR);
      PurgeComm(gGPSPort, PURGE_RXCLEAR);
    }
    if (success) DelayMs(5);
  }
  if (!success) MessageBeep(MB_ICONEXCLAMATION);
  if (gScreenLogWnd) {
    InvalidateRect(gScreenLogWnd, nullptr, TRUE);
    UpdateWindow(gScreenLogWnd);
  }
  RedrawProfileByProduct();
  RefreshDisplayWindows();
  gTrackRecording = 1;
  if (gScreenLogWnd) SetFocus(gScreenLogWnd);
}

void CalibrationSucceeded() {
  // Horizontal in-phase offsets are plain averages. Sums 10 and 8 were already divided in
  // VerticalStep.
  gCalibOffsets[6] = gCalibSums[6] / gCalibSampleCount;
  gCalibOffsets[4] = gCalibSums[4] / gCalibSampleCount;
  gCalibSums[14] /= gCalibSampleCount;
  gCalibSums[12] /= gCalibSampleCount;
  // Conductivity: the vertical average less twice the horizontal one.
  gCalibOffsets[10] = gCalibSums[10] - 2.0 * gCalibSums[14];
  gCalibOffsets[8] = gCalibSums[8] - 2.0 * gCalibSums[12];
  // Each pair copies a saved offset into its previous-value element, e.g. gCalOffsetsSaved[10]
  // into gCalibOffsets[22], before the settings are saved and the O records written.
  for (const auto& pair : kPreviousOf) gCalibOffsets[pair[0]] = gCalOffsetsSaved[pair[1]];
  LoadSaveSettings(SETTINGS_SAVE);
  WriteRI38VI2OffsetRecords();
}

// For 2 s, shows every reading but sums only vertical ones. The first reading after that starts
// step 2 and restarts the clock; the vertical phase fails with fewer than 30 vertical readings.
void VerticalStep(const RI38VI2Decoded& d, DWORD t, DWORD now) {
  if (t <= kPhaseMs) {
    if (d.dipole == 'V') AddToSums(kVerticalSums, d);
    ShowCalibrationText("Vertical Calibration");
    DrawNumbers(d);
    return;
  }
  gCalibStep = 2;
  gCalibTick = now;
  if (gCalibSampleCount < kMinReadings) {
    gRI38VI2CalState = STATE_VERTICAL_FAILED;
    return;
  }
  gCalibOffsets[2] = gCalibSums[2] / gCalibSampleCount;
  gCalibOffsets[0] = gCalibSums[0] / gCalibSampleCount;
  // The conductivity sums become averages in place and are kept for CalibrationSucceeded.
  gCalibSums[10] /= gCalibSampleCount;
  gCalibSums[8] /= gCalibSampleCount;
  gRI38VI2CalState = STATE_WAIT_HORIZONTAL;
  ShowCalibrationText("Rotate to Horizontal Mode within 60 seconds");
  MessageBeep(MB_ICONEXCLAMATION);
}

// A failure notice for 1.5 s, then the offsets as they were.
void FailureNotice(const char* text, DWORD t) {
  if (t < kNoticeMs) {
    ShowCalibrationText(text);
    return;
  }
  // Restores the even elements 0, 2, ..., 10, the six offsets a calibration changes.
  for (int i = 0; i < 12; i += 2) gCalibOffsets[i] = gCalOffsetsSaved[i];
  FinishCalibration(false);
}

void HorizontalStep(const RI38VI2Decoded& d, DWORD t, DWORD now) {
  switch (gRI38VI2CalState) {
    case STATE_WAIT_HORIZONTAL:
      if (d.dipole == 'H') {
        gRI38VI2CalState = STATE_PREPARING;
        gCalibTick = now;
      } else if (t > kRotateMs) {
        gRI38VI2CalState = STATE_NOT_HORIZONTAL;
        gCalibTick = now;
      }
      return;
    case STATE_PREPARING:
      if (t <= kPrepareMs) {
        ShowCalibrationText("Preparing for Horizontal Calibration");
      } else {
        gRI38VI2CalState = STATE_HORIZONTAL_SUMS;
        gCalibTick = now;
        // The count restarts so horizontal averages divide by horizontal readings only.
        gCalibSampleCount = 0;
      }
      return;
    case STATE_HORIZONTAL_SUMS:
      // On success this reading is not summed. On failure it is still summed and shown, and the
      // next reading brings the failure notice.
      if (t > kPhaseMs) {
        gCalibTick = now;
        if (gCalibSampleCount >= kMinReadings) {
          CalibrationSucceeded();
          gRI38VI2CalState = STATE_COMPLETED;
          return;
        }
        gRI38VI2CalState = STATE_HORIZONTAL_FAILED;
      }
      if (d.dipole == 'H') AddToSums(kHorizontalSums, d);
      ShowCalibrationText("Horizontal Calibration");
      DrawNumbers(d);
      return;
    case STATE_COMPLETED:
      if (t < kNoticeMs)
        ShowCalibrationText("Calibration Completed - Wait for Beep");
      else
        FinishCalibration(true);
      return;
    case STATE_VERTICAL_FAILED: FailureNotice("Vertical Mode Failed - Wait for Beep", t); return;
    case STATE_HORIZONTAL_FAILED: FailureNotice("Horizontal Mode Failed - Wait for Beep", t); return;
    case STATE_NOT_HORIZONTAL: FailureNotice("Horizontal Mode Not Detected - Wait for Beep", t); return;
    default: return;
  }
}

void CalibrationStep(const RI38VI2Decoded& d) {
  DWORD now = GetTickCount();
  // The unsigned difference stays correct across the tick counter's wrap.
  DWORD t = now - gCalibTick;
  if (gCalibStep == 1)
    VerticalStep(d, t, now);
  else if (gCalibStep == 2)
    HorizontalStep(d, t, now);
}

int LiveColourEntry(const RI38VI2Decoded& d) {
  // Views 2 and 4 take the in-phase values with the second scale minimum; view 3 and any other
  // view take conductivity with the first.
  switch (gColorMapView) {
    case 2: return ReadingColorIndex(d.i1, gScaleMin2);
    case 3: return ReadingColorIndex(d.c05, gScaleMin1);
    case 4: return ReadingColorIndex(d.i05, gScaleMin2);
    default: return ReadingColorIndex(d.c1, gScaleMin1);
  }
}

// An 'M' reading sets the switch to 1, but in manual mode only for the first 'M' after a non-'M';
// later ones give -1, so one press records one reading. Non-'M' readings give 0 in manual mode and
// 1 otherwise.
void MeasuringStep(const RI38VI2Decoded& d, const unsigned char* bytes, DWORD tick) {
  bool manual = gSurveyMode == SURVEY_MANUAL;
  if (d.marker == 'M')
    gRecordSwitch = !manual ? 1 : gRecordSwitch == 0 ? 1 : -1;
  else
    gRecordSwitch = manual ? 0 : 1;
  int32_t profileRows[8] = {}, firstBarRows[4] = {}, secondBarRows[4] = {};
  MapRA31FamilyValuesToPixels(profileRows, firstBarRows, secondBarRows);
  // Records only while logging, with the switch at 1, and for readings whose tick is not before
  // the logging start.
  if (gLoggingState == LOG_LOGGING && gRecordSwitch == 1 && TickNotBefore(tick, gLoggingStartTick)) {
    unsigned char record[RI38VI2_RECORD_BYTES];
    std::memcpy(record, bytes, sizeof record);
    // At station reading index 1 the record letter is replaced by '2'.
    if (gStationReadingIndex + 1 == 2) record[0] = '2';
    // A reading counts only once it is in the file.
    if (WriteRI38VI2ReadingRecordAt(record, tick)) {
      CollectReadingColour(LiveColourEntry(d));
      CountRecordedReading();
      UpdateElapsedTime();
      DrawRecordedReadingFields();
      ScrollRA31Profile(profileRows);
    }
  }
  DrawNumbers(d);
  DrawRA31Bars(firstBarRows, secondBarRows, true);
  DrawMarkerField(d.marker == 'M');
}

}  // namespace

// Copies the record and its tick before any use. Readings in calibration modes other than
// CALIBRATE or NONE are neither decoded nor shown.
LRESULT OnRI38VI2Reading(HWND, UINT, WPARAM, LPARAM) {
  // The reader waits for this handler: gRecordBuf and its tick are this
  // reading's.
  unsigned char bytes[RI38VI2_RECORD_BYTES];
  std::memcpy(bytes, gRecordBuf, sizeof bytes);
  DWORD tick = gLastRecordTick;
  if (gCalibMode == CALIB_MODE_CALIBRATE || gCalibMode == CALIB_MODE_NONE) {
    RI38VI2Decoded d;
    DecodeRI38VI2Reading(&d);
    if (gCalibMode == CALIB_MODE_CALIBRATE)
      CalibrationStep(d);
    else
      MeasuringStep(d, bytes, tick);
  }
  gRecordBuf[0] = 0;
  return 0;
}
