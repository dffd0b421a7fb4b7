// The map view as the rest of the program reaches it: window classes, pens
// and brushes, the colour collection between two GPS fixes, the track
// painters, the tile store and view, the map keys, dialogs and background
// files.
#pragma once

#include <windows.h>

#include <cstddef>

// ---- Window classes ("MapWnd", "ColorBarWnd"); 0 on success, 1 on failure ----
int RegisterMapWndClass(HINSTANCE instance);
int RegisterColorBarWndClass(HINSTANCE instance);
extern HWND gMapWnd;
LRESULT CALLBACK MapWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT MapWndOnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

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
// The shared button-face and white brushes, or the system's own until the
// shared ones are made; and the numbers panel's fill: green while recording,
// else white (the stock white until the shared brushes are made).
HBRUSH SharedButtonFaceBrush();
HBRUSH SharedWhiteBrush();
HBRUSH SharedPanelBrush();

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
// Two sensors side by side share one entry: 64 x a + b.
inline int PackTwoColorIndexes(int a, int b) { return 64 * a + b; }
// The reading range per colour index for a colour-map view: its quantity's
// display range over the colour indexes; 1 when that range is empty.
double ColourStepForView(int view);

// ---- Track painters ----
// Paint the track (or colour swath) from the painter's previous position to
// this one, in map units; distance 0.0 at the first fix of a run.
void PaintTrackSwath(HWND mapWnd, int loggingState, double northing, double easting, double distance);
// The three-track form of the DI34-3 in Manual mode.
void PaintThreeTrackSwaths(HWND mapWnd, int loggingState, double northing, double easting, double distance);
// One station's sensor line of track 0, 1 or 2 (blue, red, dark green) as
// the position size draws it; the live painter and the map replay share it.
void MarkThreeTrackLine(HDC dc, int track, int x1, int y1, int x2, int y2);
// Go: the next fix starts a new track ('{0').
void StartTrackAtGo();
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
extern int gCentreViewOnNextFix;  // 1 = place the view around the next fix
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
// Both edges from a swath width in metres centred on the sensor line and
// moved by the antenna's X offset; in map units and in metres.
void SetSwathEdgesFromWidth(double widthMetres);
// Scroll band of the view and the cursor's size.
extern int gCursorBandPixels;
extern int gCursorWidth;
extern int gCursorHalf;
void SetCursorSize();

// ---- Tile store and view ----
// Map pixels: x east, y north, (0, 0) at gMapOrigin. Tile 1000/1000 holds
// x from -W + 1 to 0 and y from 0 to H - 1 (W, H the tile size); inside a
// tile x grows east and y south. A tile exists only where something was
// drawn: the 2000 x 2000 grid is a coordinate model, not an allocation.
enum {
  MAP_TILE_STORE_SIDE = 2000,
  MAP_ORIGIN_TILE = 1000,
  MAP_LAYER_BACKGROUND = 0,
  MAP_LAYER_TRACK = 1,
};
struct MapViewTile {
  int offsetX;
  int offsetY;
  int column;
  int row;
};
struct MapViewWindow {
  int xMin;
  int xMax;
  int yMin;
  int yMax;
};
extern double gPixelsPerUnit;
extern LONG gMapSizePrev;
extern double gMapScaleSaved;
extern int gTileColumnMin, gTileColumnMax, gTileRowMin, gTileRowMax;
extern int gTileIndexMin, gTileIndexMax;
extern int gTileWidth, gTileHeight, gTileStepX, gTileStepY;
// The live view: the tile holding the map window's top-left corner and that
// corner's place in it; it follows the track. The review view is a copy the
// map keys move while the map is reviewed.
extern MapViewTile gViewTile;
extern MapViewWindow gMapViewWindow;  // the map pixels the live view shows
extern int gViewTileCol, gViewTileRow, gViewTileOffsetX, gViewTileOffsetY;  // the review view
extern int gMapChangeFlags;
void ResetMapView();
void DeleteMapTiles();
void PixelToTile(int x, int y, int* column, int* row, int* tileX, int* tileY);
// The pixel's place relative to a given tile (may lie outside it).
void PixelToTileLocal(int x, int y, int column, int row, int* tileX, int* tileY);
// Two positions in map units to map pixels: (v - origin) x gPixelsPerUnit
// + 0.5, truncated toward zero.
void WorldToPixels(int* x1, int* y1, int* x2, int* y2, double easting1, double northing1, double easting2,
                   double northing2);
