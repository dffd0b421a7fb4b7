// What the survey run uses of neighbours that are still being built: the
// frame's shared globals, the RI61 readers, the GPS and tilt readers, the
// logging-screen layout, displays and map. Each name and type is the one its
// owner declares; this file goes when they are all in place.
#pragma once

#include <windows.h>

#include <atomic>

#include "app/product.h"
#include "datafile/acquisition_globals_standin.h"  // gRI61Handshake
#include "datafile/app_globals_standin.h"          // LOG_*, gLoggingState, gFrameWnd, gScreenLogWnd

// ---- Window system: buttons ----
#ifndef BS_DEFPUSHBUTTON
#define BS_DEFPUSHBUTTON 0x00000001L
#endif
#ifndef BM_SETSTYLE
#define BM_SETSTYLE 0x00F4
#endif

// ---- Frame and logging screen ----
enum { SURVEY_AUTO = 0, SURVEY_WHEEL = 1, SURVEY_MANUAL = 2 };
enum { SCREEN_MENU = 0, SCREEN_LOGGING = 1 };
extern int gScreenMode;
extern int gTriggerMode;
extern int gRI61Phase;
extern std::atomic<DWORD> gLastDataTick;
extern std::atomic<DWORD> gLastRecordTick;
extern HANDLE gInstrumentThread;
extern HANDLE gGPSThread;
extern HINSTANCE gInstance;
extern HWND gSoftButtons[4];
extern HWND gStandByButtons[4];
extern HWND gPauseButton;
extern HWND gMenuButtons[10];
extern HWND gNumbersWnd;
extern HWND gDecayWnd;
extern RECT gNumbersPanelRect;
extern RECT gNumbersTextRect;
extern int gTextLinePitch;
extern int gBarPanelWidth;
extern int gBarHeight;
extern HFONT gFontPanelBold;
extern HBRUSH gBrushRed;
extern int gMapVisible;
extern char gSessionDipoleLetter;
extern int gRepaintNumbersOnce;
extern int gKeyHeld;
extern int gRI61SimulatorOn;
extern std::atomic<int> gRI61SimulatorRun;
extern int gSimulatedInputMode;
extern int gGPSSimulatorOn;
extern int gConnTimeoutMs;
extern DWORD gResumeTick;
extern DWORD gElapsedMs;
extern DWORD gElapsedBaseMs;
extern DWORD gRI384ElapsedBaseMs;
extern DWORD gLogElapsedMs;
extern int gLineReadingCount;
extern int gTotalReadingCount;
enum { MESSAGE_TITLE_CHARS = 128, MESSAGE_TEXT_CHARS = 256 };
extern WCHAR gMessageTitle[MESSAGE_TITLE_CHARS];
extern WCHAR gMessageText[MESSAGE_TEXT_CHARS];
INT_PTR CALLBACK MessageDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
void DrawLoggingStatus(int what);
void ShowChannelCheckBoxes(int show);
void LayOutLoggingScreenForRun();  // the layout and scale steps of a run's start

// ---- RI61 acquisition ----
extern HANDLE gRI61PollEvent;
extern std::atomic<int> gRI61PollReady;
extern std::atomic<int> gRI61ResyncRequest;
extern int gRI61PollIntervalMs;
extern std::atomic<int> gRI61ReplyTimeoutMs;
extern std::atomic<int> gInstrumentReaderState;
extern std::atomic<int> gSoundEveryN;
extern std::atomic<int> gReadingCounter;
extern std::atomic<int> gRecordsPerMessage;
extern int gReadingsPerRecord;
extern HANDLE gRI61WheelThread;
extern int gNormRingFull;
extern int gNormRingIndex;
DWORD WINAPI RI61PolledReaderThread(LPVOID);
DWORD WINAPI RI61StreamReaderThread(LPVOID);
DWORD WINAPI RI61WheelReaderThread(LPVOID);
DWORD WINAPI RI61ASCIIReaderThread(LPVOID);
DWORD WINAPI RI61SimulatorThread(LPVOID);
int HandshakeRI61(char first, char second);

// ---- Other instruments ----
DWORD WINAPI RA31FamilyReaderThread(LPVOID);
DWORD WINAPI RI38VI2ReaderThread(LPVOID);
DWORD WINAPI MG601ReaderThread(LPVOID);
DWORD WINAPI RI384ReaderThread(LPVOID);
DWORD WINAPI CS21ReaderThread(LPVOID);
int DetectRI38RecordLength();
extern int gRunningMeanState;
extern int gRI384ConnTimeoutMs;
extern int gRE2PromptOpen;
extern int gRI384PromptOpen;
extern int gDI34StationPending;
extern int gGPSRecordAll;
void ReloadRA31FamilyProfile(HWND curveWnd);

// ---- GPS and tilt readers ----
extern std::atomic<int> gGPSReaderRun;
extern int gGPSLinkLost;
extern int gGPSReaderState;   // 1 while this run opened the GPS port
extern int gTiltReaderState;  // 1 while the tilt port is open
DWORD WINAPI GPSReaderThread(LPVOID);
extern HANDLE gTiltPort;
extern HANDLE gTiltThread;
int OpenTiltPort();
int SetTiltOutputRate(int rateIndex);
DWORD WINAPI TiltReaderThread(LPVOID);

// ---- Displays and map ----
extern int gStripChartStarted;
extern int gBars1Drawn;
extern int gBars2Drawn;
extern int gMapTrackState;
extern int gPainterReady;
void RefreshDisplayWindows();
void RedrawProfileByProduct();
void DrawNumbersLabels(HDC hdc);
void ResetMapView();
void DeleteMapTiles();
void ShowWaitingForGPS();
void ShowPleaseWait();
void ReplayDataFileByProduct();

// ---- Data file: append checks ----
// 0 accepts appending to the chosen file, nonzero refuses.
int CheckAppendFileForProduct();
// Nonzero when the positions of the appended file fit the map.
int CheckAppendFilePositions(HWND owner);

// ---- Logging-screen commands and layout ----
extern RECT gPauseHintArea;
extern RECT gPauseHintRect;
extern int gTextHeight;
extern HFONT gFontPanel;
extern HFONT gFont20Light;
extern HBRUSH gBrushButtonFace;
extern int gScreenWidth;
extern HWND gMapButtons[9];
extern int gStripFirstPoint[16];
void RunNullOrMapSizeCommand();  // soft button 1 in Monitoring
void ShowScreenLogPopupMenu();   // soft button 3
void EndMapReviewAfterStop();    // leaves map review and deletes background temporaries
