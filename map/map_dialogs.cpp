// The map's dialogs, as far as the logging screen's commands need them: the
// map size dialog with its size, guide-line interval and cursor band, and the
// map display options with the grid, map size and colour-map view. OK reports
// what changed in gMapChangeFlags; Cancel restores what the dialog opened
// with.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "common/app_globals.h"
#include "common/message_box.h"
#include "map_services.h"
#include "settings/dialog_kit.h"
#include "settings/settings.h"

// Copies taken when a dialog opens, so Cancel can put back the grid interval and cursor band; the
// map size and scale are kept the same way in gMapSizePrev and gMapScaleSaved.
double gSavedGridInterval = 2.0;
int gSavedCursorBandIndex = 1;
int gSavedCursorBandPixels = 76;

namespace {

// Control IDs of both dialogs, plus SIZE_CHOICES (radio buttons in each of the cursor and position
// size groups, numbered up from their FIRST IDs), TEXT_CHARS (the edit-text buffer) and
// CURSOR_BANDS (entries of the band list).
enum {
  ID_SCALE_SIZE = 1204,
  ID_SCALE_INTERVAL = 1205,
  ID_SCALE_BAND = 1245,
  ID_SCALE_SIZE_UNIT = 1206,
  ID_SCALE_INTERVAL_UNIT = 1207,
  ID_SCALE_INTERVAL_LABEL = 1018,
  ID_CURSOR_SIZE_FIRST = 1214,
  ID_POSITION_SIZE_FIRST = 1225,
  ID_CURSOR_COLOUR = 1210,
  ID_POSITION_COLOUR = 1211,
  ID_PREVIEW = 1223,
  ID_INTERVAL_LABEL = 1011,
  ID_INTERVAL_UNIT = 1013,
  ID_SIZE_UNIT = 1015,
  ID_VIEW_TEXT = 1017,
  ID_SWATH = 1258,
  ID_SWATH_UNIT = 1259,
  ID_SWATH_NOTE = 1019,
  ID_MAP_UNITS = 1260,
  SIZE_CHOICES = 6,
  ID_BASIC_GRID = 1008,
  ID_PARALLEL_LINES = 1009,
  ID_GRID_INTERVAL = 1010,
  ID_LINES_ANGLE = 1012,
  ID_OPTIONS_SIZE = 1014,
  ID_COLOUR_VIEW = 1016,
  TEXT_CHARS = 64,
  CURSOR_BANDS = 7,
};

// Floor for the grid interval taken by the display options; an empty, zero or unparsable entry
// also ends up here.
const double kMinGridInterval = 0.5;

// Text past 63 characters is cut off; empty or non-numeric text reads as 0, since wcstod returns 0
// when nothing converts.
double ReadNumber(HWND dialog, int id) {
  WCHAR text[TEXT_CHARS] = L"";
  GetDlgItemTextW(dialog, id, text, TEXT_CHARS);
  return wcstod(text, nullptr);
}

// A typed map size as a whole number of map units, 1 to a million (a
// larger side would leave less than a pixel per thousand units).
const double kMaxMapSize = 1000000.0;
// NaN and anything below 1 give 1; the fraction is dropped, so 2.7 gives 2, and 5e6 is capped at
// 1000000.
LONG ReadMapSize(HWND dialog, int id) {
  const double size = ReadNumber(dialog, id);
  if (!(size >= 1.0)) return 1;
  return static_cast<LONG>(size < kMaxMapSize ? size : kMaxMapSize);
}

// Any unit outside 0 to 2 shows as the first word.
const WCHAR* UnitWord(int units) {
  static const WCHAR* const kWords[3] = {L"meters", L"feet", L"US feet"};
  return units >= 0 && units < 3 ? kWords[units] : kWords[0];
}

void SetScaleForSize() {
  // Pixels per map unit from the tile width: a 500-pixel tile and a size of 100 give 5; a size of
  // 0 or less leaves the scale unchanged.
  if (gMapSize > 0) gPixelsPerUnit = static_cast<double>(gTileWidth) / static_cast<double>(gMapSize);
}

// Index 0 to 6 gives 10% to 40% of the map window's width in 5% steps, matching the list
// OpenMapScale fills; index 2 with an 800-pixel window gives 160.
int CursorBandPixels(int index) { return static_cast<int>((index * 5.0 + 10.0) * 0.01 * gMapWindowWidth); }

// ---- Map size ----

void OpenMapScale(HWND dialog) {
  // Everything the dialog can change is saved before any control is filled, so RestoreMapScale can
  // put it back.
  gMapSizePrev = gMapSize;
  gMapScaleSaved = gPixelsPerUnit;
  gSavedGridInterval = gGridInterval;
  gSavedCursorBandIndex = gCursorBandIndex;
  gSavedCursorBandPixels = gCursorBandPixels;
  ShowNumber(dialog, ID_SCALE_SIZE, "%.0f", static_cast<double>(gMapSize));
  ShowNumber(dialog, ID_SCALE_INTERVAL, "%.2f", gGridInterval);
  SetDlgItemTextW(dialog, ID_SCALE_SIZE_UNIT, UnitWord(gMapUnits));
  SetDlgItemTextW(dialog, ID_SCALE_INTERVAL_UNIT, UnitWord(gMapUnits));
  // Grid type 1 draws parallel guide lines and any other value a grid; the label follows.
  SetDlgItemTextW(dialog, ID_SCALE_INTERVAL_LABEL, gGridType == 1 ? L"Guide Lines Interval:" : L"Grid Lines Interval:");
  static const WCHAR* const kBands[CURSOR_BANDS] = {L"10", L"15", L"20", L"25", L"30", L"35", L"40"};
  // The seven bands are added in index order, so a list position is a band index.
  for (const WCHAR* band : kBands) SendDlgItemMessageW(dialog, ID_SCALE_BAND, CB_ADDSTRING, 0, (LPARAM)band);
  SendDlgItemMessageW(dialog, ID_SCALE_BAND, CB_SETCURSEL, gCursorBandIndex, 0);
}

// The size never shows less than 1, even while it is typed.
void KeepSizeAtLeastOne(HWND dialog, int id, int) {
  // Only edits of the size or interval fields are checked; the notification code is not used.
  if (id != ID_SCALE_SIZE && id != ID_SCALE_INTERVAL) return;
  // Blank, zero, negative or non-numeric size text is replaced by 1 at once.
  if (ReadNumber(dialog, ID_SCALE_SIZE) < 1.0) SetDlgItemTextW(dialog, ID_SCALE_SIZE, L"1");
}

// Every entry is taken as it stands (a size below 1 counts as 1).
bool TakeMapScale(HWND dialog) {
  // The size is read before the scale is derived from it.
  gMapSize = ReadMapSize(dialog, ID_SCALE_SIZE);
  SetScaleForSize();
  gGridInterval = ReadNumber(dialog, ID_SCALE_INTERVAL);
  const LRESULT band = SendDlgItemMessageW(dialog, ID_SCALE_BAND, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives CB_ERR, a negative value, when nothing is chosen; the old index then stays.
  if (band >= 0 && band < CURSOR_BANDS) gCursorBandIndex = static_cast<int>(band);
  // The pixels are recomputed even for an unchanged index, so they follow the current window
  // width.
  gCursorBandPixels = CursorBandPixels(gCursorBandIndex);
  // The flags compare against the values saved on open; this dialog reports only the map size and
  // the grid interval.
  gMapChangeFlags = 0;
  if (gMapSize != gMapSizePrev) gMapChangeFlags |= MAP_CHANGE_MAP_SIZE;
  if (gGridInterval != gSavedGridInterval) gMapChangeFlags |= MAP_CHANGE_GRID_INTERVAL;
  return true;
}

void RestoreMapScale(HWND) {
  // Clears the flags so the caller sees no change, then puts back every value OpenMapScale saved.
  gMapChangeFlags = 0;
  gMapSize = gMapSizePrev;
  gPixelsPerUnit = gMapScaleSaved;
  gGridInterval = gSavedGridInterval;
  gCursorBandIndex = gSavedCursorBandIndex;
  gCursorBandPixels = gSavedCursorBandPixels;
}

// ---- Map display options ----

struct OptionsCopy {
  // Snapshot taken by OpenDisplayOptions: TakeDisplayOptions compares against it to set the change
  // flags, and RestoreDisplayOptions copies fields back from it.
  LONG mapSize;
  double gridInterval;
  int gridType;
  double linesAngle;
  int colourView;
  int mapUnits;
  int cursorSize;
  int positionSize;
  COLORREF cursorColour;
  COLORREF positionColour;
  int swathIndex;
};
OptionsCopy gOptionsCopy;

// The colour-map items of the product and the ending of the note under
// them, which names what the colour map paints; neither for the DI34-3 and
// the CS-21.
struct ColourViewChoices {
  // items holds count entries; a default-built value has none and a null subject, as for products
  // with no colour map.
  const WCHAR* const* items = nullptr;
  int count = 0;
  const WCHAR* subject = nullptr;
};

ColourViewChoices ColourViewsOfProduct() {
  static const WCHAR* const kRI61DI2[] = {L"Sensor Positions, No Color Image", L"Colour Map View of Channel 1",
                                          L"Colour Map View of Channel 2", L"Colour Map View of Channel 3",
                                          L"Colour Map View of Channel 4/T"};
  static const WCHAR* const kRI61RE2[] = {L"Sensor Positions, No Color Image", L"Colour Map View of Early Channel E",
                                          L"Colour Map View of Late Channel L",
                                          L"Colour Map View of Filtered Channel F"};
  static const WCHAR* const kMG601[] = {L"Sensors Positions, No Color Image", L"Color Map View of Sensors Readings"};
  static const WCHAR* const kRA31[] = {L"Sensor Positions, No Color Image", L"Conductivity Color Map",
                                       L"Inphase Color Map"};
  static const WCHAR* const kRI38[] = {L"Sensor Positions, No Color Image", L"Map of Selected Component/Dipole"};
  static const WCHAR* const kRI38VI2[] = {L"Sensor Positions, No Color Image", L"Conductivity 1.0m Color Map",
                                          L"Inphase 1.0m Color Map", L"Conductivity 0.5 m Color Map",
                                          L"Inphase 0.5m Color Map"};
  static const WCHAR* const kRI384[] = {
      L"Sensor Positions, No Color Image", L"Coil #1 Conductivity Color Map", L"Coil #1 Inphase Color Map",
      L"Coil #2 Conductivity Color Map",   L"Coil #2 Inphase Color Map",      L"Coil #3 Conductivity Color Map",
      L"Coil #3 Inphase Color Map",        L"Coil #4 Conductivity Color Map", L"Coil #4 Inphase Color Map"};
  // Each count must equal the length of its array, since OpenDisplayOptions reads that many items;
  // a list position is the colour-map view number, with 0 showing positions only.
  switch (gProduct) {
    case PRODUCT_RI61DI2: return {kRI61DI2, 5, L"the selected RI61-DI2 channel."};
    case PRODUCT_RI61RE2: return {kRI61RE2, 4, L"the selected RI61-RE2 channel."};
    case PRODUCT_MG601: return {kMG601, 2, L"connected MG601 sensors."};
    case PRODUCT_RA31: return {kRA31, 3, L"the selected RA31-VE2 component."};
    case PRODUCT_RI38: return {kRI38, 2, L"the selected RI38 component and dipole mode."};
    case PRODUCT_RI38VI2: return {kRI38VI2, 5, L"the selected RI38-VI2 Component and Separation."};
    case PRODUCT_RI384: return {kRI384, 9, L"the selected RI38-4 Component and Separation."};
    default: return {};
  }
}

// The note under the colour-map list; blank where the product has no
// colour map.
void ShowColourViewNote(HWND dialog, const WCHAR* subject) {
  // A null subject leaves the note blank; swprintf cuts the text at 256 wide characters.
  WCHAR text[256] = L"";
  if (subject)
    swprintf(text, 256, L"%ls%ls",
             L"Colour Map View - Sensors positions and amplitude are represented by bars creating continuous colour "
             L"image for ",
             subject);
  SetDlgItemTextW(dialog, ID_VIEW_TEXT, text);
}

// Angles fold into -90..90; beyond a half turn either way they mean nothing.
double FoldAngle(double angle) {
  // For example, 120 gives -60 and -135 gives 45; 90 stays 90, while -90 becomes 90.
  if (angle > 90.0 && angle <= 180.0) return angle - 180.0;
  if (angle >= -180.0 && angle <= -90.0) return angle + 180.0;
  // NaN fails every comparison above, so it reaches this test and gives 0, as 200 does.
  if (angle < -180.0 || angle > 180.0 || std::isnan(angle)) return 0.0;
  return angle;
}

// The swath choices of the product, and the unit shown beside them.
int SwathItems(const WCHAR* const** items) {
  static const WCHAR* const kRI61[] = {L"50%",  L"60%",  L"70%",  L"80%",  L"90%",  L"100%",
                                       L"110%", L"120%", L"130%", L"140%", L"150%", L"200%"};
  static const WCHAR* const kMG601[] = {L"0.25", L"0.50", L"0.75", L"1.00", L"1.25", L"1.50", L"1.75", L"2.00"};
  static const WCHAR* const kOthers[] = {L"0.25", L"0.5", L"1.0", L"2.0", L"3.0", L"4.0", L"5.0", L"10.0"};
  // The RI61 choices are twelve percentages of the sensor width; the others are eight widths in
  // map units, and TakeSwath reads the chosen index in the same order.
  if (gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_RI61RE2) {
    *items = kRI61;
    return 12;
  }
  *items = gProduct == PRODUCT_MG601 ? kMG601 : kOthers;
  return 8;
}

const WCHAR* MapUnitWord(int units) {
  static const WCHAR* const kWords[3] = {L"metres", L"feet", L"US feet"};
  return units >= 0 && units < 3 ? kWords[units] : kWords[0];
}

const WCHAR* IntervalUnitWord(int units) {
  static const WCHAR* const kWords[3] = {L"m", L"feet", L"USft"};
  return units >= 0 && units < 3 ? kWords[units] : kWords[0];
}

void ShowUnitTexts(HWND dialog, int units) {
  SetDlgItemTextW(dialog, ID_SIZE_UNIT, MapUnitWord(units));
  SetDlgItemTextW(dialog, ID_INTERVAL_UNIT, IntervalUnitWord(units));
  // The swath unit starts as the map unit word and the product checks after it override it: the
  // RI61-RE2 says Sensors when gSensorCount is nonzero, and the MG601 always says metres.
  const WCHAR* swathUnit = MapUnitWord(units);
  if (gProduct == PRODUCT_RI61DI2) swathUnit = L"Sensor";
  if (gProduct == PRODUCT_RI61RE2) swathUnit = gSensorCount ? L"Sensors" : L"Sensor";
  if (gProduct == PRODUCT_MG601) swathUnit = L"metres";
  SetDlgItemTextW(dialog, ID_SWATH_UNIT, swathUnit);
}

void ShowGridKind(HWND dialog, int gridType) {
  SetDlgItemTextW(dialog, ID_INTERVAL_LABEL, gridType == 1 ? L"Lines Interval:" : L"Grid Interval:");
  // The angle field is enabled only for grid type 1, the parallel lines.
  EnableWindow(GetDlgItem(dialog, ID_LINES_ANGLE), gridType == 1 ? TRUE : FALSE);
}

// Invalidating the owner-drawn preview makes it send WM_DRAWITEM, which DisplayOptionsDlgProc
// passes to DrawMapPreview.
void RepaintPreview(HWND dialog) { InvalidateRect(GetDlgItem(dialog, ID_PREVIEW), nullptr, TRUE); }

void FillSwathList(HWND dialog) {
  const bool stopped = gLoggingState == LOG_STOPPED;
  // An MG601 that is logging with a nonzero sensor count gets one fixed item, twice the sensor
  // separation: a separation of 0.5 shows 1.00.
  if (gProduct == PRODUCT_MG601 && !stopped && gSensorCount != 0) {
    WCHAR fixed[16];
    swprintf(fixed, 16, L"%.2f", 2.0 * gSensorSeparation);
    const WCHAR* item = fixed;
    FillList(dialog, ID_SWATH, &item, 1, 0);
  } else {
    const WCHAR* const* items = nullptr;
    const int count = SwathItems(&items);
    FillList(dialog, ID_SWATH, items, count, gSwathIndex);
  }
  // The list can be changed only while logging is stopped, and never for the RI61-RE2.
  EnableWindow(GetDlgItem(dialog, ID_SWATH), stopped && gProduct != PRODUCT_RI61RE2 ? TRUE : FALSE);
  if (gProduct == PRODUCT_MG601)
    SetDlgItemTextW(dialog, ID_SWATH_NOTE,
                    L"Map Swath - selection valid for one sensor system only, it is fixed (double separation) for "
                    L"two sensors.");
}

void OpenDisplayOptions(HWND dialog) {
  // The snapshot is taken before the RA31 adjustment below, so Cancel restores the view the dialog
  // opened with and OK flags the change.
  gOptionsCopy = {gMapSize,      gGridInterval,    gGridType,  gLinesAngle,    gColorMapView, gMapUnits,
                  gCursorSizeIndex, gPositionSize, gCursorColor, gPositionColor, gSwathIndex};
  gMapSizePrev = gMapSize;
  gSavedGridInterval = gGridInterval;
  // With the RA31 instrument on component 1, view 1 (conductivity) moves to view 2, the same rule
  // ChooseColourView keeps.
  if (gProduct == PRODUCT_RA31 && gInstrumentEnabled && gComponent == 1 && gColorMapView == 1) gColorMapView = 2;
  // An out-of-range size index checks the first button of its group.
  CheckRadioButton(dialog, ID_CURSOR_SIZE_FIRST, ID_CURSOR_SIZE_FIRST + SIZE_CHOICES - 1,
                   ID_CURSOR_SIZE_FIRST + (gCursorSizeIndex >= 0 && gCursorSizeIndex < SIZE_CHOICES ? gCursorSizeIndex : 0));
  CheckRadioButton(dialog, ID_POSITION_SIZE_FIRST, ID_POSITION_SIZE_FIRST + SIZE_CHOICES - 1,
                   ID_POSITION_SIZE_FIRST + (gPositionSize >= 0 && gPositionSize < SIZE_CHOICES ? gPositionSize : 0));
  // The DI34 in survey mode 2 hides the position colour button.
  if (gProduct == PRODUCT_DI34 && gSurveyMode == 2) ShowWindow(GetDlgItem(dialog, ID_POSITION_COLOUR), SW_HIDE);
  CheckRadioButton(dialog, ID_BASIC_GRID, ID_PARALLEL_LINES, gGridType == 1 ? ID_PARALLEL_LINES : ID_BASIC_GRID);
  ShowGridKind(dialog, gGridType);
  ShowNumber(dialog, ID_GRID_INTERVAL, "%.2f", gGridInterval);
  ShowNumber(dialog, ID_LINES_ANGLE, "%.2f", gLinesAngle);
  ShowNumber(dialog, ID_OPTIONS_SIZE, "%.0f", static_cast<double>(gMapSize));
  static const WCHAR* const kUnits[3] = {L"meters", L"feet", L"US Survey Feet"};
  FillList(dialog, ID_MAP_UNITS, kUnits, 3, gMapUnits);
  // Units can be changed only while logging is stopped; TakeDisplayOptions reads them under the
  // same rule.
  EnableWindow(GetDlgItem(dialog, ID_MAP_UNITS), gLoggingState == LOG_STOPPED ? TRUE : FALSE);
  ShowUnitTexts(dialog, gMapUnits);
  FillSwathList(dialog);
  const ColourViewChoices views = ColourViewsOfProduct();
  for (int i = 0; i < views.count; ++i)
    SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(views.items[i]));
  // A view is selected only if the product's list has that item; products without a list get an
  // empty combo box and a blank note.
  if (gColorMapView >= 0 && gColorMapView < views.count)
    SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_SETCURSEL, gColorMapView, 0);
  ShowColourViewNote(dialog, views.subject);
}