int WorldToPixelX(double easting);
int WorldToPixelY(double northing);
int CompareTileIndex(int a, int b);
// Selects the layer's tile (column, row) into the memory DC, making it when
// missing; the bitmap stays the tile's while it is selected there. FALSE,
// with nothing selected, outside the store or when the bitmap cannot be had.
BOOL SelectMapTile(HDC memoryDC, int column, int row, int layer);
// The bitmap of a tile, to show or read; null when the tile was never
// drawn. A dozen tiles are live at a time: the bitmap holds this tile until
// the store is next asked for another.
HBITMAP MapTileBitmap(int layer, int column, int row);
// Places holding tiles (each place has both layers).
int MapTileCount();
// The memory the tiles take: the live bitmaps and the packed tiles.
size_t MapTileMemoryBytes();
// Makes the bitmaps of every live tile, at the tiles' current size, where
// they are not made yet. A shown map has them all from its first showing:
// the first minute of a line then spends nothing on memory the store would
// take tile by tile anyway.
void ReserveMapTileSlots();
void ShowMapTiles(int column, int row, int offsetX, int offsetY);
// Mode 0 redraws the background and keeps the track, 1 clears the track and
// keeps the background, 2 clears both.
void RebuildMapTiles(int mode);
void ClearMapArea(HWND mapWnd);
// Clear, "Please Wait", grid spacing, RebuildMapTiles(mode), background
// files and the replay of the open data file: what every rebuild does before
// the caller shows the view.
void RebuildMapWithReplay(int mode);

// ---- Marks on the track layer, in map pixels (the live painter and the
// replay readers draw with the same ones) ----
// A memory DC to draw the marks with, and its release (which leaves no tile
// selected in it).
HDC BeginMapDrawing();
void EndMapDrawing(HDC dc);
void DrawColorSwath(HDC dc, int c1x, int c1y, int c2x, int c2y, int p1x, int p1y, int p2x, int p2y);
void DrawTwoSensorColorSwath(HDC dc, int c1x, int c1y, int c2x, int c2y, int p1x, int p1y, int p2x, int p2y);
void DrawTrackSegment(HDC dc, int x1, int y1, int x2, int y2);
void DrawTrackLine(HDC dc, int x1, int y1, int x2, int y2);
void DrawTrackDot(HDC dc, int x1, int y1, int x2, int y2, HPEN pen, HBRUSH brush);
void DrawSegmentAcrossTiles(HDC dc, int x1, int y1, int x2, int y2, HPEN pen);
void DrawTrackDotAcrossTiles(HDC dc, int column, int row, int tileX, int tileY, HPEN pen, HBRUSH brush);
void DrawLineWithPen(HDC dc, int x1, int y1, int x2, int y2, HPEN pen);
void DrawFilledCircle(HDC dc, int x, int y, int radius, HPEN pen, HBRUSH brush);
void DrawCursorCross(HDC dc, int x, int y);
void DrawPositionMarker(HDC dc, int x, int y, int x2, int y2, int style, HPEN pen, HPEN pen2, HBRUSH brush,
                        COLORREF color);

// ---- Grid, notices and keys ----
extern int gGridMode;  // 0 square grid; parallel lines 1 (angle > 0), -1 (< 0), 2 (0)
extern double gLinesSlope;
extern double gGridSpacingPixels;
extern int gBusyPhase;
void UpdateGridSpacing();
// Fills the selected background tile white and draws its guide lines.
void DrawTileGrid(HDC dc, int column, int row);
void ShowWaitingForGPS();
void ShowPleaseWait();
void StepBusyIndicator();
// Map commands 113-119 (left, right, up, down, zoom in, zoom out, fit all)
// and, in review, 142-149 (a channel box: the reviewed map recoloured).
void HandleMapKey(int command);
// "Map Size:" and the size in map units, right-aligned in gMapSizeRect, on
// the logging screen's paint DC (PaintMapSizeText) or drawn at once after a
// change of size or units (DrawMapSizeText, while the map is shown).
void PaintMapSizeText(HDC dc);
void DrawMapSizeText();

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
extern int gBackgroundPointSize;  // radius of the smallest symbol, pixels
extern WCHAR gBgDataFilePath[MAX_PATH];
// The open-file dialogs: 1 opened (names formed in slot gBackgroundFileCount),
// -1 cancelled, 0 (data files) not a data file of this program.
int OpenDataBackgroundFile(HWND owner);
int OpenAsciiBackgroundFile(HWND owner);
// The kind of an own data file from its first record: 0-3, or -1.
int DetectDataFileLayout();
// Conversions of the open source into gBackgroundTempFile.
void ConvertDataBackgroundFile();
void ConvertAsciiBackgroundFile(int fileType);
// Draw the file just converted and tell the operator what did not fit: 1
// keeps it, -1 drops it. Both close gBackgroundTempFile.
int LoadBackgroundPoints(HWND owner);
int LoadBackgroundLines(HWND owner);
// Every loaded file again, after the background tiles were rebuilt.
void DrawBackgroundFiles();
// The display style's pen, and whether it joins the points by lines.
HPEN BackgroundStylePen(int style);
bool BackgroundStyleDrawsLines(int style);
// Temporary files in gTempFolder: created anew (1 on success, into
// gBackgroundTempFile), opened for reading, closed, deleted; and at the end
// of a run or of the program every loaded file's deleted and the slots
// emptied.
int CreateBackgroundTempFile(int slot);
HANDLE OpenBackgroundTempFile(int slot);
void CloseBackgroundTempFile();
void DeleteBackgroundTempFile(int slot);
void ClearBackgroundSlot(int slot);
void DeleteAllBackgroundTempFiles();

// Steps a test position by a random walk; 1 when it did.
int SimulatePositionStep(int loggingState, double& northing, double& easting);
