// The calibration block of the RI38-4 (and the RI38-VI2's offsets in it),
// shared by the logging-screen commands, the watchdog and the handler.
#include "calibration_block.h"

int gRunningMeanState = -1;
int gRunningMeanLength = 10;
int gRI384PromptOpen = 0;
int gCalibMode = CALIB_MODE_NONE;
int gCalibStep = 0;
double gCalibSums[16];
int gCalibSampleCount = 0;
DWORD gCalibTick = 0;
int gDriftCount = 0;
double gCalibOffsets[24];
double gCalOffsetsSaved[12];
double gRI384CarrierOffsets[8];
double gRI384CarrierOffsetsSaved[8];
double gRI384CalExtraA[8];
double gRI384CalExtraB[8];
int gRI384CalibLevel = 0;