// A new colour-map view is taken at once, within what the run can show.
void ChooseColourView(HWND dialog) {
  const LRESULT view = SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_GETCURSEL, 0, 0);
  // CB_ERR, returned when nothing is selected, leaves the view as it was.
  if (view < 0) return;
  gColorMapView = static_cast<int>(view);
  if (gInstrumentEnabled && gProduct == PRODUCT_RA31 && gComponent == 1 && gColorMapView == 1) {
    gColorMapView = 2;
    // The list and gColorMapView are reset together so they agree, and a warning gives the reason.
    SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_SETCURSEL, 2, 0);
    ShowMessageBox(dialog, L"MESSAGEOK", L"WARNING", L"Inphase mode is fixed in the Survey Setup dialog");
  } else if (!gInstrumentEnabled && gColorMapView > 0) {
    // Without an instrument only view 0, positions with no colour, is allowed.
    gColorMapView = 0;
    SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_SETCURSEL, 0, 0);
    ShowMessageBox(dialog, L"MESSAGEOK", L"WARNING", L"Only sensor position avaiable for GXY format");
  }
  RepaintPreview(dialog);
}

void ChooseMapColor(HWND owner, int which) {
  // The custom colours start black on each call and are not kept between calls.
  COLORREF custom[16] = {};
  CHOOSECOLORW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  // A which of 0 edits the cursor colour and any other value the position colour.
  request.rgbResult = which == 0 ? gCursorColor : gPositionColor;
  request.lpCustColors = custom;
  request.Flags = CC_RGBINIT;
  ChooseColorW(&request);  // on cancel rgbResult keeps the preset colour
  (which == 0 ? gCursorColor : gPositionColor) = request.rgbResult;
  // The marker pens are rebuilt from the colours, even when the choice was cancelled.
  CreateMapMarkerPens(1);
}

