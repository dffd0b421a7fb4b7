// Working values that follow from freshly loaded settings. They are worked
// out once the whole body is in, so a setting stored twice (the MG601 swath,
// the RI38-4 update rate) is used with the value that prevails.
#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_neighbours.h"
#include "settings/swath_edges.h"

namespace {

void DeriveColorMapView() {
  // Either a disabled instrument (GPS-only logging) or the nav edition forces the positions-only
  // view, whatever the file held.
  if (gInstrumentEnabled == 0) gColorMapView = 0;
  if (gNavEdition) gColorMapView = 0;
}

void DeriveRange1(int profileExtent) {
  // Scale is extent divided by span. For example, a 200-pixel extent over 0..50 gives 4 pixels per
  // unit.
  gProfilePixelsPerUnit1 = profileExtent / (gScaleMax1 - gScaleMin1);
  gBarPixelsPerUnit1 = gBarHeight / (gScaleMax1 - gScaleMin1);
  // Profile and bar ticks both write the same sign slot, gAxisSign[0].
  ComputeAxisTicks(gAxisTicksProfile1, profileExtent, gScaleMin1, gScaleMax1,
                   gProfilePixelsPerUnit1, &gAxisSign[0]);
  ComputeAxisTicks(gAxisTicksBar1, gBarHeight, gScaleMin1, gScaleMax1, gBarPixelsPerUnit1,
                   &gAxisSign[0]);
}

void DeriveRange2Factors() {
  // Both factors are derived from the second range's span. DeriveRI384 then builds the profile
  // ticks with its own extent.
  gProfilePixelsPerUnit2 = gCurve1PlotHeight / (gScaleMax2 - gScaleMin2);
  gBarPixelsPerUnit2 = gBarHeight / (gScaleMax2 - gScaleMin2);
}

void DeriveBar2Ticks() {
  ComputeAxisTicks(gAxisTicksBar2, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2,
                   &gAxisSign[1]);
}

// The file keeps the Y offset and the survey mode through copies.
void DeriveOffsetAndMode(int offsetStoredDirectly) {
  // Only DeriveRI384 passes 1, meaning the file holds gGPSOffsetY itself. Every other product
  // restores it from the saved copy.
  if (offsetStoredDirectly)
    gGPSOffsetYSaved = gGPSOffsetY;
  else
    gGPSOffsetY = gGPSOffsetYSaved;
  gSurveyModeSelected = gSurveyMode;
  gTriggerMode = gSurveyMode;
}

void DeriveReadingInterval() {
  // Truncates rather than rounds; for example, 0.0255 s becomes 25 ms.
  gReadingIntervalMs = (int)(gReadingInterval * 1000.0);
  ComputeReadingsPerRecord();
}

double IncrementOfMode(int mode, double current) {
  switch (mode) {
    case 0: return gStationIncrementAuto;
    case 1: return gStationIncrementWheel;
    case 2: return gStationIncrementManual;
    // A mode outside 0..2 keeps the increment already in force.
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
  // Index 0 gives 10% of the map window's width, and each step adds 5%. For example, index 2 on an
  // 800-pixel window gives 160 pixels.
  gCursorBandPixels = (int)((gCursorBandIndex * 5.0 + 10.0) * 0.01 * gMapWindowWidth);
}

void DeriveRI61DI2() {
  DeriveColorMapView();
  // Types 2, 3 and 4 set the N.C.C. flag. Types 0, 1 and any other value clear it.
  gRI61TypeNCC = gRI61Type >= 2 && gRI61Type <= 4 ? 1 : 0;
  DeriveRange1(gCurve1PlotHeight);
  DeriveOffsetAndMode(0);
  DeriveReadingInterval();
  // The increment comes from the per-mode array and is copied into that mode's own global. A mode
  // outside 0..2 keeps the current increment.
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
  SetRI61SwathEdges(RI61DI2CoilWidth(gSensorSize));
}

void DeriveRI61RE2() {
  DeriveColorMapView();
  // The RI61-RE2 profile is scaled to the second curve's plot height.
  DeriveRange1(gCurve2PlotHeight);
  DeriveOffsetAndMode(0);
  DeriveReadingInterval();
  DeriveStations();
  DeriveCursor();
  // The previous and running filter terms start equal to the loaded factors, so the first change
  // is measured from the file's values.
  gFilterFactorLeftPrev = gFilterFactorLeft;
  gFilterFactorRightPrev = gFilterFactorRight;
  gFilterTermLeft = gFilterFactorLeft;
  gFilterTermRight = gFilterFactorRight;
  gFilterCoefLeft = ConvertFilterFactor(gFilterFactorLeft, 1);
  gFilterCoefRight = ConvertFilterFactor(gFilterFactorRight, 1);
  SetRI61SwathEdges(RI61RE2CoilWidth(gSensorCount));
}

void DeriveMG601() {
  DeriveColorMapView();
  DeriveRange1(gCurve1PlotHeight);
  DeriveOffsetAndMode(0);
  // Its geometry entries are always in metres.
  gGeometryUnits = 0;
  // The reading interval is not turned into milliseconds here, unlike for the other products.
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
    // Outside Auto mode the dipole index sets samples per station. In Auto mode it picks letter
    // and spacing; for example, index 4 gives 'H' and 20.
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
  SetTableSwathEdges();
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
  // Index 0..4 maps to 1, 5, 10, 15 or 20 readings. Any other index leaves the length unchanged.
  if (gRunningMeanIndex >= 0 && gRunningMeanIndex < 5)
    gRunningMeanLength = kMeanLengths[gRunningMeanIndex];
  if (gRI384SpareChoice >= 0 && gRI384SpareChoice < 3)
    gRI384SpareChoiceValue = gRI384SpareChoiceValues[gRI384SpareChoice];
  // With the flag off, the code and value are both cleared, whatever choice is stored.
  if (gRI384SpareFlag) {
    gRI384SpareChoiceCode = gRI384SpareChoice + 1;
  } else {
    gRI384SpareChoiceCode = 0;
    gRI384SpareChoiceValue = 0.0;
  }
  // Any nonzero carrier offset gives level 2, since that loop runs last. Otherwise any nonzero
  // calibration offset gives 1, and none gives 0.
  gRI384CalibLevel = 0;
  for (int i = 0; i < 12; i++) {
    if (gCalibOffsets[i] != 0.0) gRI384CalibLevel = 1;
  }
  for (int i = 0; i < 8; i++) {
    if (gRI384CarrierOffsets[i] != 0.0) gRI384CalibLevel = 2;
  }
  gDriftReminderMs = GetDriftReminderSeconds(gDriftReminderIndex) * 1000;
  SetTableSwathEdges();
}

}  // namespace

void DeriveSettingsWorkingValues() {
  // RI38-4 and CS-21 share one routine. Every product not named here takes the default body.
  switch (gProduct) {
    case PRODUCT_MG601: DeriveMG601(); break;
    case PRODUCT_RI61RE2: DeriveRI61RE2(); break;
    case PRODUCT_RI61DI2: DeriveRI61DI2(); break;
    case PRODUCT_RI384:
    case PRODUCT_CS21: DeriveRI384(); break;
    default: DeriveDefaultBody(); break;
  }
}
