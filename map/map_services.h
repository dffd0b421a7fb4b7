// The map view as the rest of the program reaches it: window classes, pens
// and brushes, the colour collection between two GPS fixes, the track
// painters, the tile store and view, the map keys, dialogs and background
// files.
#pragma once

#include <windows.h>

// ---- Window classes ("MapWnd", "ColorBarWnd"); 0 on success, 1 on failure ----
int RegisterMapWndClass(HINSTANCE instance);
int RegisterColorBarWndClass(HINSTANCE instance);
extern HWND gMapWnd;

// ---- Pens, brushes and palette, made once at start-up ----
enum { MAP_PALETTE_ENTRIES = 51, MAP_CHANNEL_SLOTS = 16, MAP_CHANNELS = 8 };
void CreateStandardPens();
void CreatePalettePens();
// recreate 1 deletes the previous objects first.
void CreateMapMarkerPens(int recreate);
void CreateChannelPens(int recreate);
extern const COLORREF gPaletteColors[MAP_PALETTE_ENTRIES];  // steps 0..49, then white
extern HPEN gPalettePens[MAP_PALETTE_ENTRIES];
extern HBRUSH gPaletteBrushes[MAP_PALETTE_ENTRIES];
extern HPEN gChannelPens[MAP_CHANNEL_SLOTS];
extern HPEN gChannelThinPens[MAP_CHANNEL_SLOTS];
extern HBRUSH gChannelBrushes[MAP_CHANNEL_SLOTS];
extern COLORREF gBackgroundColor;
extern HPEN gCursorPen, gPositionPen, gPositionPen2, gBackgroundPen1, gBackgroundPen2, gBackgroundPen3;
extern HBRUSH gPositionBrush, gBackgroundBrush;
extern HPEN gPenShadow3, gPen3DLight, gPen3DDarkShadow, gPenBlackA, gPenBlack8, gPenDarkGreen2, gPenRed2,
    gPenBlue2, gPenCyan2, gPenSilver2, gPenSilver, gPenDarkGrey, gPenGrey, gPenBlackB, gPenRedA, gPenWhite,
    gPenGreen, gPenDarkGreen, gPenRedB, gPenOrange, gPenBlue, gPenRed4, gPenRed6, gPenYellow8, gPenYellow,
    gPenWhite3, gPenWhite6, gPenCyan6;
extern HBRUSH gBrushSilver, gBrushDarkGrey, gBrushGrey, gBrushWhite, gBrushGreen, gBrushDarkGreen, gBrushRed,
    gBrushOrange, gBrushBlue, gBrushButtonFace, gBrushLightGrey, gBrushYellow;

// ---- Colour collection between two fixes ----
struct MapPoint {
  double northing;
  double easting;
};

struct MapExtent {
  double maxY;
  double minY;
  double maxX;
  double minX;
};

enum { MAP_READINGS_PER_FIX = 500 };

extern double gColorStep;     // reading range per colour index
extern int gLastColorIndex;   // highest colour index (49)
extern int gCollectColors;    // 1 = store colour indexes
extern int gReadingColors[2][MAP_READINGS_PER_FIX];
extern int gCollectRow;       // the row being filled
extern int gReadingsSinceFix; // next column
extern int gColourCollectStarted;
extern int gSwathRow;
extern int gSwathRowsWithData;
extern int gSwathLastIndex;
extern int gSwathActive;
// The colour step of a reading: (value - minimum) / gColorStep truncated,
// within 0..gLastColorIndex.
int ReadingColorIndex(double value, double minimum);
// The reading range per colour index for a colour-map view: its quantity's
// display range over the colour indexes; 1 when that range is empty.
double ColourStepForView(int view);

// ---- Track painters ----
// Paint the track (or colour swath) from the painter's previous position to
// this one, in map units; distance 0.0 at the first fix of a run.
void PaintTrackSwath(HWND mapWnd, int loggingState, double northing, double easting, double distance);
// The three-track form of the DI34-3 in Manual mode.
void PaintThreeTrackSwaths(HWND mapWnd, int loggingState, double northing, double easting, double distance);
extern int gSensorTrackOn[3];
extern int gSwathRestart;
extern double gStripOffset1;
extern double gStripOffset2;
extern double gStripOffset3;
extern int gSwathState;
extern int gTrackHistoryCount;
extern int gMapTrackState;  // 0 fits, 1 the map is full, 2 the operator was warned
extern int gTrackRecording;
extern int gMapReviewMode;
extern int gPainterReady;
extern MapPoint gMapOrigin;
extern MapExtent gDataExtent;
extern int gPositionCapacity;
// Swath geometry from the antenna offsets and the sensor, in map units.
extern double gSwathBar;  // MG601 swath bar width in metres
extern double gSwathEdge1;
extern double gSwathEdge2;
extern double gSwathEdge1M;
extern double gSwathEdge2M;
void SetTrackSwathWidths();
// Scroll band of the view and the cursor's size.
extern int gCursorBandPixels;
void SetCursorSize();

