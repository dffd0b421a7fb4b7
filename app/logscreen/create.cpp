// Creation of the logging screen: every child it will ever hold, with a first
// geometry that the survey start's layout replaces. Also its size handler and
// the channel selector buttons' visibility.
#include "app/logscreen/logscreen.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

namespace {

// The & marks each label's Alt-key letter. Entry i labels soft button i (0-3) of the row.
constexpr const WCHAR* kMonitoringLabelsRI61[SOFT_BUTTON_COUNT] = {L"&File", L"N&ull", L"E&xit", L"&Menu"};
constexpr const WCHAR* kMonitoringLabels[SOFT_BUTTON_COUNT] = {L"&File", L"Map &Size", L"E&xit", L"&Menu"};
constexpr const WCHAR* kStandByLabels[SOFT_BUTTON_COUNT] = {L"&Go", L"&QLine", L"E&xit", L"&Menu"};
constexpr const WCHAR* kMapButtonLabels[MAP_BUTTON_COUNT] = {
    L"&Lf", L"&Rt", L"U&p", L"&Dn", L"Zm&+", L"Zm&-", L"&Fit All", L"Enter Rev&iew", L"&Exit Review"};

// A is the top of a bottom strip eight text lines tall. With H=600 and P=20, A=440 and the numbers
// panel is 4*20+10=90 high (130 for the RE2 and MG601), so the panel's top is 350. The bars get
// 440-90-20-60=270 pixels, the soft buttons start at 458 and each is (600-458-6-16)/4=30 high.
void SetInitialGeometry() {
  const int P = gTextLinePitch, W = gScreenWidth, H = gScreenHeight;
  const int A = H - 8 * P;
  for (int i = 0; i < 4; ++i) gBarLastTop[i] = -1;
  gCurveWindowLeft = 20;
  gCurveWindowTop = 20;
  gCurveWindowHeight = A - 20;
  gNumbersPanelWidth = 110;
  gNumbersWindowLeft = W - 110 - 20;
  const bool tall = gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_MG601;
  gNumbersPanelHeight = tall ? 6 * P + 10 : 4 * P + 10;
  gNumbersWindowTop = A - gNumbersPanelHeight;
  gCurveWindowWidth = W - 110 - 2 * 20 - 20;
  gBarWindowLeft = gNumbersWindowLeft;
  gBarWindowTop = 20;
  gBarPanelWidth = 110;
  gBarHeight = A - gNumbersPanelHeight - 20 - 3 * P;
  gNumbersLeftMargin = 10;
  gNumbersTextRect = {gNumbersLeftMargin + 20, 7, 110, gNumbersPanelHeight - 5};
  gNumbersPanelRect = {0, 0, 110, gNumbersPanelHeight};
  if (gProduct == PRODUCT_RI61RE2) {
    // Six value rows when a sensor count of 1 or more is set, three otherwise; each row is one
    // line pitch below the last, from 7 pixels down.
    const int rows = gSensorCount >= 1 ? 6 : 3;
    for (int k = 0; k < rows; ++k)
      gRE2ValueRects[k] = {gNumbersTextRect.left + 10, 7 + k * P, 110, 7 + (k + 1) * P};
  }
  gSoftButtonWidth = 110 - 2;
  gSoftButtonLeft = W - gSoftButtonWidth - 20;
  gSoftButtonTop = A + P - 2;
  gSoftButtonGap = 2;
  gSoftButtonBottomMargin = 16;
  // Four buttons with three 2-pixel gaps and a 16-pixel bottom margin fill the space from the top
  // of the buttons down to the screen height.
  gSoftButtonHeight = (H - gSoftButtonTop - 3 * 2 - 16) / 4;
  gSpeedBarLeft = 20;
  gSpeedBarTop = A + P - 2;
  gSpeedBarWidth = gCurveWindowWidth;
  gSpeedBarHeight = 8;
  UpdateSpeedPixelsPerUnit();
  // The square map comes from the curve height; the profile starts 5 pixels to its right and takes
  // the rest of the curve width.
  SetMapWindowSquare(gCurveWindowHeight);
  gProfileLeft = gMapWindowLeft + gMapWindowWidth + 5;
  gSideStripLeft = 5;
  gSideStripWidth = 5;
  gBarWindowGap = 2;
  gProfilePlotWidth = gCurveWindowWidth - gMapWindowWidth - 5;
  gMapButtonTop = gSpeedBarTop + gSpeedBarHeight + 2;
  // Three map-button rows with two 2-pixel gaps and the 16-pixel margin share the space below the
  // speed bar.
  gMapButtonHeight = (H - gMapButtonTop - 2 * 2 - 16) / 3;
}

// Two half bars sit side by side with a 2-pixel gap. For example, a 110-pixel panel gives halves
// of 54 and a base of 26.
void SetBarHalves() {
  gBarHalfWidth = (gBarPanelWidth - 2) / 2;
  gBarBaseY = (gBarHalfWidth - 2) / 2;
  gBarPlotHeight = gBarHeight;
}

// Creates a display child; a window that cannot be made is reported to the
// caller, which then fails the logging screen's creation.
HWND CreateDisplay(HWND parent, const WCHAR* className, int id, bool visible, int x, int y, int width, int height,
                   bool* failed) {
  // Display children get a border and no tab stop; only buttons take WS_TABSTOP.
  const DWORD style = WS_CHILD | WS_BORDER | (visible ? WS_VISIBLE : 0);
  HWND child = CreateWindowExW(0, className, L"", style, x, y, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gInstance, nullptr);
  // The flag is only ever set, never cleared, so one failure among several calls still reaches the
  // caller's check.
  if (!child) *failed = true;
  return child;
}

HWND CreateButton(HWND parent, const WCHAR* label, int id, DWORD style, int x, int y, int width, int height) {
  return CreateWindowExW(0, L"BUTTON", label, WS_CHILD | WS_TABSTOP | style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gInstance, nullptr);
}

void MakeDefaultWithFont(HWND button, bool defaultButton) {
  if (!button) return;
  // BM_SETSTYLE with FALSE leaves the redraw to the WM_SETFONT that follows, which redraws.
  if (defaultButton) SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(ButtonFont()), TRUE);
}

