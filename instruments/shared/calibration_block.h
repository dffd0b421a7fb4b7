// The calibration block of the RI38-4 (and the RI38-VI2's offsets in it):
// the running mean, the prompt and the calibration state shared by the
// logging-screen commands, the watchdog and the handlers.
#pragma once

#include <windows.h>

// ---- RI38-4 running mean, prompts and calibration ----
enum { CALIB_MODE_NONE = 0, CALIB_MODE_CALIBRATE = -1, CALIB_MODE_DRIFT = -3 };
extern int gRunningMeanState;  // -1 restarts the running mean
extern int gRunningMeanLength;
extern int gRI384PromptOpen;   // 1 while a calibration prompt is shown
extern int gCalibMode;
extern int gCalibStep;
extern double gCalibSums[16];
extern int gCalibSampleCount;
extern DWORD gCalibTick;
extern int gDriftCount;
extern double gCalibOffsets[24];
extern double gCalOffsetsSaved[12];
extern double gRI384CarrierOffsets[8];
extern double gRI384CarrierOffsetsSaved[8];
// Averages at operating height without the carrier (A) and on it (B), in
// the carrier table's order.
extern double gRI384CalExtraA[8];
extern double gRI384CalExtraB[8];
extern int gRI384CalibLevel;  // 0 none, 1 field calibration, 2 carrier calibration
// Writes the 28 RI38-4 calibration lines into the open data file.
void WriteRI384CalibrationLines();
