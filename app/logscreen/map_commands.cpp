// The logging screen's map commands: the map keys and buttons, map review,
// the map size and display options dialogs with the rebuilds they ask for,
// Toggle View, and the channel boxes that choose the colour-mapped quantity.
#include <algorithm>

#include "app/logscreen/logscreen.h"
#include "app/logscreen/commands_internal.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "common/message_box.h"
#include "datafile/datafile.h"

namespace {

// The logging screen's map commands arrive through RunMapCommand and RunChannelBoxCommand. The map
// size and display options dialogs report what changed in gMapChangeFlags, which is cleared before
// each dialog opens; the flags then choose which layers to rebuild. Map review saves the map size,
// scale and colour-map view on entry, and ExitMapReview or EndMapReviewAfterStop puts them back.
// The enum gives indexes into gMapButtons: 4 to 6 are zoom buttons, and 7 and 8 swap places as the
// enter and exit review buttons.
enum { REVIEW_ENTER_BUTTON = 7, REVIEW_EXIT_BUTTON = 8, ZOOM_FIRST_BUTTON = 4, ZOOM_LAST_BUTTON = 6 };

// ClampGridInterval raises any smaller interval to this value, tells the user and saves the
// settings.
const double kMinGridInterval = 0.5;

// The colour-map view before review, given back when review ends.
int gReviewColourView = 0;

// A file counts as open whenever the shared handle is anything but INVALID_HANDLE_VALUE.
bool DataFileOpen() { return gDataFile.load() != INVALID_HANDLE_VALUE; }

// A button that was never created (null) is skipped.
void ShowMapButton(int index, bool shown) {
  if (gMapButtons[index]) ShowWindow(gMapButtons[index], shown ? SW_SHOW : SW_HIDE);
}

void EnableMapButton(int index, bool enabled) {
  if (gMapButtons[index]) EnableWindow(gMapButtons[index], enabled ? TRUE : FALSE);
}

// Enabling and visibility follow the same flag for every button in the row; null entries are
// skipped.
void ShowStandByRow(bool shown) {
  for (HWND button : gStandByButtons) {
    if (!button) continue;
    EnableWindow(button, shown ? TRUE : FALSE);
    ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
  }
}

// Draws the title at once on a fresh DC instead of waiting for a paint; with no DC nothing is
// drawn.
void DrawChannelTitleNow() {
  HDC hdc = GetDC(gScreenLogWnd);
  if (!hdc) return;
  DrawMapChannelTitle(hdc);
  ReleaseDC(gScreenLogWnd, hdc);
}

// The map pixel of a position: map units from the origin at the scale in
// force, rounded as every painter rounds.
int ToMapPixel(double value, double origin) { return static_cast<int>((value - origin) * gPixelsPerUnit + 0.5); }

struct TileSpan {
  int columnMin, columnMax, rowMin, rowMax;
};

// Converts the data extent's two corners to tiles and takes min and max of each axis, so the span
// holds whichever corner lands in the lower tile. The tile-local offsets are thrown away.
TileSpan DataExtentTiles() {
  int columns[2], rows[2], localX, localY;
  PixelToTile(ToMapPixel(gDataExtent.minX, gMapOrigin.easting), ToMapPixel(gDataExtent.minY, gMapOrigin.northing),
              &columns[0], &rows[0], &localX, &localY);
  PixelToTile(ToMapPixel(gDataExtent.maxX, gMapOrigin.easting), ToMapPixel(gDataExtent.maxY, gMapOrigin.northing),
              &columns[1], &rows[1], &localX, &localY);
  return {std::min(columns[0], columns[1]), std::max(columns[0], columns[1]), std::min(rows[0], rows[1]),
          std::max(rows[0], rows[1])};
}

// Inclusive bounds: a span touching gTileIndexMin or gTileIndexMax still fits.
bool FitsGrowableTiles(const TileSpan& span) {
  return span.columnMin >= gTileIndexMin && span.columnMax <= gTileIndexMax && span.rowMin >= gTileIndexMin &&
         span.rowMax <= gTileIndexMax;
}

// Only ever grows the current tile range, so tiles already built stay inside it.
void WidenTileRange(const TileSpan& span) {
  gTileColumnMin = std::min(gTileColumnMin, span.columnMin);
  gTileColumnMax = std::max(gTileColumnMax, span.columnMax);
  gTileRowMin = std::min(gTileRowMin, span.rowMin);
  gTileRowMax = std::max(gTileRowMax, span.rowMax);
}

void ClampGridInterval() {
  if (gGridInterval >= kMinGridInterval) return;
  gGridInterval = kMinGridInterval;
  ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"INFORMATION",
                 L"Grid Interval must be >= 0.5 of map unit. Program assumed minimum value.");
  LoadSaveSettings(SETTINGS_SAVE);
}

// A new map size clears both layers and draws the track again from the
// data file, with the view centred on the next fix, under its new label.
void RebuildForNewMapSize() {
  gCentreViewOnNextFix = 1;
  DrawMapSizeText();
  ClearMapArea(gMapWnd);
  ShowPleaseWait();
  UpdateGridSpacing();
  RebuildMapTiles(2);
  RedrawBackgroundFiles();
  ReplayDataFileByProduct();
}

