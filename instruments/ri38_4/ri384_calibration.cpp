// The RI38-4's operator procedures, run one frame at a time by its reading
// handler: the instrument calibration (vertical then horizontal dipole on
// the monopod), the optional carrier-effect calibration that follows it, and
// the drift control. Each phase sums frames for a fixed time; its first
// later frame closes it. Prompts stop the reader while they are open and the
// bytes that came meanwhile are thrown away.
#include <cstdio>
#include <cstring>

#include "common/app_globals.h"
#include "common/helpers.h"
#include "common/message_box.h"
#include "datafile/datafile.h"
#include "datafile/record_format.h"
#include "displays/displays.h"
#include "instruments/shared/calibration_block.h"
#include "io/gps_reader.h"
#include "io/gps_sentence_routing.h"
#include "io/serial_ports.h"
#include "map/map_services.h"
#include "ri384.h"
#include "settings/settings.h"

int gRI384CalibPhase = 0;
int gDriftFrames = 100;
double gRI384DriftMeans[8];
int gRI384DriftAccepted = 0;

namespace {

const DWORD kSettleMs = 1000;
const DWORD kSumMs = 5000;

enum {
  PHASE_NONE = 0,
  PHASE_HORIZONTAL_SETTLE = 1,
  PHASE_HORIZONTAL_SUM = 2,
  PHASE_ACCEPT = 3,
  PHASE_HEIGHT_SETTLE = 7,
  PHASE_HEIGHT_SUM = 8,
  PHASE_CARRIER_SETTLE = 9,
  PHASE_CARRIER_SUM = 10,
};

// Sum elements of the first position (0-3 in-phase, 8-11 conductivity) and
// of the horizontal one (4 more); channels in the block's order: 1, 2, 4, 3.
const int kBlockChannel[4] = {0, 1, 3, 2};

void AddFrame(const RI384Values& v, int base) {
  for (int k = 0; k < 4; ++k) {
    gCalibSums[base + k] += v.i[kBlockChannel[k]];
    gCalibSums[base + 8 + k] += v.c[kBlockChannel[k]];
  }
  ++gCalibSampleCount;
}

void ClearSums(int base) {
  for (int k = 0; k < 4; ++k) gCalibSums[base + k] = gCalibSums[base + 8 + k] = 0.0;
}

// An "O<tag>" line with two values. Each value keeps its ten columns: one
// too wide for them is clamped, so it never pushes the second value out of
// its place.
void FillOffsetLine(char* line, char kind, char tag, double first, double second) {
  StartRecord(line, kind);
  line[1] = tag;
  PutReal(line, 2, 10, 3, first);
  PutReal(line, 13, 10, 3, second);
}

bool Within(DWORD ms) { return GetTickCount() - gCalibTick <= ms; }

// A summing phase closed with no frame in it (the instrument fell silent)
// starts again from this frame: no average is made of nothing.
bool RestartedEmptyPhase(const RI384Values& v, int base) {
  if (gCalibSampleCount > 0) return false;
  ClearSums(base);
  gCalibTick = GetTickCount();
  AddFrame(v, base);
  return true;
}

void PurgeInstrumentInput() {
  if (gInstrumentPort != INVALID_HANDLE_VALUE) PurgeComm(gInstrumentPort, PURGE_RXCLEAR);
}

int Prompt(const WCHAR* templateName, const WCHAR* caption, const WCHAR* text) {
  if (gInstrumentThread) SuspendThread(gInstrumentThread);
  gRI384PromptOpen = 1;
  int answer = ShowMessageBox(gScreenLogWnd, templateName, caption, text);
  PurgeInstrumentInput();
  if (gInstrumentThread) ResumeThread(gInstrumentThread);
  gLastRecordTick = GetTickCount();
  gRI384PromptOpen = 0;
  return answer;
}

void Finish() {
  PurgeInstrumentInput();
  if (gGPSEnabled == 1) {
    if (gSpeedWnd) ShowWindow(gSpeedWnd, SW_SHOW);
    gLastSentenceTick = GetTickCount();
    // The calibration command held the GPS reader while the instrument stood
    // on its monopod.
    if (gGPSPort != INVALID_HANDLE_VALUE && gGPSThread) {
      ResumeThread(gGPSThread);
      PurgeComm(gGPSPort, PURGE_TXCLEAR | PURGE_RXCLEAR);
    }
    DelayMs(5);
  }
  gLastRecordTick = GetTickCount();
  gRI384PromptOpen = 0;
  gCalibStep = 0;
  gCalibMode = CALIB_MODE_NONE;
  gRI384CalibPhase = PHASE_NONE;
  if (gScreenLogWnd) {
    InvalidateRect(gScreenLogWnd, nullptr, TRUE);
    UpdateWindow(gScreenLogWnd);
  }
  gTrackRecording = 1;
  RedrawProfileByProduct();
  ReplayDataFileByProduct();
  if (gScreenLogWnd) SetFocus(gScreenLogWnd);
}

void SaveAndWriteLines() {
  LoadSaveSettings(SETTINGS_SAVE);
  if (gDataFile.load() != INVALID_HANDLE_VALUE) {
    WriteRI384CalibrationLines();
    DataFileSync();
  }
}

void EndFirstPosition(const RI384Values& v) {
  if (RestartedEmptyPhase(v, 0)) return;
  for (int k = 0; k < 4; ++k) {
    gCalibOffsets[k] = gCalibSums[k] / gCalibSampleCount;
    gCalibSums[8 + k] /= gCalibSampleCount;
  }
  gRI384CalibPhase = PHASE_NONE;
  Prompt(L"MESSAGEOK", L"Horizontal Calibration",
         L"Rotate the unit to Horizontal Dipole Mode.\r\nWhen ready then press OK\r\n");
  gCalibTick = GetTickCount();
  gCalibStep = 2;
  gRI384CalibPhase = PHASE_HORIZONTAL_SETTLE;
}

void EndHorizontalPosition(const RI384Values& v) {
  if (RestartedEmptyPhase(v, 4)) return;
  for (int k = 0; k < 4; ++k) {
    gCalibOffsets[4 + k] = gCalibSums[4 + k] / gCalibSampleCount;
    gCalibSums[12 + k] /= gCalibSampleCount;
    gCalibOffsets[8 + k] = gCalibSums[8 + k] - 2.0 * gCalibSums[12 + k];
  }
  gRI384CalibPhase = PHASE_ACCEPT;
  gCalibTick = GetTickCount();
}

void Settle(int nextPhase) {
  if (Within(kSettleMs)) return;
  ClearSums(0);
  gRI384CalibPhase = nextPhase;
  gCalibTick = GetTickCount();
  gCalibSampleCount = 0;
}

// The averages of a carrier-effect phase, in the carrier table's order.
void CarrierAverages(double out[8]) {
  const int fromSum[8] = {8, 10, 9, 11, 0, 2, 1, 3};
  for (int k = 0; k < 8; ++k) out[k] = gCalibSums[fromSum[k]] / gCalibSampleCount;
}

void Accept() {
  // The values replaced are kept beside the new ones (a refusal keeps both
  // as they were).
  for (int k = 0; k < 8; ++k) gCalibOffsets[12 + k] = gCalOffsetsSaved[k];
  for (int k = 0; k < 4; ++k) gCalibOffsets[20 + k] = gCalOffsetsSaved[8 + k];
  if (Prompt(L"MESSAGEYESNO", L"Removing Carrier Effect Calibration",
             L"Do you want to proceed with Carrier Effect Calibration?\r\n"
             L"press YES to CONTINUE or NO to SKIP this option.\r\n") != 1) {
    // The offsets in force until now stay on record as the previous ones.
    for (int k = 0; k < 8; ++k) {
      gRI384CarrierOffsetsSaved[k] = gRI384CarrierOffsets[k];
      gRI384CarrierOffsets[k] = 0.0;
    }
    SaveAndWriteLines();
    Prompt(L"MESSAGEOK", L"Instrument Calibration Completed",
           L"Instrument Calibration Completed.\r\nPress OK to continue\r\n");
    gRI384CalibLevel = 1;
    Finish();
    return;
  }
  Prompt(L"MESSAGEOK", L"Removing Carrier Effect Calibration",
         L"Rotate the instrument to Standard Vertical Dipole Mode and\r\n"
         L"place at the height equivalent to height from ground that instrument will operate.\r\n"
         L"Press OK to continue\r\n");
  gCalibTick = GetTickCount();
  gCalibStep = 2;
  gRI384CalibPhase = PHASE_HEIGHT_SETTLE;
}

void AskAcceptance() {
  if (Prompt(L"MESSAGEOKCANCEL", L"Instrument Calibration",
             L"Instrument Calibration is Completed.\r\nPress OK to accept or CANCEL this Calibration\r\n") != 1) {
    std::memcpy(gCalibOffsets, gCalOffsetsSaved, sizeof gCalOffsetsSaved);
    Finish();
    return;
  }
  Accept();
}

void StartHeightSum() {
  if (Within(kSettleMs)) return;
  // Both carrier phases are measured without the old carrier offsets, so a
  // repeated calibration measures the carrier afresh instead of adding the
  // old offsets to the new ones.
  for (int k = 0; k < 8; ++k) {
    gRI384CarrierOffsetsSaved[k] = gRI384CarrierOffsets[k];
    gRI384CarrierOffsets[k] = 0.0;
  }
  Settle(PHASE_HEIGHT_SUM);
}

void EndHeightSum(const RI384Values& v) {
  if (RestartedEmptyPhase(v, 0)) return;
  CarrierAverages(gRI384CalExtraA);
  Prompt(L"MESSAGEOK", L"Removing Carrier Effect Calibration", L"Mount RI38-4 on the carrier.\r\nPress OK to continue\r\n");
  gCalibTick = GetTickCount();
  gRI384CalibPhase = PHASE_CARRIER_SETTLE;
}

void EndCarrierSum(const RI384Values& v) {
  if (RestartedEmptyPhase(v, 0)) return;
  CarrierAverages(gRI384CalExtraB);
  for (int k = 0; k < 8; ++k) gRI384CarrierOffsets[k] = gRI384CalExtraB[k] - gRI384CalExtraA[k];
  if (gInstrumentThread) SuspendThread(gInstrumentThread);
  gRI384PromptOpen = 1;
  SaveAndWriteLines();
  if (gInstrumentThread) ResumeThread(gInstrumentThread);
  Prompt(L"MESSAGEOK", L"Calibration Completed", L"Calibration Completed.\r\nPress OK to continue\r\n");
  gRI384CalibLevel = 2;
  Finish();
}

void StepTwo(const RI384Values& v) {
  switch (gRI384CalibPhase) {
    case PHASE_HORIZONTAL_SETTLE:
      if (Within(kSettleMs)) return;
      gRI384CalibPhase = PHASE_HORIZONTAL_SUM;
      gCalibTick = GetTickCount();
      gCalibSampleCount = 0;
      return;
    case PHASE_HORIZONTAL_SUM:
      if (Within(kSumMs))
        AddFrame(v, 4);
      else
        EndHorizontalPosition(v);
      return;
    case PHASE_ACCEPT: AskAcceptance(); return;
    case PHASE_HEIGHT_SETTLE: StartHeightSum(); return;
    case PHASE_HEIGHT_SUM:
      if (Within(kSumMs))
        AddFrame(v, 0);
      else
        EndHeightSum(v);
      return;
    case PHASE_CARRIER_SETTLE: Settle(PHASE_CARRIER_SUM); return;
    case PHASE_CARRIER_SUM:
      if (Within(kSumMs))
        AddFrame(v, 0);
      else
        EndCarrierSum(v);
      return;
    default: return;
  }
}

// "O<tag>" lines of the drift result: C1 C2, C3 C4, I1 I2, I3 I4.
void WriteDriftLines() {
  if (gDataFile.load() == INVALID_HANDLE_VALUE) return;
  const int length = RecordLength();
  char block[4 * DATAFILE_MAX_RECORD];
  const char tags[4] = {'T', 'U', 'V', 'W'};
  for (int i = 0; i < 4; ++i) {
    FillOffsetLine(block + i * length, 'O', tags[i], gRI384DriftMeans[2 * i], gRI384DriftMeans[2 * i + 1]);
  }
  DataFileWrite(block, static_cast<DWORD>(4 * length));
  DataFileSync();
}

void EndDriftControl() {
  if (Prompt(L"MESSAGEOKCANCEL", L"Drift Procedure - DONE",
             L"Drift Collection Completed.\r\nTap OK to Accept or Cancel to Discard\r\n") == 1) {
    const int fromSum[8] = {8, 9, 11, 10, 0, 1, 3, 2};  // C1 C2 C3 C4 I1 I2 I3 I4
    for (int k = 0; k < 8; ++k) gRI384DriftMeans[k] = gCalibSums[fromSum[k]] / gDriftCount;
    gRI384DriftAccepted = 1;
    WriteDriftLines();
  }
  gCalibMode = CALIB_MODE_NONE;
  if (gScreenLogWnd) InvalidateRect(gScreenLogWnd, nullptr, TRUE);
  RedrawProfileByProduct();
  if (gScreenLogWnd) SetFocus(gScreenLogWnd);
}

}  // namespace