// The buttons stack down at a pitch of height plus gap, with ids ID_SOFT_BUTTON_FIRST + i, so both
// rows carry the same four ids. Only button 0 is made the default.
void CreateSoftButtonRow(HWND parent, HWND* row, const WCHAR* const* labels, bool visible) {
  for (int i = 0; i < SOFT_BUTTON_COUNT; ++i) {
    const int y = gSoftButtonTop + i * (gSoftButtonHeight + gSoftButtonGap);
    row[i] = CreateButton(parent, labels[i], ID_SOFT_BUTTON_FIRST + i, BS_PUSHBUTTON | (visible ? WS_VISIBLE : 0),
                          gSoftButtonLeft, y, gSoftButtonWidth, gSoftButtonHeight);
    MakeDefaultWithFont(row[i], i == 0);
  }
}

// count is how many selector boxes are made; slotOffset shifts the column by whole pitches from
// the numbers window top, and a negative offset starts above it.
struct ChannelBoxes {
  int count;
  int slotOffset;
};

ChannelBoxes ChannelBoxesCreated() {
  switch (gProduct) {
    case PRODUCT_MG601:
    case PRODUCT_RI61RE2:
      return {3, 1};
    case PRODUCT_RI61DI2:
    case PRODUCT_RI38VI2:
      return {4, 0};
    case PRODUCT_RI384:
    case PRODUCT_CS21:
      return {8, -4};
    default:  // RA31-VE2, RI38, DI34-3
      return {2, 2};
  }
}

// Box i sits at numbers top + (i + offset) * pitch + 10. For example, with a pitch of 28, the
// RI38-4's first box (offset -4) sits 102 pixels above the numbers window.
void CreateChannelBoxes(HWND parent) {
  const ChannelBoxes boxes = ChannelBoxesCreated();
  const int x = gNumbersWindowLeft - 17;
  const int pitch = gSoftButtonHeight - 2;
  for (int i = 0; i < boxes.count; ++i)
    gChannelCheckBoxes[i] = CreateButton(parent, L"", ID_CHANNEL_BOX_FIRST + i, BS_RADIOBUTTON, x,
                                         gNumbersWindowTop + (i + boxes.slotOffset) * pitch + 10, 14, 14);
  // The second row's boxes take the same control ids as the first row's first boxes, and start
  // three pitches down.
  if (gProduct == PRODUCT_RI61RE2) {
    for (int i = 0; i < CHANNEL_BOX_SECOND_ROW; ++i)
      gChannelCheckBoxes2[i] = CreateButton(parent, L"", ID_CHANNEL_BOX_FIRST + i, BS_RADIOBUTTON, x,
                                            gNumbersWindowTop + (i + 3) * pitch + 10, 14, 14);
  }
}

