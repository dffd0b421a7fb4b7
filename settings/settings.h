// The program's settings: one global per setting, with its default in code,
// and the settings file that keeps the operator's values between runs.
//
// Defaults here are the static values. The frame adjusts some of them per
// product before the file is loaded, so a file written at the first start
// holds the product's own defaults.
#pragma once

#include <windows.h>

// LoadSaveSettings modes.
enum {
  SETTINGS_LOAD = 0,   // read the file; missing or of another version: write it
  SETTINGS_SAVE = 1,   // write the whole file from the current values
  SETTINGS_RESET = 2,  // delete the file, so the next start runs on defaults
};

// Returns 1 when the file operation succeeded, 0 when it did not (the
// operator has then been told). Callers may ignore the result.
int LoadSaveSettings(int mode);

// Paints the "CURRENT PROGRAM SETTINGS" page in two columns centred between
// left and right, from y = top down, with a transparent background. Leaves
// the page's font selected.
void DrawSettingsSummary(HDC hdc, int left, int right, int top);

// Sizes of the text settings, in characters without the terminator.
enum {
  SETTINGS_FOLDER_CHARS = 260,
  SETTINGS_LINE_NAME_CHARS = 15,
};

// ---- Devices and ports (port numbers are stored minus 1) ----
extern int gInstrumentEnabled;  // 1 enabled, 0 GPS-only logging
extern int gGPSEnabled;         // 0 disabled, 1 enabled, 2..6 further GPS modes
extern int gInstrumentComPort;
extern int gInstrumentBaudIndex;
extern int gGPSComPort;
extern int gGPSBaudIndex;      // 4800, 9600, 19200, 38400, 57600, 115200
extern int gGPSParityIndex;    // 0 none, 1 even, 2 odd
extern int gGPSDataBitsIndex;  // 0 = 7, 1 = 8
extern int gGPSStopBitsIndex;  // 0 = 1, 1 = 2
extern int gTiltComPort;
extern int gTiltBaudIndex;
extern int gTiltRateIndex;
extern int gTiltEnabled;  // 0 disabled, any other value enabled

// ---- Survey ----
extern int gSurveyMode;          // 0 Auto, 1 Wheel, 2 Manual
extern int gSurveyModeSelected;  // the survey mode as loaded or chosen
extern double gReadingInterval;  // seconds between recorded readings
extern int gReadingIntervalMs;   // the same in ms, truncated
extern double gStationIncrement;
extern double gStationIncrementSaved;
extern double gStationIncrementAuto;
extern double gStationIncrementWheel;
extern double gStationIncrementManual;
extern double gDI2StationIncrement[3];  // RI61-DI2: remembered per survey mode
extern double gStartStation;
extern double gStartStationSaved;
extern double gCurrentStation;
extern WCHAR gLineName[SETTINGS_LINE_NAME_CHARS + 1];
extern double gLineIncrement;
extern int gLineSequence;        // 0 Alternate, 1 One Way
extern int gLineDirection;       // 0 West, 1 South, 2 North, 3 East
extern int gReadingsPerStation;  // 1..999, DI34-3 Manual mode
extern int gReplaceRecordValues;  // DI34-3: 1 when Manual mode averages readings per station
extern int gComponent;
extern int gDipoleMode;     // DI34-3: 0..5 = V 10/20/40 m, H 10/20/40 m
extern int gDI34Reference;  // 0 leading coil, 1 trailing coil, 2 centre
extern int gDI34Spacing;    // 10, 20 or 40 metres
extern char gDI34DipoleLetter;  // 'V' or 'H'
extern int gAudioTicks;       // 1 = reading beep while logging
extern int gPauseKey;         // 0 any key, 1 Enter, 2 Space Bar, 3 'P'
extern int gSoftMarkerKey;    // 0 disabled, 1 arrow/numeric keys
extern int gDisconnectAlarm;  // 1 = ring on a disconnection

// ---- Instrument ----
extern int gRI61Type;     // 0 Standard, 1 High Power, 2 Std N.C.C., 3 HP N.C.C., 4 RI61Lite
extern int gRI61TypeNCC;  // 1 for the N.C.C. types
extern int gSensorSize;   // coil size 0..4
extern int gSensorCount;  // RI61-RE2 and MG601: 0 one sensor, 1 two
extern double gSensorSeparation;
extern int gAmplitudeMode;  // 0 Linear, 1 Compressed
extern int gNullApply;      // 0 "None", 1 "Last Survey"
extern double gNullValues[4];
extern int gRA31Type;     // 0 Standard, 1 Short
extern int gRI38VI2Type;  // 0 RI38-VI2, 1 RU38-ZA2-1
extern int gInphaseUnits;  // 0 ppt, 1 mS/m
extern int gUpdateRateIndex;  // RI38-4 and CS-21: 0 "10 Hz" .. 8 "0.1 Hz"
extern double gFilterFactorLeft;
extern double gFilterFactorRight;
extern double gFilterFactorLeftPrev;
extern double gFilterFactorRightPrev;
extern double gFilterCoefLeft;
extern double gFilterCoefRight;
extern double gFilterTermLeft;
extern double gFilterTermRight;
extern double gRE2CompareLevel;  // battery shown red at or below (volts)