// The swath width of the chosen index, and its edges.
void TakeSwath(HWND dialog) {
  const int index = ChosenItem(dialog, ID_SWATH, gSwathIndex);
  if (gProduct == PRODUCT_MG601) {
    // While an MG601 logs, the list holds only the fixed double separation, so the index is
    // ignored.
    if (gLoggingState != LOG_STOPPED) return;
    gSwathIndex = index;
    SetTrackSwathWidths();
    return;
  }
  gSwathIndex = index;
  double swath;
  if (gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_RI61RE2) {
    // The sensor width is 1.03, doubled to 2.06 when gSensorCount is nonzero; the RI61-DI2 uses
    // 0.2 for size 4, 0.5 for odd sizes and 1.0 otherwise.
    double sensor = 1.03 * (gSensorCount ? 2.0 : 1.0);
    if (gProduct == PRODUCT_RI61DI2) sensor = gSensorSize == 4 ? 0.2 : (gSensorSize % 2 == 1 ? 0.5 : 1.0);
    // Index 0 to 10 gives 50% to 150% of the sensor width and 11 or more gives 200%: a 1.0 sensor
    // gives 1.0 at index 5 and 2.0 at index 11.
    swath = gSwathIndex >= 11 ? 2.0 * sensor : (gSwathIndex * 0.1 + 0.5) * sensor;
  } else {
    static const double kWidths[8] = {0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 10.0};
    // An index outside the table gives 1.0, the third width.
    swath = kWidths[gSwathIndex >= 0 && gSwathIndex < 8 ? gSwathIndex : 2];
  }
  SetSwathEdgesFromWidth(swath);
}

