// Stand-in declarations of the settings the RI61 code reads.
#pragma once

// Declarations only: the storage and the default values of these settings come from their
// definitions elsewhere in the link.
extern int gInstrumentEnabled;
extern int gGPSEnabled;
extern int gSurveyMode;
extern double gReadingInterval;
extern double gCurrentStation;
extern double gStationIncrement;
extern int gAudioTicks;
extern int gRI61Type;
extern int gRI61TypeNCC;
extern int gSensorSize;
extern int gSensorCount;
extern int gAmplitudeMode;
extern double gNullValues[4];
extern int gColorMapView;
extern double gScaleMin1;
extern double gScaleMax1;
extern int gUpdateRateIndex;