// ---- RI61-RE2 target alarm ----
extern int gRE2AlarmType;     // 0 Disabled, 1 Simple, 2 Enhanced
extern int gRE2AlarmAudio;    // 0 None, 1 Voice Indication, 2 Ringing
extern int gRE2AlarmChannel;  // 0 Early, 1 Late, 2 Filtered
extern double gRE2AmplitudeAlarm;
extern double gRE2MinAmplitude;
extern double gRE2MaxAmplitude;
extern int gRE2DescendingReadings;  // 0 "1 Sample", 1 "2 Samples"
extern int gRE2AnomalyWidth;

// ---- GPS ----
extern int gNMEAType;  // 0..8: GGA/GSA, GGA, POS, LLK, LLQ, GLL, GGK, RTS pseudo-GGA, pseudo-GLL
extern int gSLAMPseudoGGA;
extern int gCoordDisplayUnits;  // 0 geodetic, 1 metres, 2 feet, 3 US survey feet
extern int gMapUnits;           // 0 metres, 1 feet, 2 US survey feet
extern int gRTSUnits;           // 0 metres or feet, 1 US survey feet
extern int gSpeedUnits;         // 0 m/s, 1 ft/s, 2 km/h, 3 mph
extern int gUTMZone;            // -9 automatic
extern int gGPSWarningEnabled;
extern int gGPSQualityMask;    // 0..4
extern int gGPSMinSatellites;  // 3..12
extern double gGPSDilutionLimit;
extern int gGPSMaskAudio;

// ---- Geometry ----
extern int gGeometryUnits;  // 0 metres, 1 centimetres, 2 feet, 3 inches
extern double gGPSOffsetX;
extern double gGPSOffsetY;
extern double gGPSOffsetYSaved;  // the copy the settings file stores
extern double gGPSAntennaHeight;
extern int gAntennaRigidFix;
extern int gTiltFieldA;
extern int gTiltFieldB;

// ---- Display and map ----
enum { SETTINGS_CHANNELS = 16 };
extern LONG gMapSize;  // map side length in map units
extern double gGridInterval;
extern int gColorMapView;  // 0 positions only, k > 0 the k-th colour-map item
extern int gProfileCurveCount;
extern int gProfileSecondComponent;
extern double gScaleMin1;
extern double gScaleMax1;
extern double gScaleMin2;
extern double gScaleMax2;
extern double gSpeedScaleMax;
extern COLORREF gChannelColor[SETTINGS_CHANNELS];
extern int gChannelThickness[SETTINGS_CHANNELS];
extern int gChannelFlags[SETTINGS_CHANNELS];
extern int gSwathIndex;
extern int gCursorSizeIndex;  // 0..5
extern int gPositionSize;     // 0..5
extern COLORREF gCursorColor;
extern COLORREF gPositionColor;
extern int gGridType;  // 0 basic grid, 1 parallel lines
extern double gLinesAngle;
extern int gCursorBandIndex;  // 0..6

// ---- Folders and background files ----
extern WCHAR gDataFolder[SETTINGS_FOLDER_CHARS + 1];
extern WCHAR gBackgroundFolder[SETTINGS_FOLDER_CHARS + 1];
extern int gBgFileType;  // 0 own data file, 1 ASCII points, 2 with labels
extern int gBgDisplayStyle;
extern int gBgCoordType;  // 0 geodetic, 1 UTM metres, 2 UTM feet, 3 UTM US feet
extern int gBgEastingColumn;
extern int gBgNorthingColumn;
extern int gBgLabelColumn;
extern int gBgDelimiter;  // 0 space, 1 comma, 2 tab, 3 semicolon

// ---- RI38-4 and CS-21 ----
extern int gInversionPanel;    // 0 off, 1 or 2 on
extern int gRunningMeanIndex;  // 0..4
extern double gRI384Height;    // metres above the ground
extern double gInversionScaleMin;
extern int gDriftReminderIndex;  // 0 "15 min" .. 5 "2 hours", 6 "Never"
extern int gDriftReminderMs;     // 0 = never
extern double gRI384SpareValue1;
extern double gRI384SpareValue2;
extern double gRI384SpareValue3;
extern int gRI384SpareFlag;
extern int gRI384SpareChoice;  // 0..2
extern double gRI384SpareChoiceValues[3];
extern double gRI384SpareChoiceValue;
extern int gRI384SpareChoiceCode;

// ---- Kept in the file, read by nothing else ----
extern double gSettingsSpareDouble;
extern int gSettingsSpareInt;

// Seconds between drift reminders for a reminder index (0 = never).
int GetDriftReminderSeconds(int index);