bool TakeDisplayOptions(HWND dialog) {
  // Map units change only between runs: one file keeps one unit.
  if (gLoggingState == LOG_STOPPED) gMapUnits = ChosenItem(dialog, ID_MAP_UNITS, gMapUnits);
  const LRESULT view = SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_GETCURSEL, 0, 0);
  if (view >= 0) gColorMapView = static_cast<int>(view);
  // Without an instrument, or in the nav edition, the view becomes 0 whatever was chosen.
  if (!gInstrumentEnabled || gNavEdition) gColorMapView = 0;
  // The colour step is derived only once the view is settled, since it depends on the range of
  // that view's quantity.
  gColorStep = ColourStepForView(gColorMapView);
  gMapSize = ReadMapSize(dialog, ID_OPTIONS_SIZE);
  SetScaleForSize();
  // TakeSwath reads the swath list itself; the swath is not among the change flags.
  TakeSwath(dialog);
  gGridType = IsDlgButtonChecked(dialog, ID_PARALLEL_LINES) == BST_CHECKED ? 1 : 0;
  gGridInterval = ReadNumber(dialog, ID_GRID_INTERVAL);
  // Values below 0.5, along with empty text and NaN, all become 0.5.
  if (!(gGridInterval >= kMinGridInterval)) gGridInterval = kMinGridInterval;
  gLinesAngle = FoldAngle(ReadNumber(dialog, ID_LINES_ANGLE));
  // The flags compare against the snapshot, so position size and colour changes made live are
  // reported too; cursor size and colour are never flagged.
  gMapChangeFlags = 0;
  if (gPositionSize != gOptionsCopy.positionSize) gMapChangeFlags |= MAP_CHANGE_POSITION_SIZE;
  if (gPositionColor != gOptionsCopy.positionColour) gMapChangeFlags |= MAP_CHANGE_POSITION_COLOUR;
  if (gColorMapView != gOptionsCopy.colourView) gMapChangeFlags |= MAP_CHANGE_COLOUR_VIEW;
  if (gGridType != gOptionsCopy.gridType) gMapChangeFlags |= MAP_CHANGE_GRID_TYPE;
  if (gGridInterval != gOptionsCopy.gridInterval) gMapChangeFlags |= MAP_CHANGE_GRID_INTERVAL;
  if (gLinesAngle != gOptionsCopy.linesAngle) gMapChangeFlags |= MAP_CHANGE_LINES_ANGLE;
  if (gMapSize != gOptionsCopy.mapSize) gMapChangeFlags |= MAP_CHANGE_MAP_SIZE;
  if (gMapUnits != gOptionsCopy.mapUnits) gMapChangeFlags |= MAP_CHANGE_MAP_UNITS;
  return true;
}

