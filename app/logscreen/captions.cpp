// The instrument's own captions on the logging screen: the RI38-4
// calibration and dipole lines, the attitude and gradient captions, the bar
// scale labels with the tilt panel, and the status rows beside the numbers.
#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/paint_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

namespace {

enum { LABEL_CHARS = 64 };

// One bar's two labels: the range's top end above the bar, its bottom end
// below. The first bar's labels move 10 pixels left when wider than limit.
struct BarLabels {
  const char* format;
  double top, bottom;
  int left, span;      // x = left + (span - w) / 2, less the shift
  int limitTop, limitBottom;
  bool shiftable;
};

void PaintBarLabels(HDC hdc, const BarLabels& labels, int topY, int bottomY) {
  WCHAR text[LABEL_CHARS];
  int w = FormatAndMeasure(hdc, text, LABEL_CHARS, labels.format, labels.top);
  int shift = labels.shiftable && w > labels.limitTop ? 10 : 0;
  PaintText(hdc, labels.left - shift + (labels.span - w) / 2, topY, text);
  w = FormatAndMeasure(hdc, text, LABEL_CHARS, labels.format, labels.bottom);
  shift = labels.shiftable && w > labels.limitBottom ? 10 : 0;
  PaintText(hdc, labels.left - shift + (labels.span - w) / 2, bottomY, text);
}

void PaintTwoBarLabels(HDC hdc, int x0, int topY) {
  const int half = gBarPanelWidth / 2;
  const int bottomY = gBarWindowTop + 2 + gBarHeight;
  PaintBarLabels(hdc, {"%0.0fmS/m", gScaleMax1, gScaleMin1, x0, half, half, half, true}, topY, bottomY);
  const bool conductivity = (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) && gInphaseUnits == 1;
  PaintBarLabels(hdc, {conductivity ? "%0.0fmS/m" : "%0.0fppt", gScaleMax2, gScaleMin2, half + x0 + 2, half, 0, 0,
                       false},
                 topY, bottomY);
}

void PaintSingleBarLabels(HDC hdc, const char* format, int topY) {
  const int bottomY = gBarWindowTop + gBarHeight;
  if (gPortraitLayout != 1) {
    PaintBarLabels(hdc, {format, gScaleMax1, gScaleMin1, gNumbersWindowLeft, gNumbersPanelWidth, 0, 0, false}, topY,
                   bottomY);
    return;
  }
  PaintBarLabels(hdc, {format, gScaleMax1, gScaleMin1, gBarWindowLeft, gBarPanelWidth, 0, 0, false}, topY, bottomY);
  // The RI61-DI2 leaves the profile's copy out where the attitude row or, in
  // portrait, the tilt row takes its place.
  const bool slam = gNMEAType == 7 && gSLAMPseudoGGA == 1;
  const bool rowInPlace = slam || gTiltEnabled == 1;
  if (gMapVisible == 1 && !(gProduct == PRODUCT_RI61DI2 && rowInPlace))
    PaintBarLabels(hdc, {format, gScaleMax1, gScaleMin1, gProfileLeft, gProfilePlotWidth, 0, 0, false}, topY,
                   bottomY);
}

void PaintTiltLabels(HDC hdc) {
  if (gTiltEnabled == 1) {
    PaintText(hdc, gTiltLabelRects[TILT_LABEL_TITLE].left, gTiltLabelRects[TILT_LABEL_TITLE].top, L"Tilt Meter:");
    PaintText(hdc, gTiltLabelRects[TILT_LABEL_ROLL].left, gTiltLabelRects[TILT_LABEL_ROLL].top, L"Roll:");
    PaintText(hdc, gTiltLabelRects[TILT_LABEL_PITCH].left, gTiltLabelRects[TILT_LABEL_PITCH].top, L"Pitch:");
  } else {
    PaintText(hdc, gTiltLabelRects[TILT_LABEL_TITLE].left, gTiltLabelRects[TILT_LABEL_TITLE].top,
              L"Tilt Meter: Disabled");
  }
}

void PaintAt(HDC hdc, int x, int row, const WCHAR* text) { PaintText(hdc, x, gStatusFieldRects[row].top, text); }

// An indented status row, drawn further left where its indent would carry
// it past the numbers panel's right edge (at most 10 pixels left of the
// panel, clear of the profile and the channel boxes).
void PaintIndentedAt(HDC hdc, int x, int row, const WCHAR* text) {
  PaintAt(hdc, std::min(x, gNumbersWindowLeft + gNumbersPanelWidth - PaintedWidth(hdc, text)), row, text);
}

const WCHAR* DipoleText(bool vertical) { return vertical ? L"Dipole: Vertical" : L"Dipole: Horiz."; }

}  // namespace

