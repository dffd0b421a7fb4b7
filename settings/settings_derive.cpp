// Working values that follow from freshly loaded settings. They are worked
// out once the whole body is in, so a setting stored twice (the MG601 swath,
// the RI38-4 update rate) is used with the value that prevails.
#include "app/product.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_neighbours.h"

namespace {

const double kMetresPerFoot = 0.3048;
const double kMetresPerUSFoot = 1200.0 / 3937.0;

void DeriveColorMapView() {
  if (gInstrumentEnabled == 0) gColorMapView = 0;
  if (gNavEdition) gColorMapView = 0;
}

void DeriveRange1(int profileExtent) {
  gProfilePixelsPerUnit1 = profileExtent / (gScaleMax1 - gScaleMin1);
  gBarPixelsPerUnit1 = gBarHeight / (gScaleMax1 - gScaleMin1);
  ComputeAxisTicks(gAxisTicksProfile1, profileExtent, gScaleMin1, gScaleMax1,
                   gProfilePixelsPerUnit1, &gAxisSign[0]);
  ComputeAxisTicks(gAxisTicksBar1, gBarHeight, gScaleMin1, gScaleMax1, gBarPixelsPerUnit1,
                   &gAxisSign[0]);
}

void DeriveRange2Factors() {
  gProfilePixelsPerUnit2 = gCurve1PlotHeight / (gScaleMax2 - gScaleMin2);
  gBarPixelsPerUnit2 = gBarHeight / (gScaleMax2 - gScaleMin2);
}

void DeriveBar2Ticks() {
  ComputeAxisTicks(gAxisTicksBar2, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2,
                   &gAxisSign[1]);
}

// The file keeps the Y offset and the survey mode through copies.
void DeriveOffsetAndMode(int offsetStoredDirectly) {
  if (offsetStoredDirectly)
    gGPSOffsetYSaved = gGPSOffsetY;
  else
    gGPSOffsetY = gGPSOffsetYSaved;
  gSurveyModeSelected = gSurveyMode;
  gTriggerMode = gSurveyMode;
}

void DeriveReadingInterval() {
  gReadingIntervalMs = (int)(gReadingInterval * 1000.0);
  ComputeReadingsPerRecord();
}

double IncrementOfMode(int mode, double current) {
  switch (mode) {
    case 0: return gStationIncrementAuto;
    case 1: return gStationIncrementWheel;
    case 2: return gStationIncrementManual;
    default: return current;
  }
}

// The survey dialog opens on the saved copy of the increment in use, so the
// copy follows the loaded one.
void DeriveStations() {
  gStationIncrement = IncrementOfMode(gSurveyMode, gStationIncrement);
  gStationIncrementSaved = gStationIncrement;
  gCurrentStation = gStartStation;
}

void DeriveCursor() {
  SetCursorSize();
  gCursorBandPixels = (int)((gCursorBandIndex * 5.0 + 10.0) * 0.01 * gMapWindowWidth);
}

void SetSwathEdges(double width, int inMapUnits) {
  gSwathEdge1 = 0.5 * width + gGPSOffsetX;
  gSwathEdge2 = width - gSwathEdge1;
  gSwathEdge1M = gSwathEdge1;
  gSwathEdge2M = gSwathEdge2;
  if (!inMapUnits || gMapUnits < 1) return;
  double metresPerUnit = gMapUnits == 2 ? kMetresPerUSFoot : kMetresPerFoot;
  gSwathEdge1 /= metresPerUnit;
  gSwathEdge2 /= metresPerUnit;
}

// RI61 family: a share of the coil width, 50 % to 150 % or 200 %.
void SetRI61SwathEdges(double coilWidth) {
  double factor = gSwathIndex == 11 ? 2.0 : gSwathIndex * 0.1 + 0.5;
  SetSwathEdges(factor * coilWidth, 1);
}

double TableSwathWidth() {
  static const double kWidths[8] = {0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 10.0};
  return gSwathIndex >= 0 && gSwathIndex < 8 ? kWidths[gSwathIndex] : 1.0;
}

void DeriveRI61DI2() {
  DeriveColorMapView();
  gRI61TypeNCC = gRI61Type >= 2 && gRI61Type <= 4 ? 1 : 0;
  DeriveRange1(gCurve1PlotHeight);
  DeriveOffsetAndMode(0);
  DeriveReadingInterval();
  if (gSurveyMode >= 0 && gSurveyMode <= 2) {
    gStationIncrement = gDI2StationIncrement[gSurveyMode];
    if (gSurveyMode == 0) gStationIncrementAuto = gStationIncrement;
    if (gSurveyMode == 1) gStationIncrementWheel = gStationIncrement;
    if (gSurveyMode == 2) gStationIncrementManual = gStationIncrement;
  }
  gStationIncrementSaved = gStationIncrement;
  gStartStation = gStartStationSaved;
  gCurrentStation = gStartStation;
  DeriveCursor();
  double coilWidth = 1.0;
  if (gSensorSize == 1 || gSensorSize == 3) coilWidth = 0.5;
  if (gSensorSize == 4) coilWidth = 2.0;
  SetRI61SwathEdges(coilWidth);
}

void DeriveRI61RE2() {
  DeriveColorMapView();
  DeriveRange1(gCurve2PlotHeight);
  DeriveOffsetAndMode(0);
  DeriveReadingInterval();
  DeriveStations();
  DeriveCursor();
  gFilterFactorLeftPrev = gFilterFactorLeft;
  gFilterFactorRightPrev = gFilterFactorRight;
  gFilterTermLeft = gFilterFactorLeft;
  gFilterTermRight = gFilterFactorRight;
  gFilterCoefLeft = ConvertFilterFactor(gFilterFactorLeft, 1);
  gFilterCoefRight = ConvertFilterFactor(gFilterFactorRight, 1);
  SetRI61SwathEdges(gSensorCount == 1 ? 2.06 : 1.03);
}

void DeriveMG601() {
  DeriveColorMapView();
  DeriveRange1(gCurve1PlotHeight);
  DeriveOffsetAndMode(0);
  // Its geometry entries are always in metres.
  gGeometryUnits = 0;
  ComputeReadingsPerRecord();
  gStationIncrement = gStationIncrementAuto;
  gStationIncrementSaved = gStationIncrement;
  gCurrentStation = gStartStation;
  DeriveCursor();
  SetTrackSwathWidths();
}

void DeriveDefaultBody() {
  DeriveColorMapView();
  DeriveRange2Factors();
  DeriveRange1(gCurve1PlotHeight);
  DeriveBar2Ticks();
  DeriveOffsetAndMode(0);
  if (gProduct == PRODUCT_DI34) {
    static const char kLetters[6] = {'V', 'V', 'V', 'H', 'H', 'H'};
    static const int kSpacings[6] = {10, 20, 40, 10, 20, 40};
    if (gSurveyMode != 0) {
      gSamplesPerStation = gDipoleMode + 1;
    } else if (gDipoleMode >= 0 && gDipoleMode < 6) {
      gDI34DipoleLetter = kLetters[gDipoleMode];
      gDI34Spacing = kSpacings[gDipoleMode];
    }
  }
  DeriveReadingInterval();
  DeriveStations();
  DeriveCursor();
  SetSwathEdges(TableSwathWidth(), 0);
}

void DeriveRI384() {
  static const int kMeanLengths[5] = {1, 5, 10, 15, 20};
  DeriveColorMapView();
  DeriveRange1(gCurve1PlotHeight);
  DeriveRange2Factors();
  int profile2Extent = gProduct == PRODUCT_CS21 ? gCurve1PlotHeight : gCurve2PlotHeight;
  ComputeAxisTicks(gAxisTicksProfile2, profile2Extent, gScaleMin2, gScaleMax2,
                   gProfilePixelsPerUnit2, &gAxisSign[1]);
  DeriveBar2Ticks();
  DeriveOffsetAndMode(1);
  DeriveReadingInterval();
  DeriveStations();
  DeriveCursor();
  if (gRunningMeanIndex >= 0 && gRunningMeanIndex < 5)
    gRunningMeanLength = kMeanLengths[gRunningMeanIndex];
  if (gRI384SpareChoice >= 0 && gRI384SpareChoice < 3)
    gRI384SpareChoiceValue = gRI384SpareChoiceValues[gRI384SpareChoice];
  if (gRI384SpareFlag) {
    gRI384SpareChoiceCode = gRI384SpareChoice + 1;
  } else {
    gRI384SpareChoiceCode = 0;
    gRI384SpareChoiceValue = 0.0;
  }
  gRI384CalibLevel = 0;
  for (int i = 0; i < 12; i++) {
    if (gCalibOffsets[i] != 0.0) gRI384CalibLevel = 1;
  }
  for (int i = 0; i < 8; i++) {
    if (gRI384CarrierOffsets[i] != 0.0) gRI384CalibLevel = 2;
  }
  gDriftReminderMs = GetDriftReminderSeconds(gDriftReminderIndex) * 1000;
  SetSwathEdges(TableSwathWidth(), 0);
}

}  // namespace

void DeriveSettingsWorkingValues() {
  switch (gProduct) {
    case PRODUCT_MG601: DeriveMG601(); break;
    case PRODUCT_RI61RE2: DeriveRI61RE2(); break;
    case PRODUCT_RI61DI2: DeriveRI61DI2(); break;
    case PRODUCT_RI384:
    case PRODUCT_CS21: DeriveRI384(); break;
    default: DeriveDefaultBody(); break;
  }
}
