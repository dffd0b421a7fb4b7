// Pieces the logging screen's layout operations share between their files.
#pragma once

#include <windows.h>

// A real product truncated toward zero, as every pixel taken from one is.
inline int TruncToPixel(double value) { return static_cast<int>(value); }

// The RI61-DI2 shows the tilt meter's row (its title says when the tilt
// meter is disabled).
bool HasTiltRow();
// The products whose numbers panel holds six lines (the others four).
bool HasTallNumbersPanel();
// The width of an item of the tilt row: its title (0), the roll label (1)
// and value (2), the pitch label (3) and value (4).
int TiltRowItemWidth(HDC hdc, int item);
// The top line's fields whose places depend on the view (ApplyPanelLayout):
// the DI34-3's Manual-mode hint and line count, the RI38-4's dipole mode
// and calibration state, which a screen under 800 pixels has no room for on
// the top line over the map, and the RI61-RE2's channel indicator and
// marker.
void LayoutTopLineFieldsOfView(HDC hdc);

// The sample the map size's field on the top line is as wide as.
inline constexpr const WCHAR* kMapSizeSample = L"Map Size: 99999 meters";

// The RI61-RE2's channel indicator centred over the map's middle on the top
// line, as the status panel first lays it out.
void LayoutChannelIndicator(HDC hdc);
// The indicator and the marker field for the current view, each clear of the
// other and of the top line's other fields (gMarkerRect holds the view's own
// place for the marker on entry).
void LayoutRE2IndicatorAndMarker(HDC hdc);

// The line a map narrowed for the profile beside it leaves free under its
// speed bar (and the inversion rows there), on a landscape screen with the
// map shown; empty elsewhere.
extern RECT gLineUnderMap;
// The tilt row goes on that line.
bool TiltRowFitsUnderMap();

// A profile plot this wide takes the narrow (stacked) information panel
// beside the map on a landscape screen.
bool IsNarrowProfilePlot(int plotWidth);
// The current view uses the narrow information panel: a landscape screen
// with a narrow profile plot. A portrait screen always stacks its two blocks
// in the column left of the map buttons, however wide its profile.
bool NarrowInfoPanelInUse();

// Places the speed bar and recomputes its pixels per speed unit.
void PlaceSpeedBar(int left, int top, int width, bool shown);
void UpdateSpeedPixelsPerUnit();
// The square map window at the top left corner, with its tile sizes.
void SetMapWindowSquare(int side);

// The product step: bar windows, bar geometry and the profile windows the
// product adds to the first one.
void PlaceProductBarsAndProfiles(bool portrait);

// Soft buttons and pause button, map buttons, enabling, channel boxes.
void PlaceSoftButtons(bool portrait);
void PlaceMapButtons(bool portrait);
void PlaceChannelCheckBoxes(bool portrait);

// The font the logging screen's buttons are made with.
HFONT ButtonFont();

// Moves a child and shows or hides it (a null window is left alone).
void PlaceChild(HWND child, int x, int y, int width, int height, bool shown);

// Measuring sample strings for the panel layouts: the width of text in font
// on hdc. gMeasuredHeight holds the height of the latest measurement.
int MeasureText(HDC hdc, HFONT font, const WCHAR* text);
extern int gMeasuredHeight;

// A rectangle of the given width and height at (left, top).
inline RECT RectAt(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// The RI38-4 and CS-21 inversion panel is shown (the fields sit on the
// logging screen itself).
bool InversionPanelShown();
// Height of the rows the inversion fields need in a band this wide (0 while
// the panel is not shown).
int InversionBandHeight(int width);
// The five fields under the profiles hold in one row between a map of this
// side and the bars.
bool InversionRowFitsBesideMap(int side);
// The rows the screen layout of the current view keeps free for the
// inversion fields; empty where they take the places beside the map.
extern RECT gInversionBand;
// Places the inversion fields in the current view's band or beside the map.
void LayoutInversionFields(HDC hdc);

// The CS-21's status rows beside its attitude indicator: the width of a
// label with its value and the height of a row, in the panel fonts.
struct CS21StatusSize {
  int width;
  int rowHeight;
};
CS21StatusSize MeasureCS21Status();
// The CS-21's attitude indicator and status rows fit at the left of a
// profile area of this width and height, leaving the strip charts half its
// width.
bool AttitudeFitsBesideCharts(int width, int height);
// Height of the band under the speed bar that holds them elsewhere, in a
// band this wide.
int AttitudeBandHeight(int width);
// That band, in the current view; empty where they stand beside the
// charts (or the product is not the CS-21).
extern RECT gAttitudeBand;
// Places the indicator at the profile's left (top being the profile's top,
// width the room there) and gives the width the box takes; or in the band;
// or nowhere, where the screen has room for neither.
int PlaceAttitudeBesideCharts(int top, int width);
void PlaceAttitudeInBand();
void PlaceAttitudeNowhere();
// The status rows' labels, values and frames where the indicator was
// placed (ApplyPanelLayout), and the frames and labels painted.
void LayoutCS21Status(HDC hdc);
void PaintCS21Status(HDC hdc);
extern RECT gCS21StatusFrames[2];

// Widens the column a portrait screen stacks its information panel in to
// hold a coordinate row in the panel font (never below 140 pixels). A
// landscape screen keeps its blocks at least this wide too.
void FitInfoColumnToText(HWND window);

// The width of each of the two blocks of the information panel along the
// bottom of a landscape screen with the map hidden, a quarter of the profile
// column's, and the right edge of the two: never narrower than a coordinate
// row needs, so that a screen below 800 pixels takes room from the soft
// buttons beside them.
int MapHiddenBlockWidth();
int MapHiddenBlocksRight();
