// Line lists of every product's settings body, in file order.
#include "settings/settings_lines.h"

#include <climits>

#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

namespace {

// INT_MAX as a double; ANY_INT_LINE uses -kAnyInt - 1.0 through kAnyInt, which is -2147483648 to
// 2147483647, so any value an int can hold passes the range check.
const double kAnyInt = 2147483647.0;
const double kBig = 1e9;  // bound of the free-valued doubles
// Lower bound for values that must be positive but have no natural minimum (speed bar top, grid
// interval, dilution limit), so a zero or negative value counts as illegal.
const double kTiny = 1e-9;

// Each macro expands to a SettingLine initialiser in field order kind, value, min, max,
// productMax; the writer and reader share the line, and it points at the global itself, so both
// work on the same storage.
#define INT_LINE(v, lo, hi) {SETTING_INT, &(v), (lo), (hi), nullptr}
#define FLAG_LINE(v) INT_LINE(v, 0, 1)
#define ANY_INT_LINE(v) INT_LINE(v, -kAnyInt - 1.0, kAnyInt)
// A list index: the range starts at 0 and the fixed max of 0 is not used, because the function's
// result (the current product's last item) overrides it.
#define LIST_LINE(v, f) {SETTING_INT, &(v), 0, 0, (f)}
#define LONG_LINE(v, lo, hi) {SETTING_LONG, &(v), (lo), (hi), nullptr}
// A 24-bit RGB value held in a LONG: 0 to 0xFFFFFF, so any value with bits set above the low 24 is
// illegal.
#define COLOR_LINE(v) LONG_LINE(v, 0, 0xFFFFFF)
#define DOUBLE_LINE(v, lo, hi) {SETTING_DOUBLE, &(v), (lo), (hi), nullptr}
#define FREE_LINE(v) DOUBLE_LINE(v, -kBig, kBig)
// The array is passed as it stands (no &), since it already decays to a WCHAR pointer; max is the
// character count kept, and SettingValueBytes adds one for the terminator.
#define TEXT_LINE(v, chars) {SETTING_TEXT, (v), 0, (chars), nullptr}
#define PORT_LINE(v) INT_LINE(v, 0, 255)

// Four consecutive channels starting at first, each with a thickness of 1 to 4; THICKNESS_LINES(0)
// and THICKNESS_LINES(4) together give channels 0 to 7.
#define THICKNESS_LINES(first) \
  INT_LINE(gChannelThickness[first], 1, 4), INT_LINE(gChannelThickness[first + 1], 1, 4), \
  INT_LINE(gChannelThickness[first + 2], 1, 4), INT_LINE(gChannelThickness[first + 3], 1, 4)
// Colours of the same four channels, in the same order as THICKNESS_LINES.
#define COLOR_LINES(first) \
  COLOR_LINE(gChannelColor[first]), COLOR_LINE(gChannelColor[first + 1]), \
  COLOR_LINE(gChannelColor[first + 2]), COLOR_LINE(gChannelColor[first + 3])

// Both folders open every product's body.
#define FOLDER_LINES \
  TEXT_LINE(gDataFolder, SETTINGS_FOLDER_CHARS), TEXT_LINE(gBackgroundFolder, SETTINGS_FOLDER_CHARS)

// System block: instrument state, units, port, sounds, pause key.
#define SYSTEM_LINES \
  FLAG_LINE(gInstrumentEnabled), INT_LINE(gSensorSize, 0, 4), INT_LINE(gMapUnits, 0, 2), \
  INT_LINE(gSpeedUnits, 0, 3), PORT_LINE(gInstrumentComPort), FLAG_LINE(gAudioTicks), \
  FLAG_LINE(gDisconnectAlarm), FLAG_LINE(gGPSMaskAudio), INT_LINE(gPauseKey, 0, 3)

#define COLOR_MAP_LINE LIST_LINE(gColorMapView, ColorMapViewMax)
#define RANGE1_LINES FREE_LINE(gScaleMin1), FREE_LINE(gScaleMax1)
#define RANGE2_LINES FREE_LINE(gScaleMin2), FREE_LINE(gScaleMax2)

// GPS port and format, speed bar, geometry units and antenna X offset.
#define GPS_LINES \
  INT_LINE(gGPSEnabled, 0, 6), INT_LINE(gNMEAType, 0, 8), PORT_LINE(gGPSComPort), \
  INT_LINE(gGPSBaudIndex, 0, 5), FLAG_LINE(gGPSDataBitsIndex), INT_LINE(gGPSParityIndex, 0, 2), \
  FLAG_LINE(gGPSStopBitsIndex), DOUBLE_LINE(gSpeedScaleMax, kTiny, 1e6), \
  INT_LINE(gGeometryUnits, 0, 3), DOUBLE_LINE(gGPSOffsetX, -1000.0, 1000.0)
// The saved Y offset; the RI38-4 family's body holds gGPSOffsetY in this place instead.
#define OFFSET_Y_SAVED_LINE DOUBLE_LINE(gGPSOffsetYSaved, -1000.0, 1000.0)

#define SURVEY_MODE_LINE INT_LINE(gSurveyMode, 0, 2)
#define SWATH_LINE LIST_LINE(gSwathIndex, SwathIndexMax)
#define INCREMENT_LINES FREE_LINE(gStationIncrementAuto), FREE_LINE(gStationIncrementWheel), \
  FREE_LINE(gStationIncrementManual)
// From one millisecond-scale step of 0.001 up to 3600.0; a zero or negative interval is illegal.
#define INTERVAL_LINE DOUBLE_LINE(gReadingInterval, 0.001, 3600.0)

// Line name, increment, sequence and direction.
#define LINE_LINES(nameChars) \
  TEXT_LINE(gLineName, nameChars), FREE_LINE(gLineIncrement), FLAG_LINE(gLineSequence), \
  INT_LINE(gLineDirection, 0, 3)

// Map display and GPS warning mask, with the spare value that follows them.
#define MAP_AND_MASK_LINES \
  INT_LINE(gCursorSizeIndex, 0, 5), INT_LINE(gPositionSize, 0, 5), COLOR_LINE(gCursorColor), \
  COLOR_LINE(gPositionColor), DOUBLE_LINE(gGridInterval, kTiny, 1e6), LONG_LINE(gMapSize, 1, 1e7), \
  FLAG_LINE(gGridType), DOUBLE_LINE(gLinesAngle, -360.0, 360.0), INT_LINE(gCursorBandIndex, 0, 6), \
  INT_LINE(gCoordDisplayUnits, 0, 3), FLAG_LINE(gGPSWarningEnabled), INT_LINE(gGPSQualityMask, 0, 4), \
  INT_LINE(gGPSMinSatellites, 3, 12), DOUBLE_LINE(gGPSDilutionLimit, kTiny, 100.0), \
  FREE_LINE(gSettingsSpareDouble)

// The apply flag followed by four null values, elements 0 to 3 in array order.
#define NULL_LINES \
  FLAG_LINE(gNullApply), FREE_LINE(gNullValues[0]), FREE_LINE(gNullValues[1]), \
  FREE_LINE(gNullValues[2]), FREE_LINE(gNullValues[3])

#define BACKGROUND_LINES \
  INT_LINE(gBgFileType, 0, 2), INT_LINE(gBgDisplayStyle, 0, 11), INT_LINE(gBgCoordType, 0, 3), \
  INT_LINE(gBgEastingColumn, 0, 23), INT_LINE(gBgNorthingColumn, 0, 23), \
  INT_LINE(gBgLabelColumn, 0, 23), INT_LINE(gBgDelimiter, 0, 3)
#define RTS_LINES FLAG_LINE(gSLAMPseudoGGA), FLAG_LINE(gRTSUnits)

// Every body lists its lines in file order: the position in the array is the line's place after
// the version line, so inserting or moving an entry makes existing files put their values into
// different settings. This body uses gDI2StationIncrement and gStartStationSaved where the others
// use the shared increment and start station lines.
const SettingLine kRI61DI2Body[] = {
    FOLDER_LINES, SYSTEM_LINES, COLOR_MAP_LINE, INT_LINE(gRI61Type, 0, 4),
    THICKNESS_LINES(0), THICKNESS_LINES(4), COLOR_LINES(0), COLOR_LINES(4),
    FLAG_LINE(gAmplitudeMode), RANGE1_LINES,
    GPS_LINES, OFFSET_Y_SAVED_LINE,
    SURVEY_MODE_LINE, SWATH_LINE,
    FREE_LINE(gDI2StationIncrement[0]), FREE_LINE(gDI2StationIncrement[1]),
    FREE_LINE(gDI2StationIncrement[2]), INTERVAL_LINE,
    LINE_LINES(SETTINGS_LINE_NAME_CHARS), FREE_LINE(gStartStationSaved),
    MAP_AND_MASK_LINES, NULL_LINES, BACKGROUND_LINES, RTS_LINES,
    ANY_INT_LINE(gTiltEnabled), PORT_LINE(gTiltComPort), INT_LINE(gTiltBaudIndex, 0, 5),
    INT_LINE(gTiltRateIndex, 0, 99), DOUBLE_LINE(gGPSAntennaHeight, 0.0, 100.0),
    FLAG_LINE(gAntennaRigidFix),
};

// Like the RI61DI2 body but with gSensorCount ahead of the system block, the shared increment
// lines and start station, and the RE2 alarm lines; both filter factors must lie between 125.0 and
// 1000.0.
const SettingLine kRI61RE2Body[] = {
    FOLDER_LINES, FLAG_LINE(gSensorCount), SYSTEM_LINES, COLOR_MAP_LINE, INT_LINE(gRI61Type, 0, 4),
    THICKNESS_LINES(0), THICKNESS_LINES(4), COLOR_LINES(0), COLOR_LINES(4),
    FLAG_LINE(gAmplitudeMode), RANGE1_LINES,
    GPS_LINES, OFFSET_Y_SAVED_LINE,
    SURVEY_MODE_LINE, SWATH_LINE, INCREMENT_LINES, INTERVAL_LINE,
    LINE_LINES(SETTINGS_LINE_NAME_CHARS), FREE_LINE(gStartStation),
    MAP_AND_MASK_LINES, NULL_LINES, BACKGROUND_LINES,
    INT_LINE(gRE2AlarmType, 0, 2), INT_LINE(gRE2AlarmAudio, 0, 2), INT_LINE(gRE2AlarmChannel, 0, 2),
    INT_LINE(gRE2AnomalyWidth, 0, 9), DOUBLE_LINE(gRE2AmplitudeAlarm, 0.0, 1e6),
    DOUBLE_LINE(gRE2MinAmplitude, 0.0, 1e6), DOUBLE_LINE(gRE2MaxAmplitude, 0.0, 1e6),
    FLAG_LINE(gRE2DescendingReadings), RTS_LINES, FLAG_LINE(gSoftMarkerKey),
    DOUBLE_LINE(gFilterFactorLeft, 125.0, 1000.0), DOUBLE_LINE(gFilterFactorRight, 125.0, 1000.0),
};

// The system block is spelt out rather than taken from SYSTEM_LINES, because the sensor count,
// swath and sensor separation lines sit between gInstrumentEnabled and gSensorSize; only channels
// 0 and 1 have thickness and colour lines.
const SettingLine kMG601Body[] = {
    FOLDER_LINES, FLAG_LINE(gInstrumentEnabled), FLAG_LINE(gSensorCount), SWATH_LINE,
    DOUBLE_LINE(gSensorSeparation, kTiny, 1000.0), INT_LINE(gSensorSize, 0, 4),
    INT_LINE(gMapUnits, 0, 2), INT_LINE(gSpeedUnits, 0, 3), PORT_LINE(gInstrumentComPort),
    FLAG_LINE(gAudioTicks), FLAG_LINE(gDisconnectAlarm), FLAG_LINE(gGPSMaskAudio),
    INT_LINE(gPauseKey, 0, 3), COLOR_MAP_LINE,
    INT_LINE(gChannelThickness[0], 1, 4), INT_LINE(gChannelThickness[1], 1, 4),
    COLOR_LINE(gChannelColor[0]), COLOR_LINE(gChannelColor[1]), RANGE1_LINES,
    GPS_LINES, OFFSET_Y_SAVED_LINE,
    SURVEY_MODE_LINE, SWATH_LINE, FREE_LINE(gStationIncrementAuto),
    LINE_LINES(SETTINGS_LINE_NAME_CHARS), FREE_LINE(gStartStation),
    MAP_AND_MASK_LINES, BACKGROUND_LINES, FLAG_LINE(gSoftMarkerKey),
};

// The default body: RA31-VE2 and RI38; the DI34-3 and the RI38-VI2 insert
// lines of their own.
#define DEFAULT_BODY_HEAD(typeLine) \
  FOLDER_LINES, SYSTEM_LINES, COLOR_MAP_LINE, typeLine, \
  THICKNESS_LINES(0), THICKNESS_LINES(4), COLOR_LINES(0), COLOR_LINES(4), \
  FLAG_LINE(gAmplitudeMode), RANGE1_LINES, RANGE2_LINES, GPS_LINES, OFFSET_Y_SAVED_LINE
#define DEFAULT_BODY_STATIONS \
  SWATH_LINE, INCREMENT_LINES, INTERVAL_LINE, LINE_LINES(SETTINGS_LINE_NAME_CHARS), \
  FREE_LINE(gStartStation), MAP_AND_MASK_LINES
#define DEFAULT_BODY_TAIL BACKGROUND_LINES, RTS_LINES
#define COMPONENT_LINES FLAG_LINE(gComponent), LIST_LINE(gDipoleMode, DipoleModeMax)

// Used for every product GetSettingsBody does not name; gRA31Type is the type flag.
const SettingLine kDefaultBody[] = {
    DEFAULT_BODY_HEAD(FLAG_LINE(gRA31Type)), SURVEY_MODE_LINE, COMPONENT_LINES,
    DEFAULT_BODY_STATIONS, DEFAULT_BODY_TAIL,
};

// The default body with gDI34Reference inserted before the survey mode and gReadingsPerStation
// after the component lines, so from the survey mode line on each setting sits one line later, and
// after the component lines two lines later, than in kDefaultBody.
const SettingLine kDI34Body[] = {
    DEFAULT_BODY_HEAD(FLAG_LINE(gRA31Type)), INT_LINE(gDI34Reference, 0, 2), SURVEY_MODE_LINE,
    COMPONENT_LINES, INT_LINE(gReadingsPerStation, 1, 999), DEFAULT_BODY_STATIONS, DEFAULT_BODY_TAIL,
};

// The calibration offsets are written in the order 10, 8, 2, 0, 6, 4, not in array order; each
// line is tied to its index, so reordering the entries changes which offset a line in an existing
// file sets.
const SettingLine kRI38VI2Body[] = {
    DEFAULT_BODY_HEAD(FLAG_LINE(gRI38VI2Type)), SURVEY_MODE_LINE, COMPONENT_LINES,
    DEFAULT_BODY_STATIONS,
    FREE_LINE(gCalibOffsets[10]), FREE_LINE(gCalibOffsets[8]), FREE_LINE(gCalibOffsets[2]),
    FREE_LINE(gCalibOffsets[0]), FREE_LINE(gCalibOffsets[6]), FREE_LINE(gCalibOffsets[4]),
    DEFAULT_BODY_TAIL,
};

// Four consecutive channel flag words, each taking any int value.
#define FLAG4_LINES(first) \
  ANY_INT_LINE(gChannelFlags[first]), ANY_INT_LINE(gChannelFlags[first + 1]), \
  ANY_INT_LINE(gChannelFlags[first + 2]), ANY_INT_LINE(gChannelFlags[first + 3])
// Four elements in the order given, which lets a block follow the file's order rather than the
// array's, for example carrier offsets 0, 2, 1, 3.
#define OFFSET4_LINES(array, a, b, c, d) \
  FREE_LINE(array[a]), FREE_LINE(array[b]), FREE_LINE(array[c]), FREE_LINE(array[d])

// RI38-4 and CS-21: one list, sixteen channels. Two lines the RI38-4
// keeps spare hold the CS-21's port baud rate and DuoCoil type, both 0 in
// the files that came before.
#define RI384_FAMILY_BODY(spareFlagLine, spareChoiceLine) \
    FOLDER_LINES, SYSTEM_LINES, COLOR_MAP_LINE, \
    FLAG4_LINES(0), FLAG4_LINES(4), FLAG4_LINES(8), FLAG4_LINES(12), \
    THICKNESS_LINES(0), THICKNESS_LINES(4), THICKNESS_LINES(8), THICKNESS_LINES(12), \
    COLOR_LINES(0), COLOR_LINES(4), COLOR_LINES(8), COLOR_LINES(12), \
    FLAG_LINE(gProfileSecondComponent), RANGE1_LINES, RANGE2_LINES, \
    GPS_LINES, DOUBLE_LINE(gGPSOffsetY, -1000.0, 1000.0), \
    SURVEY_MODE_LINE, FLAG_LINE(gComponent), LIST_LINE(gDipoleMode, DipoleModeMax), \
    INT_LINE(gReadingsPerStation, 1, 999), ANY_INT_LINE(gSettingsSpareInt), \
    INT_LINE(gUpdateRateIndex, 0, 8), SWATH_LINE, INCREMENT_LINES, INTERVAL_LINE, \
    LINE_LINES(SETTINGS_LINE_NAME_CHARS - 1), FREE_LINE(gStartStation), \
    MAP_AND_MASK_LINES, \
    FREE_LINE(gRE2CompareLevel), INT_LINE(gInversionPanel, 0, 2), INT_LINE(gRunningMeanIndex, 0, 4), \
    INT_LINE(gUpdateRateIndex, 0, 8), DOUBLE_LINE(gRI384Height, 0.0, 100.0), \
    OFFSET4_LINES(gCalibOffsets, 8, 9, 10, 11), OFFSET4_LINES(gCalibOffsets, 0, 1, 2, 3), \
    OFFSET4_LINES(gCalibOffsets, 4, 5, 6, 7), \
    OFFSET4_LINES(gRI384CarrierOffsets, 0, 2, 1, 3), OFFSET4_LINES(gRI384CarrierOffsets, 4, 6, 5, 7), \
    FLAG_LINE(gSoftMarkerKey), FLAG_LINE(gInphaseUnits), FREE_LINE(gInversionScaleMin), \
    FREE_LINE(gRI384SpareValue1), FREE_LINE(gRI384SpareValue2), FREE_LINE(gRI384SpareValue3), \
    spareFlagLine, spareChoiceLine, \
    FREE_LINE(gRI384SpareChoiceValues[0]), FREE_LINE(gRI384SpareChoiceValues[1]), \
    FREE_LINE(gRI384SpareChoiceValues[2]), \
    BACKGROUND_LINES, RTS_LINES, INT_LINE(gDriftReminderIndex, 0, 6)

// The two spare positions hold an unrestricted flag and a choice of 0 to 2.
const SettingLine kRI384Body[] = {
    RI384_FAMILY_BODY(ANY_INT_LINE(gRI384SpareFlag), INT_LINE(gRI384SpareChoice, 0, 2)),
};

// The same macro makes this body exactly as long as the RI38-4's, with each line in the same
// place; only the two spare positions differ, holding a baud index of 0 to 4 and a type of 0 to 2.
const SettingLine kCS21Body[] = {
    RI384_FAMILY_BODY(INT_LINE(gInstrumentBaudIndex, 0, 4), INT_LINE(gRI38VI2Type, 0, 2)),
};

// N is deduced from the array's own type, so the reported line count always matches the list;
// passing a pointer instead of an array would not compile.
template <int N>
const SettingLine* Body(const SettingLine (&lines)[N], int* lineCount) {
  *lineCount = N;
  return lines;
}

}  // namespace

