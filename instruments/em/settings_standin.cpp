// Stand-in definitions of the settings the RI61 code reads, with their
// defaults, until the settings subsystem defines them.
#include "settings_standin.h"

int gInstrumentEnabled = 1;
int gGPSEnabled = 1;
int gSurveyMode = 0;
double gReadingInterval = 0.2;
double gCurrentStation = 0.0;
double gStationIncrement = 1.0;
int gAudioTicks = 1;
int gRI61Type = 0;
int gRI61TypeNCC = 0;
int gSensorSize = 0;
int gSensorCount = 0;
int gAmplitudeMode = 0;
double gNullValues[4];
int gColorMapView = 1;
double gScaleMin1 = -100.0;
double gScaleMax1 = 1000.0;
int gUpdateRateIndex = 0;