void RebuildGridLayer() {
  ClearMapArea(gMapWnd);
  ShowPleaseWait();
  UpdateGridSpacing();
  RebuildMapTiles(0);
  RedrawBackgroundFiles();
}

void RebuildTrackLayer() {
  ClearMapArea(gMapWnd);
  ShowPleaseWait();
  RebuildMapTiles(1);
  ReplayDataFileByProduct();
}

// Undoes a map size choice that the surveyed area cannot fit, then saves, so the rejected values
// do not persist.
void RestoreMapSizeDialogValues() {
  gMapSize = gMapSizePrev;
  gPixelsPerUnit = gMapScaleSaved;
  gGridInterval = gSavedGridInterval;
  gCursorBandIndex = gSavedCursorBandIndex;
  gCursorBandPixels = gSavedCursorBandPixels;
  LoadSaveSettings(SETTINGS_SAVE);
}

// The dialog must return 1. Settings are saved before the fit check, and saved again by
// RestoreMapSizeDialogValues if the data extent does not fit.
void MapSizeCommand() {
  if (!NeedsGPS() || !NeedsMap()) return;
  gMapChangeFlags = 0;
  if (OpenScreenLogDialog(L"MAPSCALE", MapScaleDlgProc) != 1) return;
  LoadSaveSettings(SETTINGS_SAVE);
  // A flags value of zero or less means the dialog changed nothing to redraw.
  if (gMapChangeFlags <= 0) return;
  const TileSpan span = DataExtentTiles();
  if (!FitsGrowableTiles(span)) {
    // The surveyed area would not fit the map at that size.
    RestoreMapSizeDialogValues();
    PlaySoundW(L"SOUND_RING", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
    ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"WARNING",
                   L"Map Size too small\r\nPlease select Map Size option\r\nand increase the map size");
    return;
  }
  gMapTrackState = 0;
  ClampGridInterval();
  WidenTileRange(span);
  if (gMapChangeFlags & MAP_CHANGE_MAP_SIZE)
    RebuildForNewMapSize();
  else
    RebuildGridLayer();
}

// SetupLayoutThatFits picks the width; the lambda only maps a width to this product's options
// template.
const WCHAR* MapOptionsTemplate() {
  return SetupLayoutThatFits(
      [](int width) { return GetMenuDialogTemplate(MENU_MAP_OPTIONS, gProduct, gNavEdition, width); });
}

void MapOptionsCommand() {
  if (!NeedsGPS() || !NeedsMap()) return;
  gMapChangeFlags = 0;
  // Unlike MapSizeCommand, there is no fit check against the tile bounds here.
  if (OpenScreenLogDialog(MapOptionsTemplate(), DisplayOptionsDlgProc) != 1) return;
  const int flags = gMapChangeFlags;
  if (flags <= 0) return;
  ClampGridInterval();
  if (flags & MAP_CHANGE_MAP_UNITS) DrawMapSizeText();
  bool replayed = false;
  if (flags & MAP_CHANGE_MAP_SIZE) {
    RebuildForNewMapSize();
    replayed = true;
  } else if (flags & (MAP_CHANGE_GRID_TYPE | MAP_CHANGE_GRID_INTERVAL | MAP_CHANGE_LINES_ANGLE)) {
    RebuildGridLayer();
  }
  // Position size and colour only affect the track when gColorMapView is 0. A map size rebuild has
  // already replayed the track, so the track layer is not rebuilt a second time.
  const bool marksChanged = (flags & (MAP_CHANGE_POSITION_SIZE | MAP_CHANGE_POSITION_COLOUR)) && gColorMapView == 0;
  if (!replayed && (marksChanged || (flags & MAP_CHANGE_COLOUR_VIEW))) RebuildTrackLayer();
  if (flags & MAP_CHANGE_COLOUR_VIEW) {
    ShowChannelCheckBoxes(1);
    RepaintScreenLog();
  }
}

void ToggleView() {
  const bool instrument = NeedsInstrument();
  const bool gps = NeedsGPS();
  // The view flips only when the product needs both an instrument and GPS; otherwise the relayout
  // runs with the view unchanged.
  if (instrument && gps) gMapVisible = gMapVisible ? 0 : 1;
  RelayoutLoggingScreenView();
  RecomputeDisplayScales();
  StartStripChartsAfresh();
  gBars1Drawn = 0;
  gBars2Drawn = 0;
  if (!gMapVisible) {
    for (int i = 0; i < MAP_BUTTON_COUNT; ++i) EnableMapButton(i, false);
    ShowChannelCheckBoxes(0);
  } else {
    ShowPleaseWait();
    if (gLoggingState != LOG_MONITORING) {
      // Outside monitoring, buttons 0 to 3 are enabled, or all nine while reviewing.
      const int last = gMapReviewMode ? MAP_BUTTON_COUNT - 1 : 3;
      for (int i = 0; i <= last; ++i) EnableMapButton(i, true);
    }
    ShowChannelCheckBoxes(1);
  }
  RepaintScreenLog();
}