void RunRI384Calibration(const RI384Values& v) {
  if (gCalibStep == 1) {
    if (Within(kSumMs))
      AddFrame(v, 0);
    else
      EndFirstPosition(v);
    return;
  }
  if (gCalibStep == 2) StepTwo(v);
}

void RunRI384DriftControl(const RI384Values& v) {
  ++gDriftCount;
  for (int k = 0; k < 4; ++k) {
    gCalibSums[k] += v.i[kBlockChannel[k]];
    gCalibSums[8 + k] += v.c[kBlockChannel[k]];
  }
  if (HDC hdc = gNumbersWnd ? GetDC(gNumbersWnd) : nullptr) {
    FillRect(hdc, &gNumbersPanelRect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawRI384DriftPanel(hdc, v.c[0], v.c[1], v.c[2], v.c[3], 1);
    ReleaseDC(gNumbersWnd, hdc);
  }
  if (gDriftCount >= gDriftFrames) EndDriftControl();
}

// ---- Calibration lines ----

BOOL WriteRI384CalibrationLine(char kind, char tag, char* line, double first, double second) {
  FillOffsetLine(line, kind, tag, first, second);
  return DataFileWrite(line, static_cast<DWORD>(RecordLength()));
}

void BuildRI384CalibrationLines(char* block) {
  const int length = RecordLength();
  const char tags[] = "123456789ABCDEFGHIJKLMNOPQRS";
  const int carrierOrder[8] = {0, 2, 1, 3, 4, 6, 5, 7};
  for (int n = 0; n < 28; ++n) {
    double first, second;
    if (n < 4) {
      first = gCalibOffsets[8 + n];
      second = gCalibOffsets[20 + n];
    } else if (n < 12) {
      first = gCalibOffsets[n - 4];
      second = gCalibOffsets[n - 4 + 12];
    } else if (n < 20) {
      first = gRI384CarrierOffsets[carrierOrder[n - 12]];
      second = gRI384CarrierOffsetsSaved[carrierOrder[n - 12]];
    } else {
      first = gRI384CalExtraA[carrierOrder[n - 20]];
      second = gRI384CalExtraB[carrierOrder[n - 20]];
    }
    FillOffsetLine(block + n * length, 'O', tags[n], first, second);
  }
}

void WriteRI384CalibrationLines() {
  char block[28 * DATAFILE_MAX_RECORD];
  BuildRI384CalibrationLines(block);
  DataFileWrite(block, static_cast<DWORD>(28 * RecordLength()));
}