// These products get a colour bar 244 pixels wide; the others get one 142 wide.
bool WideColorBar() {
  return gProduct == PRODUCT_RA31 || gProduct == PRODUCT_RI38VI2 || gProduct == PRODUCT_RI384 ||
         gProduct == PRODUCT_CS21;
}

// The number of selector buttons ShowChannelCheckBoxes serves.
int ChannelBoxesShown() {
  // This count can differ from the number created: the RI38 makes 2 but shows none, and the
  // RI38-VI2 shows 2 or 4 depending on its type.
  switch (gProduct) {
    case PRODUCT_RI61RE2:
      return 3;
    case PRODUCT_RI61DI2:
      return 4;
    case PRODUCT_RA31:
    case PRODUCT_DI34:
      return 2;
    case PRODUCT_RI38VI2:
      return gRI38VI2Type == 1 ? 2 : 4;
    case PRODUCT_RI384:
    case PRODUCT_CS21:
      return 8;
    default:  // RI38
      return 0;
  }
}

void SetBox(HWND box, bool checked) {
  if (box) SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ShowBox(HWND box, bool shown) {
  if (box) ShowWindow(box, shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

HFONT ButtonFont() {
  // Either dimension above 1100 pixels switches the buttons to the 28-point semibold font.
  return gScreenWidth > 1100 || gScreenHeight > 1100 ? gFont28Semibold : gFont18Semibold;
}

HFONT PauseHintFont() { return gScreenWidth >= 1000 ? gFont20Light : gFontPanel; }

LRESULT ScreenLogOnCreate(HWND hwnd, UINT, WPARAM, LPARAM) {
  // Defaults are set first, then settings load and product overrides apply, so the bar halves and
  // every window below use whatever those leave in the globals.
  SetInitialGeometry();
  LoadSaveSettings(SETTINGS_LOAD);
  ApplyProductOverrides();
  InitRecordLetterTable();
  SetBarHalves();
  InitOpenFileName();

  bool failed = false;
  // All three curve windows share one id and one geometry, and are created hidden.
  HWND* curves[3] = {&gCurveWnd1, &gCurveWnd2, &gCurveWnd3};
  for (HWND* curve : curves)
    *curve = CreateDisplay(hwnd, L"CurveWnd", ID_CURVE_WND, false, gCurveWindowLeft, gCurveWindowTop,
                           gCurveWindowWidth, gCurveWindowHeight, &failed);
  gDecayWnd = CreateDisplay(hwnd, L"DecayWnd", ID_DECAY_WND, false, gBarWindowLeft, gBarWindowTop, gBarPanelWidth,
                            gBarHeight, &failed);
  gBarQWnd = CreateDisplay(hwnd, L"BarQWnd", ID_BAR_Q_WND, false, gBarWindowLeft, gBarWindowTop, gBarHalfWidth,
                           gBarHeight, &failed);
  gBarIWnd = CreateDisplay(hwnd, L"BarIWnd", ID_BAR_I_WND, false, gBarWindowLeft + gBarHalfWidth + 2, gBarWindowTop,
                           gBarHalfWidth, gBarHeight, &failed);
  // The numbers window is created 50 pixels taller than the panel height.
  gNumbersWnd = CreateDisplay(hwnd, L"NumbersWnd", ID_NUMBERS_WND, true, gNumbersWindowLeft, gNumbersWindowTop,
                              gNumbersPanelWidth, gNumbersPanelHeight + 50, &failed);
  gMapWnd = CreateDisplay(hwnd, L"MapWnd", ID_MAP_WND, true, gMapWindowLeft, gMapWindowTop, gMapWindowWidth,
                          gMapWindowHeight, &failed);
  if (WideColorBar())
    gColorBarWnd = CreateDisplay(hwnd, L"ColorBarWnd", ID_COLOR_BAR_WND, false, 30, 25, 244, 296, &failed);
  else
    gColorBarWnd = CreateDisplay(hwnd, L"ColorBarWnd", ID_COLOR_BAR_WND, false, 40, 25, 142, 296, &failed);
  // A screen without its displays cannot serve a survey: the frame is told
  // at once instead of building buttons on a window that is going away.
  if (failed) return -1;

  // Negative product codes other than the MG601 get the Null label on button 1; the rest get Map
  // Size.
  CreateSoftButtonRow(hwnd, gSoftButtons, gProduct < 0 && gProduct != PRODUCT_MG601 ? kMonitoringLabelsRI61
                                                                                        : kMonitoringLabels,
                      true);
  // The stand-by row is made hidden with the same positions and ids as the monitoring row.
  CreateSoftButtonRow(hwnd, gStandByButtons, kStandByLabels, false);
  // The pause button reuses the first soft-button id, spans two button heights and starts hidden.
  gPauseButton = CreateButton(hwnd, L"P A U S E", ID_SOFT_BUTTON_FIRST, BS_PUSHBUTTON, gNumbersWindowLeft,
                              gSoftButtonTop, gNumbersPanelWidth, 2 * gSoftButtonHeight);
  MakeDefaultWithFont(gPauseButton, true);
  for (int i = 0; i < MAP_BUTTON_COUNT; ++i) {
    // The first geometry puts the map buttons 10 pixels apart in the curve area's last quarter.
    const int x = gCurveWindowLeft + gCurveWindowWidth - gCurveWindowWidth / 4 + 10 * i;
    gMapButtons[i] = CreateButton(hwnd, kMapButtonLabels[i], ID_MAP_BUTTON_FIRST + i, BS_PUSHBUTTON, x,
                                  gMapButtonTop, 10, gMapButtonHeight);
    MakeDefaultWithFont(gMapButtons[i], false);
  }
  CreateChannelBoxes(hwnd);
  // The speed window is made after the early return, so its failure is caught by the final return
  // instead.
  gSpeedWnd = CreateDisplay(hwnd, L"SpeedWnd", ID_SPEED_WND, true, gSpeedBarLeft, gSpeedBarTop, gSpeedBarWidth,
                            gSpeedBarHeight, &failed);
  return failed ? -1 : 0;
}

LRESULT ScreenLogOnSize(HWND hwnd, UINT, WPARAM, LPARAM) {
  RECT client;
  GetClientRect(hwnd, &client);
  return 0;
}

void ShowChannelCheckBoxes(int show) {
  if (gProduct == PRODUCT_MG601) return;
  const int count = ChannelBoxesShown();
  // Boxes are shown only in the non-nav edition, with a colour map view chosen and both GPS and
  // map on. Otherwise every box, including the RE2's second row, is hidden.
  const bool allowed = gNavEdition == 0 && gColorMapView >= 1 && gGPSEnabled >= 1 && gMapVisible >= 1;
  if (!show || !allowed) {
    for (int i = 0; i < count; ++i) ShowBox(gChannelCheckBoxes[i], false);
    if (gProduct == PRODUCT_RI61RE2)
      for (int i = 0; i < CHANNEL_BOX_SECOND_ROW; ++i) ShowBox(gChannelCheckBoxes2[i], false);
    return;
  }
  for (int i = 0; i < count; ++i) {
    SetBox(gChannelCheckBoxes[i], false);
    ShowBox(gChannelCheckBoxes[i], true);
  }
  const bool secondRow = gProduct == PRODUCT_RI61RE2 && gSensorCount >= 1;
  if (secondRow) {
    for (int i = 0; i < CHANNEL_BOX_SECOND_ROW; ++i) {
      SetBox(gChannelCheckBoxes2[i], false);
      ShowBox(gChannelCheckBoxes2[i], true);
    }
  }
  // An RA31 recording component 1 hides box 0.
  if (gProduct == PRODUCT_RA31 && gComponent == 1) ShowBox(gChannelCheckBoxes[0], false);

  // Views 1, 2, ... of the RI38-4 and CS-21 sit on buttons 1, 5, 2, 6, ...
  static constexpr int kEightBoxButton[8] = {1, 5, 2, 6, 3, 7, 4, 8};
  // For example, view 2 checks button 5 and view 3 checks button 2.
  int button = gColorMapView;
  if ((gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) && button >= 1 && button <= 8)
    button = kEightBoxButton[button - 1];
  // A view outside the product's buttons (a hand-edited settings file)
  // checks nothing rather than a button that is not there.
  if (button >= 1 && button <= count) SetBox(gChannelCheckBoxes[button - 1], true);
  // The second row is checked by the view number directly, with no remapping.
  if (secondRow && gColorMapView >= 1 && gColorMapView <= CHANNEL_BOX_SECOND_ROW)
    SetBox(gChannelCheckBoxes2[gColorMapView - 1], true);
}