void PaintRI384Lines(HDC hdc) {
  if (gProduct != PRODUCT_RI384) return;
  static constexpr const WCHAR* kCalibTexts[3] = {L"Calib: OFF", L"Calib: ON", L"Calib/Offset: ON"};
  SetTextColor(hdc, RGB(0, 0, 255));
  SelectObject(hdc, gFontPanel);
  FillRect(hdc, &gRI384CalibRect, gBrushButtonFace);
  if (gRI384CalibLevel >= 0 && gRI384CalibLevel <= 2)
    PaintText(hdc, gRI384CalibRect.left, gRI384CalibRect.top, kCalibTexts[gRI384CalibLevel]);
  SetTextColor(hdc, RGB(0, 0, 0));
  FillRect(hdc, &gStatusFieldRects[STATUS_DIPOLE], gBrushButtonFace);
  PaintText(hdc, gStatusFieldRects[STATUS_DIPOLE].left, gStatusFieldRects[STATUS_DIPOLE].top,
            L"Dipole Mode: Horizontal");
}

void PaintSlamAndGradientCaptions(HDC hdc) {
  const bool slamProduct = gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_RI38VI2 || gProduct == PRODUCT_RA31 ||
                           gProduct == PRODUCT_MG601;
  if (gNMEAType == 7 && gSLAMPseudoGGA == 1 && gGPSEnabled > 0 && slamProduct) {
    static constexpr const WCHAR* kLabels[4] = {L"Y:", L"P:", L"R:", L"SLAM:"};
    for (int i = 0; i < 4; ++i) PaintText(hdc, gSLAMLabelRects[i].left, gSLAMLabelRects[i].top, kLabels[i]);
  }
  if (gProduct == PRODUCT_MG601)
    PaintText(hdc, gGradientLabelRect.left, TruncToPixel(gNumbersPanelHeight * 0.7) + gNumbersWindowTop,
              L"Gradient [nT/m]");
  if (gProduct == PRODUCT_RI61RE2 && gRE2AlarmType > 0) DrawChannelIndicator(hdc);
}

void PaintBarScaleLabels(HDC hdc) {
  const int x0 = gPortraitLayout == 1 ? gBarWindowLeft : gNumbersWindowLeft;
  // The top labels end a pixel above the bars, descenders included. In
  // portrait the bars sit right under the speed bar: the labels take the
  // middle of the gap, which is a little short of a text where the line
  // pitch is cut (the RI61-RE2 on a narrow screen). The inversion fields'
  // rows, when shown, and the CS-21's attitude band come between the speed
  // bar and that gap.
  int topY = gBarWindowTop - gTextHeight;
  if (gPortraitLayout == 1) {
    const int speedBottom = std::max({gSpeedBarTop + gSpeedBarHeight, static_cast<int>(gInversionBand.bottom),
                                      static_cast<int>(gAttitudeBand.bottom)});
    topY = speedBottom + (gBarWindowTop - speedBottom - gTextHeight) / 2;
  }
  switch (gProduct) {
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_RI38VI2:
    case PRODUCT_RI384:
    case PRODUCT_CS21:
      PaintTwoBarLabels(hdc, x0, topY);
      break;
    case PRODUCT_DI34:
      PaintBarLabels(hdc,
                     {"%0.0fmS/m", gScaleMax1, gScaleMin1, x0, gNumbersPanelWidth, gBarPanelWidth, gBarPanelWidth / 2,
                      true},
                     topY, gBarWindowTop + 2 + gBarHeight);
      break;
    case PRODUCT_MG601:
      PaintSingleBarLabels(hdc, "%0.1f nT/m", topY);
      break;
    default:  // RI61-RE2 and RI61-DI2
      PaintSingleBarLabels(hdc, "%0.1f mV", topY);
      break;
  }
  if (gProduct == PRODUCT_RI61DI2) PaintTiltLabels(hdc);
}

