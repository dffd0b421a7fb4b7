// Definitions behind settings_standin.h while the settings file's own globals
// are not part of the program.
#include "datafile/settings_standin.h"

#if !__has_include("settings/settings.h")
// These definitions exist only when settings/settings.h is absent, and each value is the default
// the header is then written with.
int gMapUnits = 0;
int gSensorSize = 0;
int gSurveyMode = 0;
int gRI61Type = 0;
int gSoftMarkerKey = 0;
int gSensorCount = 0;
int gDipoleMode = 0;
int gComponent = 0;
int gRA31Type = 0;
int gDI34Reference = 0;
int gRI38VI2Type = 0;
int gInphaseUnits = 0;
int gInversionPanel = 0;
int gRunningMeanIndex = 0;
// Nonzero selects the instrument's file names rather than the GPS-only ones.
int gInstrumentEnabled = 1;
int gReadingsPerStation = 1;
int gRTSUnits = 0;
int gSLAMPseudoGGA = 0;
int gNMEAType = 1;
int gGPSEnabled = 1;
int gTiltEnabled = 0;
int gAntennaRigidFix = 0;
int gLineDirection = 0;
double gReadingInterval = 0.1;
double gStationIncrementWheel = 0.5;
double gStationIncrementManual = 1.0;
double gSensorSeparation = 0.5;
double gGPSOffsetX = 0.0;
double gGPSOffsetY = 0.0;
double gGPSAntennaHeight = 0.0;
double gStartStation = 0.0;
double gStationIncrement = 1.0;
double gNullValues[4] = {0.0, 0.0, 0.0, 0.0};
double gFilterFactorLeft = 0.0;
double gFilterFactorRight = 0.0;
double gFilterTermLeft = 0.0;
double gFilterTermRight = 0.0;
WCHAR gLineName[16] = L"1";
// Ends in a backslash, so MakeDefaultDataFileName adds no separator before the name.
WCHAR gDataFolder[260] = L"C:\\";

// Returns 0 and changes no setting, so the defaults above stay.
int LoadSaveSettings(int) { return 0; }
#endif
