// Weak stand-in definitions of the settings the RI61 code reads, with their
// defaults, until the settings subsystem defines them.
#include "settings_standin.h"

__attribute__((weak)) int gInstrumentEnabled = 1;
__attribute__((weak)) int gGPSEnabled = 1;
__attribute__((weak)) int gSurveyMode = 0;
__attribute__((weak)) double gReadingInterval = 0.2;
__attribute__((weak)) double gCurrentStation = 0.0;
__attribute__((weak)) double gStationIncrement = 1.0;
__attribute__((weak)) int gAudioTicks = 1;
__attribute__((weak)) int gRI61Type = 0;
__attribute__((weak)) int gRI61TypeNCC = 0;
__attribute__((weak)) int gSensorSize = 0;
__attribute__((weak)) int gSensorCount = 0;
__attribute__((weak)) int gAmplitudeMode = 0;
__attribute__((weak)) double gNullValues[4];
__attribute__((weak)) int gColorMapView = 1;
__attribute__((weak)) double gScaleMin1 = -100.0;
__attribute__((weak)) double gScaleMax1 = 1000.0;
__attribute__((weak)) int gUpdateRateIndex = 0;