// ---- Tile store and view ----
extern double gPixelsPerUnit;
extern LONG gMapSizePrev;
extern double gMapScaleSaved;
extern int gTileColumnMin, gTileColumnMax, gTileRowMin, gTileRowMax;
extern int gTileIndexMin, gTileIndexMax;
extern int gTileWidth, gTileHeight, gTileStepX, gTileStepY;
// The live view: the tile holding the map window's top-left corner and that
// corner's place in it; it follows the track. The review view (below) is a
// copy the map keys move while the map is reviewed.
struct MapViewTile {
  int offsetX;
  int offsetY;
  int column;
  int row;
};
extern MapViewTile gViewTile;
extern int gViewTileCol, gViewTileRow, gViewTileOffsetX, gViewTileOffsetY;
extern int gCentreViewOnNextFix;  // 1: the next fix re-centres the live view
extern int gMapChangeFlags;
void ResetMapView();
void DeleteMapTiles();
void UpdateGridSpacing();
void PixelToTile(int x, int y, int* column, int* row, int* tileX, int* tileY);
void ShowMapTiles(int column, int row, int offsetX, int offsetY);
void RebuildMapTiles(int mode);

// ---- Notices and keys ----
void ShowWaitingForGPS();
void ShowPleaseWait();
void ClearMapArea(HWND mapWnd);
void StepBusyIndicator();
void HandleMapKey(int command);

// ---- Dialogs ----
// Map display options and map size: each ends with 1 on OK, reporting what
// changed in gMapChangeFlags (bits below), and 0 on Cancel.
enum {
  MAP_CHANGE_POSITION_SIZE = 2,
  MAP_CHANGE_POSITION_COLOUR = 4,
  MAP_CHANGE_COLOUR_VIEW = 8,
  MAP_CHANGE_GRID_TYPE = 32,
  MAP_CHANGE_GRID_INTERVAL = 64,
  MAP_CHANGE_LINES_ANGLE = 128,
  MAP_CHANGE_MAP_SIZE = 256,
  MAP_CHANGE_MAP_UNITS = 512,
};
INT_PTR CALLBACK DisplayOptionsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MapScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// The values the map size dialog had when it opened; the caller restores
// them when the new size cannot hold the data.
extern double gSavedGridInterval;
extern int gSavedCursorBandIndex;
extern int gSavedCursorBandPixels;

// ---- Background files ----
enum { MAX_BACKGROUND_FILES = 10, BACKGROUND_NAME_CHARS = 65 };
extern const int gMaxBackgroundFiles;
extern int gBackgroundFileCount;
extern WCHAR gBackgroundFileNames[MAX_BACKGROUND_FILES][BACKGROUND_NAME_CHARS];
extern WCHAR gBackgroundTempNames[MAX_BACKGROUND_FILES][BACKGROUND_NAME_CHARS];  // in gTempFolder
extern int gBackgroundFileStyles[MAX_BACKGROUND_FILES];
extern int gBackgroundFileKinds[MAX_BACKGROUND_FILES];  // the gBgFileType it was loaded with
extern int gBackgroundRemoveFlags[MAX_BACKGROUND_FILES];
extern HANDLE gBackgroundTempFile;
extern HPEN gBackgroundLinePen;  // the pen of the file being loaded
INT_PTR CALLBACK BackgroundFileLoadDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BackgroundFileRemoveDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
int OpenDataBackgroundFile(HWND owner);
int OpenAsciiBackgroundFile(HWND owner);
void ConvertDataBackgroundFile();
void ConvertAsciiBackgroundFile(int fileType);
int LoadBackgroundPoints(HWND owner);
int LoadBackgroundLines(HWND owner);
void DrawBackgroundFiles();

// Steps a test position by a random walk; 1 when it did.
int SimulatePositionStep(int loggingState, double& northing, double& easting);