// Picks the list by gProduct at call time; PRODUCT_RA31, PRODUCT_RI38 and any product not named
// here get kDefaultBody. The lists are static, so the returned pointer stays valid for the whole
// run.
const SettingLine* GetSettingsBody(int* lineCount) {
  switch (gProduct) {
    case PRODUCT_MG601: return Body(kMG601Body, lineCount);
    case PRODUCT_RI61RE2: return Body(kRI61RE2Body, lineCount);
    case PRODUCT_RI61DI2: return Body(kRI61DI2Body, lineCount);
    case PRODUCT_RI384: return Body(kRI384Body, lineCount);
    case PRODUCT_CS21: return Body(kCS21Body, lineCount);
    case PRODUCT_DI34: return Body(kDI34Body, lineCount);
    case PRODUCT_RI38VI2: return Body(kRI38VI2Body, lineCount);
    default: return Body(kDefaultBody, lineCount);
  }
}

// Text lines take their characters plus a terminator: a text line with max 40 takes 41 *
// sizeof(WCHAR) = 82 bytes. The default branch covers SETTING_TEXT and any other kind value.
size_t SettingValueBytes(const SettingLine& line) {
  switch (line.kind) {
    case SETTING_INT: return sizeof(int);
    case SETTING_LONG: return sizeof(LONG);
    case SETTING_DOUBLE: return sizeof(double);
    default: return (static_cast<size_t>(line.max) + 1) * sizeof(WCHAR);
  }
}

