// Weak stand-ins for survey_pending.h: each does the least the survey run
// relies on until its owner's own definition is linked.
#include "app/survey_pending.h"

#include "io/serial_ports.h"

#define PENDING __attribute__((weak))

PENDING int gScreenMode = SCREEN_MENU;
PENDING int gRI61Phase = 0;
PENDING std::atomic<DWORD> gLastDataTick{0};
PENDING std::atomic<DWORD> gLastRecordTick{0};
PENDING HINSTANCE gInstance = nullptr;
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
PENDING void DrawLoggingStatus(int) {}
PENDING void ShowChannelCheckBoxes(int) {}
PENDING void LayOutLoggingScreenForRun() {}

namespace {

// A reader that holds its port until the port is closed, as the real ones do.
DWORD IdleReader() {
  while (gInstrumentPort != INVALID_HANDLE_VALUE) Sleep(5);
  return 0;
}

}  // namespace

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
PENDING void ReloadRA31FamilyProfile(HWND) {}

PENDING double gColorStep = 1.0;
PENDING int gLastColorIndex = 15;
PENDING int gStationReadingIndex = 0;
PENDING int gSamplesPerStation = 1;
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
PENDING HFONT gFont20Light = nullptr;
PENDING HBRUSH gBrushButtonFace = nullptr;
PENDING int gScreenWidth = 800;
PENDING HWND gMapButtons[9] = {};
PENDING int gStripFirstPoint[16] = {};
PENDING void RunNullOrMapSizeCommand() {}
PENDING void ShowScreenLogPopupMenu() {}
PENDING void EndMapReviewAfterStop() {}