void PaintInstrumentStatusRows(HDC hdc) {
  const int x = gNumbersWindowLeft, x7 = gNumbersWindowLeft + 7;
  if (gInstrumentEnabled < 1) {
    SelectObject(hdc, gFontPanelBold);
    PaintAt(hdc, x, STATUS_MODE, L"Instrument");
    PaintAt(hdc, x, STATUS_BATTERY, L"Disabled");
    SelectObject(hdc, gFontPanel);
    PaintAt(hdc, x, STATUS_CURRENT, L"GXY Mode");
    return;
  }
  const bool narrow = NarrowInfoPanelInUse();
  switch (gProduct) {
    case PRODUCT_RI61DI2:
      PaintAt(hdc, x, STATUS_MODE, L"Mode: ");
      PaintAt(hdc, x, STATUS_BATTERY, L"Battery: ");
      PaintAt(hdc, x, STATUS_CURRENT, L"Current: ");
      break;
    case PRODUCT_RI61RE2:
      PaintAt(hdc, gRE2BatteryLabelLeft, STATUS_BATTERY, narrow ? L"B:" : L"Battery: ");
      PaintAt(hdc, gRE2CurrentLabelLeft, STATUS_CURRENT, narrow ? L"T:" : L"Current: ");
      break;
    case PRODUCT_RA31: {
      static constexpr const WCHAR* kComponents[3] = {L"Component: Both", L"Component: Inph.",
                                                      L"Component: Conductivity"};
      PaintAt(hdc, x, STATUS_MODE, L"Selected for file :");
      PaintIndentedAt(hdc, x7, STATUS_BATTERY, DipoleText(gDipoleMode == 0));
      if (gComponent >= 0 && gComponent <= 2) {
        // The longest name is wider than the numbers panel in the panel
        // font: it takes the RI38's short form rather than run off the
        // screen or under the profile.
        const WCHAR* component = kComponents[gComponent];
        if (PaintedWidth(hdc, component) > gNumbersPanelWidth + 10) component = L"Comp.: Cond.";
        PaintIndentedAt(hdc, x7, STATUS_CURRENT, component);
      }
      break;
    }
    case PRODUCT_RI38:
      PaintAt(hdc, x, STATUS_MODE, L"Selected for file :");
      PaintIndentedAt(hdc, x7, STATUS_BATTERY, DipoleText(gDipoleMode == 0));
      if (gComponent == 0 || gComponent == 1)
        PaintIndentedAt(hdc, x7, STATUS_CURRENT, gComponent == 0 ? L"Comp.: Cond." : L"Comp.: Inph.");
      break;
    case PRODUCT_DI34:
      if (gSurveyMode == 2) {
        PaintAt(hdc, x, STATUS_MODE, L"Survey: Manual");
        PaintFormatted(hdc, x, gStatusFieldRects[STATUS_BATTERY].top, "%4d  Readings", gSamplesPerStation);
      } else {
        PaintAt(hdc, x, STATUS_MODE, L"Selected for file :");
        PaintIndentedAt(hdc, x7, STATUS_BATTERY, DipoleText(gDI34DipoleLetter == 'V'));
        PaintFormatted(hdc, x7, gStatusFieldRects[STATUS_CURRENT].top, "Sep: %5d m", gDI34Spacing);
      }
      break;
    case PRODUCT_RI38VI2:
      PaintAt(hdc, x, STATUS_MODE, L"Selected for file :");
      PaintIndentedAt(hdc, x7, STATUS_BATTERY, DipoleText(gDipoleMode == 0));
      break;
    case PRODUCT_CS21:
      PaintCS21Status(hdc);
      break;
    default:  // MG601 and RI38-4 have no status rows
      break;
  }
}