void RestoreDisplayOptions(HWND) {
  // Map size, grid interval, units and swath change only in TakeDisplayOptions, so they need no
  // restoring here.
  gLinesAngle = gOptionsCopy.linesAngle;
  gGridType = gOptionsCopy.gridType;
  gColorMapView = gOptionsCopy.colourView;
  gCursorColor = gOptionsCopy.cursorColour;
  gPositionColor = gOptionsCopy.positionColour;
  gCursorSizeIndex = gOptionsCopy.cursorSize;
  gPositionSize = gOptionsCopy.positionSize;
  // The cursor size and marker pens are rebuilt from the restored values.
  SetCursorSize();
  CreateMapMarkerPens(1);
}

// The preview of the marks and guide lines as the map will draw them.
void DrawPreviewLines(HDC dc, const RECT& r) {
  SelectObject(dc, gPenSilver);
  auto line = [&](int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
  };
  if (gGridType != 1) {
    for (int y = r.top + 30; y < r.bottom; y += 50) line(r.left + 1, y, r.right - 1, y);
    for (int x = r.left + 40; x < r.right; x += 50) line(x, r.top + 1, x, r.bottom - 1);
    return;
  }
  const double a = gLinesAngle;
  // At angle 0 the parallel lines are vertical, at the grid's vertical spacing.
  if (a == 0.0) {
    for (int x = r.left + 40; x < r.right; x += 50) line(x, r.top + 1, x, r.bottom - 1);
    return;
  }
  const double magnitude = std::fabs(a);
  // The spacing shrinks as the angle grows: 4 degrees gives 250, 12 gives 100, and anything past
  // 15 gives 40.
  const int spacing = static_cast<int>(magnitude <= 5.0 ? 1000.0 / magnitude : magnitude <= 15.0 ? 1200.0 / magnitude : 40.0);
  const int w = (r.right - 1) - (r.left + 1);
  // w times tan(90 + a) is how far each line rises across the width; at 45 degrees tan gives -1,
  // so a line's left end sits w pixels below its right end, and the clamp keeps the product inside
  // int range near 0 degrees.
  const double slope = std::tan((90.0 + a) * 3.14159265358979323846 / 180.0);
  const int d = static_cast<int>(std::clamp(w * slope, -1e6, 1e6));
  // Lines start w spacings above the box so slanted ones still cross its top; some lying wholly
  // above are skipped, and the loop stops at the first whose ends are both below, the left one
  // more than 2w below.
  for (int k = -w; k < r.right - 1; ++k) {
    const long long y = r.top + 30 + static_cast<long long>(k) * spacing;
    if (y - d < r.top - 2 * w && y < r.top) continue;
    if (y - d > r.bottom + 2 * w && y > r.bottom) break;
    line(r.left + 1, static_cast<int>(y - d), r.right - 1, static_cast<int>(y));
  }
}

