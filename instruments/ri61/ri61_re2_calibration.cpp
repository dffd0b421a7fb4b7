// The RI61-RE2 filter calibration after the operator's first prompt: the
// offset step (coils in the air) and the filter-factor calculation (coils on
// the ground), with their prompts. The reader waits in its hand-over while a
// prompt is shown and is held from the first prompt of a calibration to its
// end; the port is purged before it reads on, so nothing received meanwhile
// is taken as a reading.
#include <cmath>
#include <cwchar>

#include "displays/field_shown.h"
#include "ri61.h"
#include "ri61_di2_panel.h"
#include "ri61_externals.h"
#include "ri61_re2.h"
#include "ri61_re2_panel.h"
#include "ri61_re2_reading.h"

namespace {

bool gReaderHeld = false;

// The simple beep of MessageBeep.
const UINT kSimpleBeep = 0xFFFFFFFF;

// Shows one calibration prompt; 1 for OK.
int Prompt(const WCHAR* templateName, const WCHAR* caption, const WCHAR* text) {
  HDC hdc = RI61WindowDC(gNumbersWnd);
  if (hdc) {
    ForgetFieldsShown();
    FillRect(hdc, &gNumbersPanelRect, SharedWhiteBrush());
    ReleaseDC(gNumbersWnd, hdc);
  }
  if (!gReaderHeld && gInstrumentThread) {
    SuspendThread(gInstrumentThread);
    gReaderHeld = true;
  }
  gRE2PromptOpen = 1;
  MessageBeep(kSimpleBeep);
  int answer = ShowMessageBox(gScreenLogWnd, templateName, caption, text);
  gRE2PromptOpen = 0;
  return answer;
}

void PurgeInstrumentPort() {
  if (gInstrumentPort == INVALID_HANDLE_VALUE) return;
  PurgeComm(gInstrumentPort, PURGE_TXCLEAR);
  PurgeComm(gInstrumentPort, PURGE_RXCLEAR);
}

// Purges the port and lets the reader read on in the given phase.
void ReadOn(int phase) {
  PurgeInstrumentPort();
  gRI61Phase = phase;
  if (gReaderHeld && gInstrumentThread) ResumeThread(gInstrumentThread);
  gReaderHeld = false;
}

void RestoreNulls(int first, int count) {
  for (int i = first; i < first + count; ++i) gNullValues[i] = gFilterCalSavedNull[i];
}

// The calibration ends without a new factor: nulls and coefficients as before.
void Abandon(int dual) {
  RestoreNulls(0, dual ? 4 : 2);
  gFilterCoefLeft = gFilterTermLeft;
  if (dual) gFilterCoefRight = gFilterTermRight;
  DrawRI61NumbersLabels();
  ReadOn(RI61_PHASE_MEASURING);
  EnableRE2ControlsAfterProcedure();
}

// A factor that cannot be computed (a late channel averaging zero) is as
// out of range as one computed too small or too large.
double FactorOfMeans(double early, double late, double* coefficient) {
  *coefficient = late != 0.0 ? early / late : 0.0;
  if (!std::isfinite(*coefficient)) *coefficient = 0.0;
  return late != 0.0 ? ConvertFilterFactor(*coefficient, 0) : 0.0;
}

void ReportRefusedFactor(const WCHAR* coil, double factor, double previous) {
  WCHAR caption[64], text[MESSAGE_TEXT_CHARS];
  std::swprintf(caption, 64, L"Filter Factor %ls Coil", coil);
  std::swprintf(text, MESSAGE_TEXT_CHARS,
                L"Calibration Failed.\r\nCalculated Filter Factor for %ls Coil ( %.1f )\r\n"
                L" is out of valid range ( 125 to 1000 ).\r\nProgram restores previous value ( %.1f )\r\n",
                coil, factor, previous);
  Prompt(L"MESSAGEOK", caption, text);
}

void WriteCalibrationRecords() {
  WriteRI61RE2OffsetRecords(0, 1, gNullValues[0], gNullValues[1], gNullValues[2], gNullValues[3],
                            gPrevNullValues[0], gPrevNullValues[1], gPrevNullValues[2], gPrevNullValues[3]);
  WriteRI61RE2OffsetRecords(1, 1, gFilterFactorLeft, gFilterFactorRight, 0.0, 0.0, gFilterFactorLeftPrev,
                            gFilterFactorRightPrev, 0.0, 0.0);
}

void FinishSingle() {
  double coefficient;
  double factor = FactorOfMeans(gFilterCalSums[0] / gFilterCalSamples, gFilterCalSums[1] / gFilterCalSamples,
                                &coefficient);
  if (!IsFilterFactorInRange(factor)) {
    ReportRefusedFactor(L"Left", factor, gFilterFactorLeft);
    RestoreNulls(0, 2);
    StartStripLinesAfresh();
    DrawRI61NumbersLabels();
    ReadOn(RI61_PHASE_MEASURING);
    EnableRE2ControlsAfterProcedure();
    return;
  }
  gFilterCoefLeft = coefficient;
  gFilterFactorLeftPrev = gFilterFactorLeft;
  gFilterFactorLeft = factor;
  WCHAR text[MESSAGE_TEXT_CHARS];
  std::swprintf(text, MESSAGE_TEXT_CHARS,
                L"Filter Factor = %.1f\r\nPress OK to accept the calibration\r\nor CANCEL to restore previous values\r\n",
                factor);
  int accepted = Prompt(L"MESSAGEOKCANCEL", L"Filter Calibration Complete", text);
  DrawRI61NumbersLabels();
  if (accepted == 1) {
    WriteRI61RE2OffsetRecords(0, 1, gNullValues[0], gNullValues[1], gNullValues[2], gNullValues[3],
                              gPrevNullValues[0], gPrevNullValues[1], gPrevNullValues[2], gPrevNullValues[3]);
    WriteRI61RE2OffsetRecords(1, 1, gFilterFactorLeft, 0.0, 0.0, 0.0, gFilterFactorLeftPrev, 0.0, 0.0, 0.0);
    StartStripLinesAfresh();
  } else {
    RestoreNulls(0, 2);
    gFilterCoefLeft = gFilterTermLeft;
    gFilterFactorLeft = gFilterFactorLeftPrev;
  }
  ReadOn(RI61_PHASE_MEASURING);
  EnableRE2ControlsAfterProcedure();
}

void FinishDual() {
  const double n = gFilterCalSamples;
  double coefLeft, coefRight;
  double left = FactorOfMeans(gFilterCalSums[0] / n, gFilterCalSums[1] / n, &coefLeft);
  double right = FactorOfMeans(gFilterCalSums[2] / n, gFilterCalSums[3] / n, &coefRight);
  if (!IsFilterFactorInRange(left)) {
    gFilterCalLeftOk = 0;
    ReportRefusedFactor(L"Left", left, gFilterFactorLeft);
    RestoreNulls(0, 2);
    StartStripLinesAfresh();
  }
  if (!IsFilterFactorInRange(right)) {
    gFilterCalRightOk = 0;
    ReportRefusedFactor(L"Right", right, gFilterFactorRight);
    RestoreNulls(2, 2);
    StartStripLinesAfresh();
  }
  if (!gFilterCalLeftOk && !gFilterCalRightOk) {
    DrawRI61NumbersLabels();
    ReadOn(RI61_PHASE_MEASURING);
    EnableRE2ControlsAfterProcedure();
    return;
  }
  if (gFilterCalLeftOk) {
    gFilterFactorLeftPrev = gFilterFactorLeft;
    gFilterFactorLeft = left;
    gFilterCoefLeft = coefLeft;
  }
  if (gFilterCalRightOk) {
    gFilterFactorRightPrev = gFilterFactorRight;
    gFilterFactorRight = right;
    gFilterCoefRight = coefRight;
  }
  WCHAR text[MESSAGE_TEXT_CHARS];
  std::swprintf(text, MESSAGE_TEXT_CHARS,
                L"Filter Factor for Left  Sensor = %.1f%ls\r\n Filter Factor for Right Sensor = %.1f%ls\r\n"
                L"Press OK to accept the calibration\r\nor CANCEL to restore previous values\r\n",
                gFilterFactorLeft, gFilterCalLeftOk ? L"" : L" (restored)", gFilterFactorRight,
                gFilterCalRightOk ? L"" : L" (restored)");
  int accepted = Prompt(L"MESSAGEOKCANCEL", L"Filter Calibration Complete", text);
  PurgeInstrumentPort();
  DrawRI61NumbersLabels();
  if (accepted == 1) {
    WriteCalibrationRecords();
  } else {
    RestoreNulls(0, 4);
    gFilterCoefLeft = gFilterTermLeft;
    gFilterCoefRight = gFilterTermRight;
    // A coil whose factor was refused kept the one in force; only a new
    // factor goes back to the one it replaced.
    if (gFilterCalLeftOk) gFilterFactorLeft = gFilterFactorLeftPrev;
    if (gFilterCalRightOk) gFilterFactorRight = gFilterFactorRightPrev;
  }
  ReadOn(RI61_PHASE_MEASURING);
  EnableRE2ControlsAfterProcedure();
}

}  // namespace

