// What the map's own files share beyond map_services.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

// The grid changed (spacing, type, angle, scale): the spare grid tiles shown
// where no background was drawn are made again.
void ForgetSpareGrids();

// A count that grows with every change of what the map window holds other
// than the live view's cursor cross: a tile drawn into (outside
// MapDrawingBounds), made or dropped, the grid renewed, and anything drawn
// on the window (the tiles shown, a notice, a paint, a window drawn over
// it). While it stays the same, the window still holds what the last show
// of the view left there, but for the tile pixels of TakeMapDrawnArea.
unsigned MapViewChanges();
void NoteMapViewChange();

// A box of map pixels, inclusive (y grows north).
struct MapPixelBox {
  long long left, bottom, right, top;
};

// While one is open, the drawing under way reaches no tile pixel outside
// `box`: a tile drawn into then counts as a change of those pixels alone
// (see TakeMapDrawnArea) instead of a change of MapViewChanges. A tile made
// on the way still counts in MapViewChanges, as does everything else.
// Opened more than once, the boxes add up.
class MapDrawingBounds {
 public:
  explicit MapDrawingBounds(const MapPixelBox& box);
  ~MapDrawingBounds();
  MapDrawingBounds(const MapDrawingBounds&) = delete;
  MapDrawingBounds& operator=(const MapDrawingBounds&) = delete;
};

// The segment's box widened by `margin` pixels on every side.
MapPixelBox MapSegmentBox(int x1, int y1, int x2, int y2, int margin);

// The box around every tile pixel drawn into within MapDrawingBounds since
// the last call, which starts the next; false when there were none.
bool TakeMapDrawnArea(MapPixelBox* box);

// The tiles' view, as ShowMapTiles shows it, within `area` of the window
// only; the window's other pixels stay as they are.
void ShowMapTilesIn(int column, int row, int offsetX, int offsetY, const RECT& area);

// A coordinate as the position record keeps it ("%14.3f"): the live painter
// takes its pixels from the same values the replay reads back.
double RecordedCoordinate(double value);

// The map window's DC with the notice font and colour selected; the notice
// text centred on the map.
void DrawMapNotice(HWND mapWnd, const WCHAR* text);

// WM_PAINT of the map window.
void RepaintMapWindow();

// Calls draw(column, row) for every tile of the store that a segment between
// two map pixels, widened by margin pixels, passes through.
void ForMapTilesAlong(int x1, int y1, int x2, int y2, int margin, const std::function<void(int, int)>& draw);

// Whether the segment between two map pixels, widened by margin pixels,
// meets the tile.
bool MapSegmentMeetsTile(int x1, int y1, int x2, int y2, int margin, int column, int row);

// A background line across many tiles: drawn by the caller into the tiles
// that exist (calls draw(column, row) for each background tile it meets),
// then kept, and drawn into every background tile made afterwards until the
// background layer is cleared (a rebuild, the next survey) or redrawn.
void ForExistingBackgroundTilesAlong(int x1, int y1, int x2, int y2, int margin,
                                     const std::function<void(int, int)>& draw);
void KeepLongBackgroundLine(int x1, int y1, int x2, int y2, int margin, HPEN pen);
void ForgetLongBackgroundLines();

// The pixels of a tile's layer (0x00RRGGBB, gTileWidth to a row), made when
// missing, for a drawing written straight into them; null outside the
// store. They stay the tile's, and its changes are kept, while
// MapTileMoves() gives the same count: it counts every time a live tile's
// bitmap is packed away, dropped or given to another tile.
uint32_t* MapTilePixels(int column, int row, int layer);
unsigned MapTileMoves();

// A colour-swath stroke between map pixels with a palette pen, drawn into
// the track tiles exactly as DrawSegmentAcrossTiles draws it, mostly written
// straight into the tiles' pixels.
void DrawSwathStroke(HDC dc, int x1, int y1, int x2, int y2, HPEN pen);

// Whether the map pixel falls in a tile of the range the map may grow into
// (gTileIndexMin to gTileIndexMax on both axes).
bool MapPixelInTileRange(int x, int y);

// The drawing DC's selections are no longer known (it was made, restored or
// deleted): the next pen and tile are selected again.
void ForgetMapTileSelection();
void ForgetMapPenSelection();
