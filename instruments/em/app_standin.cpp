// Stand-in definitions of the application frame's shared globals, until the
// frame (app/) defines them.
#include <cstring>

#include "app_globals_standin.h"

char gRecordBuf[128];
int gRecordBufLen = 0;
std::atomic<DWORD> gLastDataTick{0};
std::atomic<DWORD> gLastRecordTick{0};
std::atomic<int> gLoggingState{LOG_STOPPED};
std::atomic<int> gTriggerMode{TRIGGER_AUTO};
int gRI61Phase = 0;
HWND gScreenLogWnd = nullptr;
std::atomic<HANDLE> gInstrumentPort{INVALID_HANDLE_VALUE};
HANDLE gInstrumentThread = INVALID_HANDLE_VALUE;
HINSTANCE gInstance = nullptr;

int gRI61SimulatorOn = 0;
int gSimulatedInputMode = 0;
std::atomic<int> gRI61SimulatorRun{0};
int gRepaintNumbersOnce = 0;

HWND gNumbersWnd = nullptr;
HWND gCurveWnd1 = nullptr;
HWND gDecayWnd = nullptr;
HWND gSoftButtons[4];
HWND gStandByButtons[4];
HWND gChannelCheckBoxes[8];

RECT gStationRect;
RECT gCountRect;
RECT gElapsedTimeRect;
RECT gMarkerRect;
RECT gStatusFieldRects[4];
RECT gNumbersTextRect;
RECT gNumbersPanelRect;
int gNumbersLeftMargin = 0;
int gTextLinePitch = 0;
HFONT gFontPanel = nullptr;
HFONT gFontPanelBold = nullptr;

DWORD gElapsedMs = 0;
DWORD gElapsedBaseMs = 0;
DWORD gResumeTick = 0;
int gElapsedHms[3];

void WidenString(const char* text, WCHAR* out) {
  size_t i = 0;
  for (; text[i]; ++i) out[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
  out[i] = 0;
}
