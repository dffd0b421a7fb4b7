// Weak stand-ins for survey_pending.h: each does the least the survey run
// relies on until its owner's own definition is linked.
#include "app/survey_pending.h"

#include "io/serial_ports.h"

#define PENDING __attribute__((weak))

PENDING int gScreenMode = SCREEN_MENU;
PENDING int gTriggerMode = 0;
PENDING int gRI61Phase = 0;
PENDING std::atomic<DWORD> gLastDataTick{0};
PENDING std::atomic<DWORD> gLastRecordTick{0};
PENDING HANDLE gInstrumentThread = INVALID_HANDLE_VALUE;
PENDING HANDLE gGPSThread = INVALID_HANDLE_VALUE;
PENDING HINSTANCE gInstance = nullptr;
PENDING HWND gSoftButtons[4] = {};
PENDING HWND gStandByButtons[4] = {};
PENDING HWND gPauseButton = nullptr;
PENDING HWND gMenuButtons[10] = {};
PENDING HWND gNumbersWnd = nullptr;
PENDING HWND gDecayWnd = nullptr;
PENDING RECT gNumbersPanelRect = {0, 0, 200, 80};
PENDING RECT gNumbersTextRect = {0, 0, 200, 80};
PENDING int gTextLinePitch = 20;
PENDING int gBarPanelWidth = 40;
PENDING int gBarHeight = 100;
PENDING HFONT gFontPanelBold = nullptr;
PENDING HBRUSH gBrushRed = nullptr;
PENDING int gMapVisible = 0;
PENDING char gSessionDipoleLetter = 'V';
PENDING int gRepaintNumbersOnce = 0;
PENDING int gKeyHeld = 0;
PENDING int gRI61SimulatorOn = 0;
PENDING std::atomic<int> gRI61SimulatorRun{0};
PENDING int gSimulatedInputMode = 0;
PENDING int gGPSSimulatorOn = 0;
PENDING int gConnTimeoutMs = 200;
PENDING DWORD gResumeTick = 0;
PENDING DWORD gElapsedMs = 0;
PENDING DWORD gElapsedBaseMs = 0;
PENDING DWORD gRI384ElapsedBaseMs = 0;
PENDING DWORD gLogElapsedMs = 0;
PENDING int gLineReadingCount = 0;
PENDING int gTotalReadingCount = 0;
PENDING WCHAR gMessageTitle[MESSAGE_TITLE_CHARS] = {};
PENDING WCHAR gMessageText[MESSAGE_TEXT_CHARS] = {};
PENDING INT_PTR CALLBACK MessageDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
PENDING INT_PTR WINAPI DialogBoxParamW(HINSTANCE, LPCWSTR, HWND, DLGPROC, LPARAM) { return 1; }
PENDING void DrawLoggingStatus(int) {}
PENDING void ShowChannelCheckBoxes(int) {}
PENDING void LayOutLoggingScreenForRun() {}

PENDING HANDLE gRI61PollEvent = nullptr;
PENDING std::atomic<int> gRI61PollReady{0};
PENDING std::atomic<int> gRI61ResyncRequest{0};
PENDING int gRI61PollIntervalMs = 100;
PENDING std::atomic<int> gRI61ReplyTimeoutMs{111};
PENDING std::atomic<int> gInstrumentReaderState{0};
PENDING std::atomic<int> gSoundEveryN{1};
PENDING std::atomic<int> gReadingCounter{0};
PENDING std::atomic<int> gRecordsPerMessage{1};
PENDING int gReadingsPerRecord = 1;
PENDING HANDLE gRI61WheelThread = INVALID_HANDLE_VALUE;
PENDING int gNormRingFull = 0;
PENDING int gNormRingIndex = 0;

namespace {

// A reader that holds its port until the port is closed, as the real ones do.
DWORD IdleReader() {
  while (gInstrumentPort != INVALID_HANDLE_VALUE) Sleep(5);
  gInstrumentReaderState = 1;
  return 0;
}

}  // namespace