void DrawPreviewMarks(HDC dc, const RECT& r) {
  // The cursor cross is drawn at a fixed point of the preview.
  DrawCursorCross(dc, r.left + 145, r.top + 90);
  // Position sizes 0 to 2 give d = 2, halving the spacing, so smaller marks are drawn closer
  // together.
  const int d = gPositionSize < 3 ? 2 : 1;
  auto row = [&](int x0, int y0, int lastMark) {
    // Each mark steps 3/d right and 14/d down from the last until the row passes the bottom; a
    // lastMark of 0 or more also stops the row after mark lastMark.
    for (int j = 0; lastMark < 0 || j <= lastMark; ++j) {
      const int x = x0 + 3 * j / d, y = y0 + 14 * j / d;
      if (y >= r.bottom) break;
      DrawPositionMarker(dc, x - 19, y + 4, x + 19, y - 4, gPositionSize, gPositionPen, gPositionPen2,
                         gPositionBrush, gPositionColor);
    }
  };
  row(r.left - 1, r.top + 112, -1);
  // One unbounded row runs along the left, then four rows start from the top 40 pixels apart; the
  // fourth stops at mark 5d, so it has 11 marks when d is 2 and 6 when d is 1.
  for (int k = 0; k < 4; ++k) row(r.left + 10 + 40 * k, r.top + 5, k == 3 ? 5 * d : -1);
}

