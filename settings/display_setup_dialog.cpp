// Setup Display Options: each profile channel's colour and line thickness,
// and the amplitude (RI61-DI2) or grid-line component (RA31 family) of the
// profiles. Colours and thicknesses take effect while the dialog is open, so
// the samples show them; Cancel puts every channel back.
#include <cstring>

#include "common/product.h"
#include "settings/dialog_kit.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

namespace {

// Runs the display setup dialog, where the operator picks each profile channel's line colour and
// thickness and, on some products, an amplitude or component choice. InitDisplaySetup snapshots
// gChannelColor and gChannelThickness into gBackup before filling the lists. After that, thickness
// picks and colour picks write straight into those globals and repaint the owner-drawn sample
// button, and DrawLineSampleButton paints that button from the live values. The apply handler
// stores the amplitude mode, rebuilds the profile ticks and recreates the pens. The cancel handler
// copies gBackup back. DisplaySetupDlgProc handles WM_DRAWITEM itself and passes every other
// message to RunSetupDialogMessage with kDisplaySetup.
enum {
  ID_FIRST_COLOR = 658,
  ID_LAST_COLOR = 665,
  ID_FIRST_THICKNESS = 666,
  ID_AMPLITUDE = 1202,
  ID_NOTE_1 = 1312,
  ID_NOTE_2 = 1313,
  DIALOG_CHANNELS = 8,
};

struct ChannelBackup {
  COLORREF colors[SETTINGS_CHANNELS];
  int thickness[SETTINGS_CHANNELS];
};
ChannelBackup gBackup;

int ProductChannelCount() {
  switch (gProduct) {
    case PRODUCT_DI34: return 6;
    case PRODUCT_RI38VI2:
    case PRODUCT_RI384: return 8;
    case PRODUCT_MG601: return 2;
    case PRODUCT_RI61RE2: return 3;
    default: return 4;
  }
}

bool HasAmplitudeChoice() { return gProduct != PRODUCT_DI34 && gProduct != PRODUCT_RI61RE2 && gProduct != PRODUCT_MG601; }

void InitDisplaySetup(HWND dialog) {
  static const WCHAR* const kThickness[] = {L"1 pixel", L"2 pixels", L"3 pixels", L"4 pixels"};
  static const WCHAR* const kAmplitude[] = {L"Linear", L"Compressed"};
  static const WCHAR* const kComponents[] = {L"Conductivity", L"Inphase"};
  memcpy(gBackup.colors, gChannelColor, sizeof gBackup.colors);
  memcpy(gBackup.thickness, gChannelThickness, sizeof gBackup.thickness);
  // Thickness list item k reads k+1 pixels, so the selection is thickness minus one. A thickness
  // of 3 selects "3 pixels" at index 2. Only the first ProductChannelCount() lists are filled; the
  // MG601 fills ids 666 and 667 only.
  for (int i = 0; i < ProductChannelCount(); i++)
    FillList(dialog, ID_FIRST_THICKNESS + i, kThickness, 4, gChannelThickness[i] - 1);
  if (HasAmplitudeChoice())
    FillList(dialog, ID_AMPLITUDE, gProduct == PRODUCT_RI61DI2 ? kAmplitude : kComponents, 2, gAmplitudeMode);
  if (gFont18Italic) {
    for (int id : {ID_NOTE_1, ID_NOTE_2})
      SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(gFont18Italic), TRUE);
  }
}

void DisplaySetupChanged(HWND dialog, int id, int code) {
  // Both ranges are tested on the same id and cannot overlap, so at most one branch acts. Id 668
  // gives thickness channel 2, and 668 - 658 = 10 falls outside the colour range.
  int channel = id - ID_FIRST_THICKNESS;
  if (channel >= 0 && channel < DIALOG_CHANNELS && code == CBN_SELCHANGE) {
    // ChosenItem falls back to the current list position; adding 1 turns the position back into
    // pixels. The colour button of the same channel is invalidated so its sample redraws at the
    // new width.
    gChannelThickness[channel] = ChosenItem(dialog, id, gChannelThickness[channel] - 1) + 1;
    InvalidateRect(GetDlgItem(dialog, ID_FIRST_COLOR + channel), nullptr, TRUE);
  }
  channel = id - ID_FIRST_COLOR;
  if (channel >= 0 && channel < DIALOG_CHANNELS && code == BN_CLICKED) ChooseChannelColor(dialog, channel);
}

// The RA31 family's profile shows the component the grid lines are for.
void RebuildProfileTicks() {
  // Both branches fill gAxisTicksProfile1. Component 1 uses the second scale and gAxisSign[1], and
  // any other value uses the first scale and gAxisSign[0].
  if (gProfileSecondComponent == 1)
    ComputeAxisTicks(gAxisTicksProfile1, gCurve1PlotHeight, gScaleMin2, gScaleMax2, gProfilePixelsPerUnit2,
                     &gAxisSign[1]);
  else
    ComputeAxisTicks(gAxisTicksProfile1, gCurve1PlotHeight, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1,
                     &gAxisSign[0]);
}