PENDING DWORD WINAPI RI61PolledReaderThread(LPVOID) {
  gInstrumentReaderState = 2;
  return IdleReader();
}
PENDING DWORD WINAPI RI61StreamReaderThread(LPVOID) {
  gInstrumentReaderState = 2;
  return IdleReader();
}
PENDING DWORD WINAPI RI61WheelReaderThread(LPVOID) { return IdleReader(); }
PENDING DWORD WINAPI RI61ASCIIReaderThread(LPVOID) { return IdleReader(); }
PENDING DWORD WINAPI RI61SimulatorThread(LPVOID) {
  while (gRI61SimulatorRun) Sleep(5);
  return 0;
}
PENDING int HandshakeRI61(char, char) { return 0; }

PENDING DWORD WINAPI RA31FamilyReaderThread(LPVOID) { return IdleReader(); }
PENDING DWORD WINAPI RI38VI2ReaderThread(LPVOID) { return IdleReader(); }
PENDING DWORD WINAPI MG601ReaderThread(LPVOID) { return IdleReader(); }
PENDING DWORD WINAPI RI384ReaderThread(LPVOID) { return IdleReader(); }
PENDING DWORD WINAPI CS21ReaderThread(LPVOID) { return IdleReader(); }
PENDING int DetectRI38RecordLength() { return 0; }
PENDING int gRunningMeanState = 0;
PENDING int gRI384ConnTimeoutMs = 1000;
PENDING int gRE2PromptOpen = 0;
PENDING int gRI384PromptOpen = 0;
PENDING int gDI34StationPending = 0;
PENDING int gGPSRecordAll = 1;
PENDING void ReloadRA31FamilyProfile(HWND) {}

PENDING std::atomic<int> gGPSReaderRun{0};
PENDING int gGPSLinkLost = 0;
PENDING int gGPSReaderState = 0;
PENDING int gTiltReaderState = 0;
PENDING DWORD WINAPI GPSReaderThread(LPVOID) {
  // Drains the port until the run ends.
  char buffer[64];
  while (gGPSReaderRun && gGPSPort != INVALID_HANDLE_VALUE) {
    DWORD got = 0;
    HANDLE port = gGPSPort;
    if (port == INVALID_HANDLE_VALUE || !ReadFile(port, buffer, sizeof buffer, &got, nullptr)) Sleep(10);
  }
  return 0;
}
PENDING HANDLE gTiltPort = INVALID_HANDLE_VALUE;
PENDING HANDLE gTiltThread = INVALID_HANDLE_VALUE;
PENDING int OpenTiltPort() { return 0; }
PENDING int SetTiltOutputRate(int) { return 0; }
PENDING DWORD WINAPI TiltReaderThread(LPVOID) { return 0; }

PENDING int gStripChartStarted = 0;
PENDING int gBars1Drawn = 0;
PENDING int gBars2Drawn = 0;
PENDING int gMapTrackState = 0;
PENDING int gPainterReady = 0;
PENDING void RefreshDisplayWindows() {}
PENDING void RedrawProfileByProduct() {}
PENDING void DrawNumbersLabels(HDC) {}
PENDING void ResetMapView() {}
PENDING void DeleteMapTiles() {}
PENDING void ShowWaitingForGPS() {}
PENDING void ShowPleaseWait() {}
PENDING void ReplayDataFileByProduct() {}
PENDING int CheckAppendFileForProduct() { return 0; }
PENDING int CheckAppendFilePositions(HWND) { return 1; }

PENDING RECT gPauseHintArea = {0, 0, 200, 60};
PENDING RECT gPauseHintRect = {0, 0, 200, 30};
PENDING int gTextHeight = 16;
PENDING HFONT gFontPanel = nullptr;
PENDING HFONT gFont20Light = nullptr;
PENDING HBRUSH gBrushButtonFace = nullptr;
PENDING int gScreenWidth = 800;
PENDING HWND gMapButtons[9] = {};
PENDING int gStripFirstPoint[16] = {};
PENDING void RunNullOrMapSizeCommand() {}
PENDING void ShowScreenLogPopupMenu() {}
PENDING void EndMapReviewAfterStop() {}
