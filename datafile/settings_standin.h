// The settings the data-file header records. They are the settings file's
// globals; until that header exists, they are declared (and, in
// settings_standin.cpp, defined) here with their defaults.
#pragma once

#include <windows.h>

#if __has_include("settings/settings.h")
#include "settings/settings.h"
#else
extern int gMapUnits;
extern int gSensorSize;
extern int gSurveyMode;
extern int gRI61Type;
extern int gSoftMarkerKey;
extern int gSensorCount;
extern int gDipoleMode;
extern int gComponent;
extern int gRA31Type;
extern int gDI34Reference;
extern int gRI38VI2Type;
extern int gInphaseUnits;
extern int gInversionPanel;
extern int gRunningMeanIndex;
extern int gInstrumentEnabled;
extern int gReadingsPerStation;
extern int gRTSUnits;
extern int gSLAMPseudoGGA;
extern int gNMEAType;
extern int gGPSEnabled;
extern int gTiltEnabled;
extern int gAntennaRigidFix;
extern int gLineDirection;
extern double gReadingInterval;
extern double gStationIncrementWheel;
extern double gStationIncrementManual;
extern double gSensorSeparation;
extern double gGPSOffsetX;
extern double gGPSOffsetY;
extern double gGPSAntennaHeight;
extern double gStartStation;
extern double gStationIncrement;
extern double gNullValues[4];
extern double gFilterFactorLeft;
extern double gFilterFactorRight;
extern double gFilterTermLeft;
extern double gFilterTermRight;
extern WCHAR gLineName[16];
extern WCHAR gDataFolder[260];
int LoadSaveSettings(int mode);
#endif
