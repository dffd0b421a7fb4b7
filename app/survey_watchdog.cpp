// Timer 1 of the logging screen: it polls the RI61-DI2, and watches every
// instrument link. A silence longer than the product's time-out is marked in
// the data file while recording, shown over the numbers and rung.
#include <cwchar>

#include "common/helpers.h"
#include "common/reading_hand_over.h"
#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "datafile/datafile.h"
#include "displays/field_shown.h"
#include "io/serial_ports.h"
#include "settings/settings.h"

// The RI38-4 is judged by its accepted records, which come less often than
// its bytes.
int gRI384ConnTimeoutMs = 1000;

namespace {

// A break found is told once per outage on the diagnostic output, with what
// the late-reader check saw: a false break on a loaded machine shows why.
bool sBreakTold = false;

void TellBreak(DWORD now, DWORD silence, DWORD limit, const ReaderLook& look) {
  if (sBreakTold) return;
  sBreakTold = true;
  WCHAR text[240];
  DescribeBreak(silence, limit, look, now, text, 240);
  OutputDebugStringW(text);
}

// The instrument silent for more than the limit. Time its reader spent
// waiting on this thread to hand a reading over is not silence, nor is time
// it was late to take what waits in the port: the instrument went on
// talking meanwhile.
bool TimedOut(DWORD now, DWORD stamp, int limitMs) {
  const DWORD silence = now - InstrumentSilentSince(stamp, now);
  const DWORD limit = static_cast<DWORD>(limitMs);
  ReaderLook look{};
  if (silence <= limit || InstrumentReaderLate(silence - limit, &look)) {
    sBreakTold = false;
    return false;
  }
  TellBreak(now, silence, limit, look);
  return true;
}

void WriteBreakRecord() {
  WCHAR text[16];
  FormatConnectionBreakText(text, 16);
  WriteCommentRecord(text, 'X');
}

void Ring() {
  if (gDisconnectAlarm == 1) PlaySoundW(L"SOUND_RING", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
}

// Record (while Logging), notice and ring.
void ReportBreak(const RECT& noticeArea) {
  if (gLoggingState == LOG_LOGGING) {
    gStripChartStarted = 0;
    WriteBreakRecord();
  }
  DrawLostConnectionNotice(noticeArea);
  Ring();
}

// The notice drawn once per outage; the readers clear the flag when data returns.
void NoticeOnce() {
  if (gRepaintNumbersOnce == 0) {
    DrawLostConnectionNotice(gNumbersPanelRect);
    gRepaintNumbersOnce = 1;
  }
}

// While the RI61 is asked to resynchronise, every tick marks the break in the
// file. The tick that finds the silence marks it at once too: the reader may
// reopen the port and clear the request before the next tick, and a break the
// operator saw and heard must be in the file.
void MarkRI61Break() {
  if (gLoggingState != LOG_LOGGING) return;
  gStripChartStarted = 0;
  WriteBreakRecord();
}

// True when the RI61 has been silent too long; marks and asks for a resync.
bool RI61SilenceFound(DWORD now) {
  const bool resyncing = gRI61ResyncRequest == 1;
  if (resyncing) MarkRI61Break();
  if (!TimedOut(now, gLastDataTick, gConnTimeoutMs)) return false;
  gRI61ResyncRequest = 1;
  if (!resyncing) MarkRI61Break();
  return true;
}

void TickRI61DI2(DWORD now) {
  if (gSurveyModeSelected != SURVEY_AUTO) return;
  if (gRI61Handshake == 1 && gRI61PollReady == 1) {
    HANDLE port = gInstrumentPort;
    if (port != INVALID_HANDLE_VALUE) TransmitCommChar(port, 'A');
    if (gRI61PollEvent) SetEvent(gRI61PollEvent);
    gRI61PollReady = 0;
    gLastDataTick = now;
    return;
  }
  if (RI61SilenceFound(now)) {
    DrawLostConnectionNotice(gNumbersTextRect);
    Ring();
  }
}

void TickRI61RE2(DWORD now) {
  if (gSurveyModeSelected != SURVEY_AUTO || gRE2PromptOpen) return;
  if (RI61SilenceFound(now)) {
    NoticeOnce();
    Ring();
  }
}

void TickMG601(DWORD now) {
  if (!TimedOut(now, gLastDataTick, gConnTimeoutMs)) return;
  // The break is recorded as for every other instrument.
  if (gLoggingState == LOG_LOGGING) {
    gStripChartStarted = 0;
    WriteBreakRecord();
  }
  NoticeOnce();
  Ring();
}

void ReconnectDI34() {
  gGPSRecordAll = 0;
  KillTimer(gScreenLogWnd, SURVEY_TIMER);
  EndInstrumentReaders();
  if (ShowMessageBox(nullptr, L"MESSAGEYESNO", L"DI34-3 Battery Save Mode",
                        L"After the instrument is ON\r\npress YES to connect.\r\npress NO to exit Logging Mode.\r\n") !=
      1) {
    KillTimer(gScreenLogWnd, SURVEY_TIMER);
    if (gLoggingState == LOG_LOGGING) PauseRecording();
    if (gLoggingState != LOG_MONITORING) WriteCommentRecord(L"$CONN END", 'X');
    // Timer 1 stays off until the operator restarts the run.
    KillTimer(gScreenLogWnd, SURVEY_TIMER);
    gLoggingState = gDataFile.load() != INVALID_HANDLE_VALUE ? LOG_STANDBY : LOG_MONITORING;
    return;
  }
  gGPSRecordAll = 1;
  ForgetFieldsShown();
  if (gNumbersWnd) {
    HDC hdc = GetDC(gNumbersWnd);
    if (hdc) {
      FillRect(hdc, &gNumbersPanelRect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      SetBkMode(hdc, TRANSPARENT);
      HGDIOBJ old = SelectObject(hdc, gFontPanelBold);
      const WCHAR text[] = L"Connecting... Please wait";
      TextOutW(hdc, gNumbersPanelRect.left, gNumbersPanelRect.top, text, lstrlenW(text));
      SelectObject(hdc, old);
      ReleaseDC(gNumbersWnd, hdc);
    }
  }
  DelayMs(500);
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (OpenInstrumentPort(attempt == 3 ? 1 : 0)) {
      gInstrumentReaderState = 1;
      break;
    }
    DelayMs(10);
  }
  DelayMs(10);
  gLastRecordTick = GetTickCount();
  gInstrumentThread = CreateThread(nullptr, 0, RA31FamilyReaderThread, nullptr, 0, nullptr);
  StartStripLinesAfresh();
  SetTimer(gScreenLogWnd, SURVEY_TIMER, SURVEY_RUN_TIMER_MS, nullptr);
  gLastDataTick = GetTickCount();
  ReloadRA31FamilyProfile(nullptr);
}

}  // namespace

void FormatConnectionBreakText(WCHAR* text, int chars) {
  swprintf(text, static_cast<size_t>(chars), L"%1dCONN BRK %1d", 1, 1);
  if (chars > 11) text[11] = L'\0';
}

LRESULT ScreenLogOnTimer(HWND, UINT, WPARAM, LPARAM) {
  DWORD now = GetTickCount();
  switch (gProduct) {
    case PRODUCT_RI61DI2:
      TickRI61DI2(now);
      break;
    case PRODUCT_RI61RE2:
      TickRI61RE2(now);
      break;
    case PRODUCT_MG601:
    case PRODUCT_CS21:  // a silent CS-21 is a lost connection as well
      TickMG601(now);
      break;
    case PRODUCT_RA31:
    case PRODUCT_RI38VI2:
      if (TimedOut(now, gLastDataTick, gConnTimeoutMs)) ReportBreak(gNumbersPanelRect);
      break;
    case PRODUCT_DI34:
      if (!TimedOut(now, gLastDataTick, gConnTimeoutMs)) break;
      if (gTriggerMode != SURVEY_MANUAL)
        ReportBreak(gNumbersPanelRect);
      else if (!gDI34StationPending)
        ReconnectDI34();
      break;
    case PRODUCT_RI384:
      if (!TimedOut(now, gLastRecordTick, gRI384ConnTimeoutMs)) break;
      gRunningMeanState = -1;
      if (!gRI384PromptOpen) ReportBreak(gNumbersPanelRect);
      break;
    default:  // the RI38 has no watchdog
      break;
  }
  return 1;
}

namespace {

// The notice covers the numbers panel: its labels, and fields a reading
// draws only when their text changes.
bool sNoticeShown = false;

}  // namespace

void DrawLostConnectionNotice(RECT r) {
  ForgetFieldsShown();
  sNoticeShown = true;
  if (gNumbersWnd) {
    HDC hdc = GetDC(gNumbersWnd);
    if (hdc) {
      SetBkMode(hdc, TRANSPARENT);
      SelectObject(hdc, gFontPanelBold);
      FillRect(hdc, &r, gBrushRed);
      const WCHAR* lines[3] = {L"Lost", L"Connection,", L"trying"};
      for (int i = 0; i < 3; ++i) {
        SIZE size{};
        int length = lstrlenW(lines[i]);
        GetTextExtentPoint32W(hdc, lines[i], length, &size);
        TextOutW(hdc, (r.left + r.right - size.cx) / 2, r.top + i * gTextLinePitch + 5, lines[i], length);
      }
      SelectObject(hdc, gFontPanel);
      SelectObject(hdc, GetStockObject(WHITE_BRUSH));
      SelectObject(hdc, GetStockObject(WHITE_PEN));
      ReleaseDC(gNumbersWnd, hdc);
    }
  }
  if (gDecayWnd) {
    HDC hdc = GetDC(gDecayWnd);
    if (hdc) {
      Rectangle(hdc, 1, 1, gBarPanelWidth - 1, gBarHeight);
      ReleaseDC(gDecayWnd, hdc);
    }
    InvalidateRect(gDecayWnd, nullptr, TRUE);
  }
  if (gScreenLogWnd) SetFocus(gScreenLogWnd);
}

void TakeDownLostConnectionNotice() {
  if (!sNoticeShown) return;
  sNoticeShown = false;
  RedrawNumbersPanel();
}