bool ApplyDisplaySetup(HWND dialog) {
  // RI38-4 and CS21 skip this block, so their amplitude mode and profile component stay as they
  // were.
  if (gProduct != PRODUCT_RI384 && gProduct != PRODUCT_CS21) {
    // The DI34-3 shows conductivity alone.
    if (HasAmplitudeChoice()) gAmplitudeMode = ChosenItem(dialog, ID_AMPLITUDE, gAmplitudeMode);
    if (gProduct == PRODUCT_DI34) gAmplitudeMode = 0;
    if (gProduct >= 0) {
      gProfileSecondComponent = gAmplitudeMode;
      RebuildProfileTicks();
    }
  }
  // Every apply, even one that changed nothing, restarts the strip charts, zeroes both bar
  // counters and recreates the channel pens, so the plots pick up the new colours and thicknesses.
  StartStripChartsAfresh();
  gBars1Drawn = 0;
  gBars2Drawn = 0;
  CreateChannelPens(1);
  return true;
}

// Only colours and thicknesses are restored, because they are the only values written before
// apply; gAmplitudeMode is written by apply alone.
void CancelDisplaySetup(HWND) {
  memcpy(gChannelColor, gBackup.colors, sizeof gBackup.colors);
  memcpy(gChannelThickness, gBackup.thickness, sizeof gBackup.thickness);
}

const SetupDialogBehaviour kDisplaySetup = {0, false, true, InitDisplaySetup, ApplyDisplaySetup, DisplaySetupChanged,
                                       CancelDisplaySetup};

}  // namespace

// Paints a white, 3D-edged button with a sample stroke in the channel's pen. The stroke is
// horizontal at t+10 when raised and runs from t+6 down to t+14 when pressed. The pen is created
// on each paint and deleted only after the old pen is selected back.
void DrawLineSampleButton(HWND, const DRAWITEMSTRUCT* item) {
  int channel = static_cast<int>(item->CtlID) - ID_FIRST_COLOR;
  if (channel < 0 || channel >= DIALOG_CHANNELS) return;
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  int l = r.left, t = r.top, right = r.right, b = r.bottom;
  bool pressed = (item->itemState & ODS_SELECTED) != 0;
  HPEN channelPen = CreatePen(PS_SOLID, gChannelThickness[channel], gChannelColor[channel]);
  HGDIOBJ oldPen = SelectObject(dc, gPenShadow3);
  HGDIOBJ oldBrush = SelectObject(dc, gBrushWhite);
  Rectangle(dc, l, t, right, b);
  const POINT light[3] = {{l + 1, b - 3}, {l + 1, t + 1}, {right - 3, t + 1}};
  // A pressed button swaps the light and dark edges, so it looks sunken.
  SelectObject(dc, pressed ? gPen3DDarkShadow : gPen3DLight);
  Polyline(dc, light, 3);
  if (pressed) {
    const POINT inner[3] = {{l + 1, b - 3}, {right - 3, b - 3}, {right - 3, t + 1}};
    SelectObject(dc, gPen3DLight);
    Polyline(dc, inner, 3);
  }
  const POINT raised[3] = {{l, b - 1}, {right - 1, b - 1}, {right - 1, t}};
  const POINT sunken[3] = {{l, b - 1}, {l, t}, {right - 1, t}};
  SelectObject(dc, gPen3DDarkShadow);
  Polyline(dc, pressed ? sunken : raised, 3);
  SelectObject(dc, channelPen);
  MoveToEx(dc, l + 3, pressed ? t + 6 : t + 10, nullptr);
  LineTo(dc, right - 5, pressed ? t + 14 : t + 10);
  if (item->itemState & ODS_FOCUS) {
    RECT focus = {l + 3, t + 3, right - 4, b - 4};
    DrawFocusRect(dc, &focus);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(channelPen);
}

// Opens the system colour chooser for one channel. If the chooser is cancelled or fails, the
// colour is left unchanged; otherwise the chosen colour is stored at once and the sample is
// repainted.
void ChooseChannelColor(HWND dialog, int channel) {
  // The chooser's own colours last for the program's run.
  static COLORREF customColors[16];
  if (channel < 0 || channel >= DIALOG_CHANNELS) return;
  CHOOSECOLORW chooser = {};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = dialog;
  chooser.rgbResult = RGB(0, 0, 0);
  chooser.lpCustColors = customColors;
  chooser.Flags = CC_ANYCOLOR;
  if (!ChooseColorW(&chooser)) return;
  gChannelColor[channel] = chooser.rgbResult;
  InvalidateRect(GetDlgItem(dialog, ID_FIRST_COLOR + channel), nullptr, TRUE);
}

INT_PTR CALLBACK DisplaySetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    // Every WM_DRAWITEM returns TRUE, including one for an id outside the colour range, which
    // DrawLineSampleButton ignores.
    DrawLineSampleButton(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return RunSetupDialogMessage(kDisplaySetup, dialog, msg, wParam, lParam);
}

// RA31 and RI38 share one layout; any product not listed gets the generic "DISPLAYSETUP".
const WCHAR* DisplaySetupTemplate(int product) {
  switch (product) {
    case PRODUCT_MG601: return L"DISPLAYSETUP601";
    case PRODUCT_RI61RE2: return L"DISPLAYSETUPRE2";
    case PRODUCT_RA31:
    case PRODUCT_RI38: return L"DISPLAYSETUP31";
    case PRODUCT_DI34: return L"DISPLAYSETUP34";
    case PRODUCT_RI38VI2: return L"DISPLAYSETUP38VI2";
    case PRODUCT_RI384: return L"DISPLAYSETUP384";
    case PRODUCT_CS21: return L"DISPLAYSETUPCS21";
    default: return L"DISPLAYSETUP";
  }
}

INT_PTR RunDisplaySetupDialog(HWND owner) {
  return RunDialogLayout(owner, DisplaySetupTemplate(gProduct), DisplaySetupDlgProc);
}