// The last item of the product's colour-map list in the map display options.
int ColorMapViewMax() {
  // Called through a LIST_LINE's productMax, so the bound follows gProduct when the line is
  // checked; for example an RI38-4 accepts views 0 to 8 and an MG601 only 0 and 1.
  switch (gProduct) {
    case PRODUCT_RI61DI2: return 4;
    case PRODUCT_RI61RE2: return 3;
    case PRODUCT_RA31: return 2;
    case PRODUCT_RI38VI2: return 4;
    case PRODUCT_RI384:
    case PRODUCT_CS21: return 8;
    default: return 1;  // MG601, RI38; the DI34-3 keeps its default view
  }
}

// DI34-3: three spacings in two dipole orientations; RI38-4 and CS-21 keep
// the same room. The RA31 family chooses vertical or horizontal.
int DipoleModeMax() {
  // 5 allows indices 0 to 5, six choices; the other products get 1, two choices.
  switch (gProduct) {
    case PRODUCT_DI34:
    case PRODUCT_RI384:
    case PRODUCT_CS21: return 5;
    default: return 1;
  }
}

// The RI61 products offer 50 % to 150 % and 200 % of the coil; the others a
// table of eight widths.
int SwathIndexMax() {
  // 11 gives indices 0 to 11, twelve swath entries; 7 gives 0 to 7, the eight widths.
  return gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_RI61RE2 ? 11 : 7;
}
