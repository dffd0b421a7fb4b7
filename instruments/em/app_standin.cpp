// Weak stand-in definitions of the application frame's shared globals, until the
// frame (app/) defines them.
#include <cstring>

#include "app_globals_standin.h"

// Weak definitions: if another object file in the link defines the same name strongly, the linker
// keeps that one, so these initial values hold only when none does.
__attribute__((weak)) char gRecordBuf[128];
__attribute__((weak)) int gRecordBufLen = 0;
__attribute__((weak)) std::atomic<DWORD> gLastDataTick{0};
__attribute__((weak)) std::atomic<DWORD> gLastRecordTick{0};
__attribute__((weak)) std::atomic<int> gLoggingState{LOG_STOPPED};
__attribute__((weak)) std::atomic<int> gTriggerMode{TRIGGER_AUTO};
__attribute__((weak)) int gRI61Phase = 0;
__attribute__((weak)) HWND gScreenLogWnd = nullptr;
// The thread handle starts as INVALID_HANDLE_VALUE, so a test for no thread must compare with that
// value rather than with null.
__attribute__((weak)) HANDLE gInstrumentThread = INVALID_HANDLE_VALUE;
__attribute__((weak)) HINSTANCE gInstance = nullptr;

__attribute__((weak)) int gRI61SimulatorOn = 0;
__attribute__((weak)) int gSimulatedInputMode = 0;
__attribute__((weak)) std::atomic<int> gRI61SimulatorRun{0};
__attribute__((weak)) int gRepaintNumbersOnce = 0;

__attribute__((weak)) HWND gNumbersWnd = nullptr;
__attribute__((weak)) HWND gCurveWnd1 = nullptr;
__attribute__((weak)) HWND gDecayWnd = nullptr;
// Arrays without an initializer have static storage and are zero-filled, so every button and
// check-box handle starts null and every rectangle all zero.
__attribute__((weak)) HWND gSoftButtons[4];
__attribute__((weak)) HWND gStandByButtons[4];
__attribute__((weak)) HWND gChannelCheckBoxes[8];

__attribute__((weak)) RECT gStationRect;
__attribute__((weak)) RECT gCountRect;
__attribute__((weak)) RECT gElapsedTimeRect;
__attribute__((weak)) RECT gMarkerRect;
__attribute__((weak)) RECT gStatusFieldRects[4];
__attribute__((weak)) RECT gNumbersTextRect;
__attribute__((weak)) RECT gNumbersPanelRect;
__attribute__((weak)) int gNumbersLeftMargin = 0;
__attribute__((weak)) int gTextLinePitch = 0;
__attribute__((weak)) HFONT gFontPanel = nullptr;
__attribute__((weak)) HFONT gFontPanelBold = nullptr;

__attribute__((weak)) DWORD gElapsedMs = 0;
__attribute__((weak)) DWORD gElapsedBaseMs = 0;
__attribute__((weak)) DWORD gResumeTick = 0;
__attribute__((weak)) int gElapsedHms[3];

// Widens by zero-extending each byte, so byte 0xE9 becomes U+00E9 rather than going through a code
// page. text must be NUL-terminated, and out must hold strlen(text) + 1 WCHARs.
__attribute__((weak)) void WidenString(const char* text, WCHAR* out) {
  size_t i = 0;
  for (; text[i]; ++i) out[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
  out[i] = 0;
}
