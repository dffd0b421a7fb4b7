// What the survey run uses of neighbours that are still being built: the
// frame's shared globals, the RI61 readers, the GPS and tilt readers, the
// logging-screen layout, displays and map. Each name and type is the one its
// owner declares; this file goes when they are all in place.
#pragma once

#include <windows.h>

#include <atomic>

#include "app/product.h"
#include "instruments/em/ri61.h"
#include "io/gps_reader.h"
#include "io/logging_screen_services.h"  // LOG_*, gLoggingState, gTriggerMode, gInstrumentThread
#include "io/message_box_services.h"
#include "io/reader_stop.h"
#include "io/tilt_meter.h"

// ---- Window system: buttons ----
#ifndef BS_DEFPUSHBUTTON
#define BS_DEFPUSHBUTTON 0x00000001L
#endif
#ifndef BM_SETSTYLE
#define BM_SETSTYLE 0x00F4
#endif

// ---- Frame and logging screen ----
extern DWORD gLoggingStartTick;
extern HWND gFrameWnd;
enum { SURVEY_AUTO = 0, SURVEY_WHEEL = 1, SURVEY_MANUAL = 2 };
enum { SCREEN_MENU = 0, SCREEN_LOGGING = 1 };
extern int gScreenMode;
extern int gRI61Phase;
extern std::atomic<DWORD> gLastDataTick;
extern std::atomic<DWORD> gLastRecordTick;
extern HINSTANCE gInstance;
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
enum { MESSAGE_TITLE_CHARS = 128 };
extern WCHAR gMessageTitle[MESSAGE_TITLE_CHARS];
extern WCHAR gMessageText[MESSAGE_TEXT_CHARS];
INT_PTR CALLBACK MessageDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
void DrawLoggingStatus(int what);
void ShowChannelCheckBoxes(int show);
void LayOutLoggingScreenForRun();  // the layout and scale steps of a run's start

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
void ReloadRA31FamilyProfile(HWND curveWnd);

// ---- Displays and map ----
extern double gColorStep;
extern int gLastColorIndex;
extern int gStationReadingIndex;
extern int gSamplesPerStation;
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
extern HFONT gFont20Light;
extern HBRUSH gBrushButtonFace;
extern int gScreenWidth;
extern HWND gMapButtons[9];
extern int gStripFirstPoint[16];
void RunNullOrMapSizeCommand();  // soft button 1 in Monitoring
void ShowScreenLogPopupMenu();   // soft button 3
void EndMapReviewAfterStop();    // leaves map review and deletes background temporaries