void HandleRE2OffsetStep(RE2Reading* reading, int dual) {
  DecodeRE2Frame(reading, dual);
  const double* c = reading->channels;
  AccumulateRI61RE2Nulling(c[0], c[1], c[2], c[3]);
  DrawRE2PhaseProgress(RI61_PHASE_OFFSET, gNullCount);
  if (gNullCount <= gNullSamplesRE2) return;
  int ready = dual ? Prompt(L"MESSAGEOKCANCEL", L"Filter Calibration Part 2",
                            L"Ready to calculate Filter Factors\r\nPlace coil(s) on the ground.\r\n"
                            L"Press OK when you are ready to start\r\n")
                   : Prompt(L"MESSAGEOKCANCEL", L"Calibration Part 2",
                            L"Ready to calculate Filter Factor\r\nPlace coil(s) on the ground.\r\n"
                            L"Press  OK  when  you are ready to start\r\n");
  if (ready != 1) {
    Abandon(dual);
    return;
  }
  for (int i = 0; i < (dual ? 4 : 2); ++i) gFilterCalSums[i] = 0.0;
  gNullCount = 0;
  ReadOn(RI61_PHASE_FILTER_FACTOR);
}

void HandleRE2FilterFactorStep(RE2Reading* reading, int dual) {
  gFilterCalLeftOk = 1;
  gFilterCalRightOk = 1;
  DecodeRE2Frame(reading, dual);
  for (int i = 0; i < (dual ? 4 : 2); ++i) gFilterCalSums[i] += reading->channels[i];
  ++gNullCount;
  DrawRE2PhaseProgress(RI61_PHASE_FILTER_FACTOR, gNullCount);
  if (gNullCount < gFilterCalSamples) return;
  if (dual)
    FinishDual();
  else
    FinishSingle();
}