void DrawMapPreview(const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int saved = SaveDC(dc);
  FillRect(dc, &r, gBrushWhite);
  // Clipping to the item keeps the slanted lines and marks inside the preview.
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  DrawPreviewLines(dc, r);
  DrawPreviewMarks(dc, r);
  SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  SelectObject(dc, gPenShadow3);
  Rectangle(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  // A pressed preview swaps the light and dark pens for a sunken look.
  const bool pressed = (item->itemState & ODS_SELECTED) != 0;
  SelectObject(dc, pressed ? gPen3DLight : gPen3DDarkShadow);
  Rectangle(dc, r.left + 3, r.top + 3, r.right - 3, r.bottom - 3);
  SelectObject(dc, pressed ? gPen3DDarkShadow : gPen3DLight);
  MoveToEx(dc, r.left + 3, r.bottom - 4, nullptr);
  LineTo(dc, r.left + 3, r.top + 3);
  LineTo(dc, r.right - 4, r.top + 3);
  if (item->itemState & ODS_FOCUS) {
    const RECT focus = {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    DrawFocusRect(dc, &focus);
  }
  // Restores the pens, brush and clip region changed above.
  RestoreDC(dc, saved);
}

// Clicks that take effect at once (the preview shows them).
void HandleLiveChoice(HWND dialog, int id, int code) {
  // A colour-view choice is taken at once, while a map-units choice only updates the unit texts
  // and the units themselves wait for OK.
  if (id == ID_COLOUR_VIEW && code == CBN_SELCHANGE) {
    ChooseColourView(dialog);
    return;
  }
  if (id == ID_MAP_UNITS && code == CBN_SELCHANGE) {
    ShowUnitTexts(dialog, ChosenItem(dialog, ID_MAP_UNITS, gMapUnits));
    return;
  }
  if (id >= ID_CURSOR_SIZE_FIRST && id < ID_CURSOR_SIZE_FIRST + SIZE_CHOICES) {
    // Radio IDs map to their index within the group.
    gCursorSizeIndex = id - ID_CURSOR_SIZE_FIRST;
    SetCursorSize();
  } else if (id >= ID_POSITION_SIZE_FIRST && id < ID_POSITION_SIZE_FIRST + SIZE_CHOICES) {
    gPositionSize = id - ID_POSITION_SIZE_FIRST;
  } else if (id == ID_CURSOR_COLOUR || id == ID_POSITION_COLOUR) {
    ChooseMapColor(dialog, id == ID_CURSOR_COLOUR ? 0 : 1);
  } else if (id == ID_BASIC_GRID || id == ID_PARALLEL_LINES) {
    ShowGridKind(dialog, id == ID_PARALLEL_LINES ? 1 : 0);
  } else if (id == ID_LINES_ANGLE && code == EN_CHANGE) {
    gLinesAngle = FoldAngle(ReadNumber(dialog, ID_LINES_ANGLE));
  } else {
    // Any other control returns without repainting the preview.
    return;
  }
  RepaintPreview(dialog);
}

// Both are placed as the setup dialogs are and take no C key; Cancel gives
// back what they opened with. Of the two, only the display options save the
// settings file on OK.
const SetupDialogBehaviour kMapScale = {8, false, false, OpenMapScale, TakeMapScale, KeepSizeAtLeastOne,
                                        RestoreMapScale};
const SetupDialogBehaviour kDisplayOptions = {7, false, true, OpenDisplayOptions, TakeDisplayOptions,
                                              HandleLiveChoice, RestoreDisplayOptions};

}  // namespace

INT_PTR CALLBACK MapScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Every message goes to the shared setup-dialog runner.
  return RunSetupDialogMessage(kMapScale, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK DisplayOptionsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The owner-drawn preview is painted here before the shared runner sees the message; TRUE tells
  // the dialog manager the message was handled.
  if (msg == WM_DRAWITEM && wParam == ID_PREVIEW) {
    DrawMapPreview(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return RunSetupDialogMessage(kDisplayOptions, dialog, msg, wParam, lParam);
}