// Review is offered where its button is: a data file open, the map shown,
// the mapping edition.
bool ReviewAvailable() {
  // Being already in review makes this false, so a second enter request does nothing.
  return gLoggingState == LOG_STANDBY && gMapVisible && gGPSEnabled && !gNavEdition && !gMapReviewMode;
}

}  // namespace

void EnterMapReview() {
  if (!ReviewAvailable()) return;
  // The saved size and scale are the ones ExitMapReview, EndMapReviewAfterStop and
  // RestoreMapSizeDialogValues restore.
  gViewTileCol = gViewTile.column;
  gViewTileRow = gViewTile.row;
  gViewTileOffsetX = gViewTile.offsetX;
  gViewTileOffsetY = gViewTile.offsetY;
  gMapSizePrev = gMapSize;
  gMapScaleSaved = gPixelsPerUnit;
  gReviewColourView = gColorMapView;
  gMapReviewMode = 1;
  DrawChannelTitleNow();
  ShowMapTiles(gViewTile.column, gViewTile.row, gViewTile.offsetX, gViewTile.offsetY);
  ShowStandByRow(false);
  // Buttons 4 to 8 are enabled and shown, then 7 is hidden so only the exit button of the pair is
  // visible.
  for (int i = ZOOM_FIRST_BUTTON; i <= REVIEW_EXIT_BUTTON; ++i) {
    EnableMapButton(i, true);
    ShowMapButton(i, true);
  }
  ShowMapButton(REVIEW_ENTER_BUTTON, false);
  ShowMapButton(REVIEW_EXIT_BUTTON, true);
}

void ExitMapReview() {
  if (!gMapReviewMode) return;
  gMapReviewMode = 0;
  gMapSize = gMapSizePrev;
  gPixelsPerUnit = gMapScaleSaved;
  gColorMapView = gReviewColourView;
  // The colour step must follow the restored view before the rebuild redraws the track at the
  // saved size.
  gColorStep = ColourStepForView(gColorMapView);
  ShowChannelCheckBoxes(1);
  DrawChannelTitleNow();
  RebuildForNewMapSize();
  ShowStandByRow(true);
  HighlightFirstSoftButton(gStandByButtons);
  for (int i = ZOOM_FIRST_BUTTON; i <= ZOOM_LAST_BUTTON; ++i) {
    EnableMapButton(i, false);
    ShowMapButton(i, false);
  }
  ShowMapButton(REVIEW_EXIT_BUTTON, false);
  ShowMapButton(REVIEW_ENTER_BUTTON, true);
}

void RunMapCommand(int code) {
  switch (code) {
    case CMD_TOGGLE_VIEW: ToggleView(); break;
    case CMD_MAP_SIZE: MapSizeCommand(); break;
    case CMD_MAP_OPTIONS: MapOptionsCommand(); break;
    case CMD_ENTER_REVIEW: EnterMapReview(); break;
    case CMD_EXIT_REVIEW: ExitMapReview(); break;
    // Every other code, pan and zoom included, is ignored unless both conditions hold.
    default:
      // Pan, zoom and fit move a map that has a file's track to show.
      if (DataFileOpen() && gMapVisible) HandleMapKey(code);
      break;
  }
}

void RunChannelBoxCommand(int code) {
  if (!NeedsGPS()) return;
  // The box index is the command's offset from the first box. For example, box 1 selects view 3 on
  // the RI38-4 and CS-21 and view 2 on other products.
  const int box = code - CMD_CHANNEL_BOX_FIRST;
  // The RI38-4 and CS-21 boxes stand in two columns: conductivity, then
  // in-phase, of each coil.
  static constexpr int kEightBoxViews[8] = {1, 3, 5, 7, 2, 4, 6, 8};
  gColorMapView = gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21 ? kEightBoxViews[box] : box + 1;
  gColorStep = ColourStepForView(gColorMapView);
  ShowChannelCheckBoxes(1);
  DrawChannelTitleNow();
  // In review the code goes to HandleMapKey; settings are not saved and the track layer is not
  // rebuilt.
  if (gMapReviewMode) {
    HandleMapKey(code);
    return;
  }
  LoadSaveSettings(SETTINGS_SAVE);
  RebuildTrackLayer();
}

// Background temp files are deleted even when no review is running. Unlike ExitMapReview, this
// does not recompute gColorStep, rebuild the map or touch the zoom buttons, and it enables the
// stand-by buttons without showing them.
void EndMapReviewAfterStop() {
  DeleteAllBackgroundTempFiles();
  if (!gMapReviewMode) return;
  gMapReviewMode = 0;
  gMapSize = gMapSizePrev;
  gPixelsPerUnit = gMapScaleSaved;
  gColorMapView = gReviewColourView;
  ShowMapButton(REVIEW_EXIT_BUTTON, false);
  ShowMapButton(REVIEW_ENTER_BUTTON, true);
  for (HWND button : gStandByButtons)
    if (button) EnableWindow(button, TRUE);
}
