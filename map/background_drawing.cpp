// Background files drawn into the background layer of the tiles from their
// temporary records: separate dots, squares or triangles with their labels,
// or points joined by lines. Each shape and label is drawn into every tile it
// reaches, at that tile's own position, so tiles join without seams. The
// loaders draw a file once when it is loaded and tell the operator what did
// not fit; the redraw draws every loaded file after a rebuild.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "common/app_globals.h"
#include "common/message_box.h"
#include "background_internal.h"
#include "map_internal.h"
#include "settings/settings.h"

int gBackgroundTilesDrawnAtOnce = 16;
bool gBackgroundSymbolStamps = true;

namespace {

struct Counts {
  int records = 0;
  int invalid = 0;  // points outside the tiles the map can hold
  int drawn = 0;
  bool readError = false;
};

// A symbol's pixels as the DC draws them, taken once from a drawing of it in
// a bitmap of its own: runs of one colour, from the symbol's point. A
// circle or a square drawn at whole pixels covers the same pixels wherever
// it is drawn, so a file's thousands of symbols inside their tiles are
// written straight into the tiles' pixels from it.
struct ColourRun {
  int y, x0, x1;  // [x0, x1) of row y, from the point
  uint32_t colour;
};
struct SymbolStamp {
  int radius = 0, style = 0;
  HPEN pen = nullptr;
  bool usable = false;
  std::vector<ColourRun> runs;
};

void DrawShapeAt(HDC dc, int x, int y, int r, int style);

// Draws the symbol in the middle of a bitmap filled with `background` and
// gives its pixels, `side` to a row.
std::vector<uint32_t> SymbolPixels(const SymbolStamp& s, int side, uint32_t background) {
  std::vector<uint32_t> pixels;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  if (bitmap && dc) {
    uint32_t* p = static_cast<uint32_t*>(bits);
    std::fill_n(p, static_cast<size_t>(side) * side, background);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldPen = SelectObject(dc, s.pen);
    HGDIOBJ oldBrush = SelectObject(dc, gBackgroundBrush);
    DrawShapeAt(dc, side / 2, side / 2, s.radius, s.style);
    GdiFlush();
    pixels.assign(p, p + static_cast<size_t>(side) * side);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
  }
  if (dc) DeleteDC(dc);
  if (bitmap) DeleteObject(bitmap);
  return pixels;
}

// Learns the stamp: drawn on black and on white, a pixel that differs from
// either background is the symbol's, in the colour it took on black unless
// that is black itself. Only circles and squares that keep within `reach`
// of their point are stamped.
void LearnStamp(SymbolStamp* s, int reach) {
  if (s->style < 0 || s->style > 5 || reach > 64) return;
  const int side = 2 * reach + 9, middle = side / 2;
  const std::vector<uint32_t> onBlack = SymbolPixels(*s, side, 0x000000), onWhite = SymbolPixels(*s, side, 0xFFFFFF);
  if (onBlack.size() != static_cast<size_t>(side) * side || onWhite.size() != onBlack.size()) return;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const size_t i = static_cast<size_t>(y) * side + x;
      const bool drawn = onBlack[i] != 0x000000 || onWhite[i] != 0xFFFFFF;
      if (!drawn) continue;
      if (std::abs(x - middle) > reach || std::abs(y - middle) > reach) return;  // beyond its tiles' margin
      const uint32_t colour = onBlack[i] != 0x000000 ? onBlack[i] : onWhite[i];
      ColourRun* last = s->runs.empty() ? nullptr : &s->runs.back();
      if (last && last->y == y - middle && last->x1 == x - middle && last->colour == colour)
        ++last->x1;
      else
        s->runs.push_back({y - middle, x - middle, x - middle + 1, colour});
    }
  }
  s->usable = true;
}

// One memory DC with the tile drawn into last still selected.
struct TileCanvas {
  HDC dc = nullptr;
  int column = -1;
  int row = -1;
  uint32_t* pixels = nullptr;  // the selected tile's, while it stays selected
  std::vector<SymbolStamp> stamps;
  HPEN pen = nullptr;
  // Pen and brush stay selected in the DC whichever tile it holds.
  void UsePen(HPEN wanted) {
    if (wanted == pen) return;
    SelectObject(dc, wanted);
    pen = wanted;
  }
  bool Select(int c, int r) {
    if (c == column && r == row) return true;
    pixels = nullptr;
    if (!SelectMapTile(dc, c, r, MAP_LAYER_BACKGROUND)) {
      column = row = -1;
      return false;
    }
    column = c;
    row = r;
    // The tile stays selected here, so its bitmap stays its own.
    pixels = MapTilePixels(c, r, MAP_LAYER_BACKGROUND);
    return true;
  }
  const SymbolStamp& StampOf(int radius, int style, HPEN withPen, int reach) {
    for (const SymbolStamp& s : stamps)
      if (s.radius == radius && s.style == style && s.pen == withPen) return s;
    SymbolStamp s;
    s.radius = radius;
    s.style = style;
    s.pen = withPen;
    if (gBackgroundSymbolStamps) LearnStamp(&s, reach);
    stamps.push_back(std::move(s));
    return stamps.back();
  }
};

struct Style {
  bool lines = false;
  bool labels = false;
  int style = 0;
  HPEN dotPen = nullptr;
};

bool DrawsLines(int style) { return gNavEdition ? style >= 1 && style <= 3 : style >= 9 && style <= 11; }

HPEN PenForWeight(int weight) {
  if (weight >= 2) return gBackgroundPen3;
  return weight == 1 ? gBackgroundPen2 : gBackgroundPen1;
}

// The line (and dot) pen of a style: thin, medium or thick.
HPEN StylePen(int style) {
  if (gNavEdition) return PenForWeight(style <= 1 ? 0 : style - 1);
  return PenForWeight(style % 3);
}

// Symbol radius and label offset of a style, from the point size.
void SymbolMetrics(int style, int* radius, int* labelOffset) {
  const int s = gBackgroundPointSize;
  static const int kRadius[9] = {0, 1, 2, 1, 2, 3, 1, 2, 3};
  static const int kOffset[9] = {1, 2, 3, 1, 2, 3, 1, 2, 3};
  if (style < 0 || style > 8) {
    *radius = s;
    *labelOffset = 1;
    return;
  }
  *radius = s + kRadius[style];
  *labelOffset = kOffset[style];
}

void DrawShapeAt(HDC dc, int x, int y, int r, int style) {
  if (style >= 3 && style <= 5) {
    Rectangle(dc, x - r, y - r, x + r, y + r);
  } else if (style >= 6 && style <= 8) {
    POINT corners[3] = {{x - r, y + r}, {x, y - r}, {x + r, y + r}};
    Polygon(dc, corners, 3);
  } else {
    Ellipse(dc, x - 1 - r, y - 1 - r, x + r + 1, y + r + 1);
  }
}

// Calls draw(column, row, localX, localY) for each tile the box of map
// pixels (left..right, bottom..top) reaches.
template <typename Draw>
void ForTilesOfBox(int left, int right, int bottom, int top, int x, int y, Draw draw) {
  int c0, r0, c1, r1, lx, ly;
  PixelToTile(left, bottom, &c0, &r0, &lx, &ly);
  PixelToTile(right, top, &c1, &r1, &lx, &ly);
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r) {
      PixelToTileLocal(x, y, c, r, &lx, &ly);
      draw(c, r, lx, ly);
    }
}

// A map pixel and the tile it falls in, with its place in that tile.
struct TilePoint {
  int x = 0, y = 0;
  int column = 0, row = 0;
  int localX = 0, localY = 0;
};

// Whether everything within `reach` pixels of the point lies in its own tile
// (local x runs right and local y runs down from the tile's corner).
bool WithinOwnTile(const TilePoint& p, int reach) {
  const int w = gTileWidth > 0 ? gTileWidth : 1, h = gTileHeight > 0 ? gTileHeight : 1;
  return p.localX - reach >= 0 && p.localX + reach <= w - 1 && p.localY - reach >= 0 && p.localY + reach <= h - 1;
}

void DrawSymbol(TileCanvas* canvas, const TilePoint& p, int radius, int style, HPEN pen) {
  const int reach = radius + 3;
  // Most symbols lie inside one tile: drawn there without looking for others.
  if (WithinOwnTile(p, reach)) {
    if (!canvas->Select(p.column, p.row)) return;
    const SymbolStamp& stamp = canvas->StampOf(radius, style, pen, reach);
    if (stamp.usable && canvas->pixels) {
      const int w = gTileWidth;
      for (const ColourRun& run : stamp.runs) {
        uint32_t* line = canvas->pixels + static_cast<size_t>(p.localY + run.y) * static_cast<size_t>(w);
        std::fill(line + p.localX + run.x0, line + p.localX + run.x1, run.colour);
      }
      return;
    }
    canvas->UsePen(pen);
    DrawShapeAt(canvas->dc, p.localX, p.localY, radius, style);
    return;
  }
  const int x = p.x, y = p.y;
  ForTilesOfBox(x - reach, x + reach, y - reach, y + reach, x, y, [&](int c, int r, int lx, int ly) {
    if (!canvas->Select(c, r)) return;
    canvas->UsePen(pen);
    DrawShapeAt(canvas->dc, lx, ly, radius, style);
  });
}

void DrawLabel(TileCanvas* canvas, int x, int y, int offset, const char* label, int length) {
  WCHAR text[BACKGROUND_LABEL_CHARS + 1];
  int n = 0;
  for (; n < length && label[n]; ++n) text[n] = static_cast<unsigned char>(label[n]);
  while (n > 0 && text[n - 1] == L' ') --n;  // trailing blanks
  if (n == 0) return;
  SIZE size{};
  GetTextExtentPoint32W(canvas->dc, text, n, &size);
  // Text runs right and down from its place, down being south on the map.
  ForTilesOfBox(x + offset, x + offset + size.cx, y - size.cy, y, x, y, [&](int c, int r, int lx, int ly) {
    if (!canvas->Select(c, r)) return;
    TextOutW(canvas->dc, lx + offset, ly, text, n);
  });
}

const int kSegmentMargin = 3;

bool CrossesManyTiles(int x1, int y1, int x2, int y2) {
  int c1, r1, c2, r2, lx, ly;
  PixelToTile(x1, y1, &c1, &r1, &lx, &ly);
  PixelToTile(x2, y2, &c2, &r2, &lx, &ly);
  return std::llabs(static_cast<long long>(c2) - c1) + std::llabs(static_cast<long long>(r2) - r1) + 1 >
         gBackgroundTilesDrawnAtOnce;
}

void DrawSegment(TileCanvas* canvas, int x1, int y1, int x2, int y2, HPEN pen) {
  auto drawIn = [&](int c, int r) {
    if (!canvas->Select(c, r)) return;
    canvas->UsePen(pen);
    int ax, ay, bx, by;
    PixelToTileLocal(x1, y1, c, r, &ax, &ay);
    PixelToTileLocal(x2, y2, c, r, &bx, &by);
    POINT ends[2] = {{ax, ay}, {bx, by}};
    Polyline(canvas->dc, ends, 2);
  };
  if (!CrossesManyTiles(x1, y1, x2, y2)) {
    ForMapTilesAlong(x1, y1, x2, y2, kSegmentMargin, drawIn);
    return;
  }
  ForExistingBackgroundTilesAlong(x1, y1, x2, y2, kSegmentMargin, drawIn);
  KeepLongBackgroundLine(x1, y1, x2, y2, kSegmentMargin, pen);
}

// The tile the last point fell in, with its first map pixels: the next
// point most often falls there too, found without dividing.
struct LastTile {
  bool known = false;
  int column = 0, row = 0;
  long long left = 0, bottom = 0;
};

// The point's tile; false when the map holds no tile there.
bool Drawable(int x, int y, TilePoint* p, LastTile* last) {
  p->x = x;
  p->y = y;
  const long long w = gTileWidth > 0 ? gTileWidth : 1, h = gTileHeight > 0 ? gTileHeight : 1;
  if (last->known && x >= last->left && x < last->left + w && y >= last->bottom && y < last->bottom + h) {
    p->column = last->column;
    p->row = last->row;
    p->localX = static_cast<int>(x - last->left);
    p->localY = static_cast<int>(last->bottom + h - 1 - y);
    return true;
  }
  PixelToTile(x, y, &p->column, &p->row, &p->localX, &p->localY);
  if (p->column < gTileIndexMin || p->column > gTileIndexMax || p->row < gTileIndexMin || p->row > gTileIndexMax)
    return false;
  *last = {true, p->column, p->row, static_cast<long long>(x) - p->localX,
           static_cast<long long>(y) + p->localY - (h - 1)};
  return true;
}

// Walks the temporary records of one file (at most limit, all when limit
// is below 0) and draws them. Breaks and points outside the tiles end a line.
void DrawRecords(HANDLE file, const Style& style, int limit, Counts* counts) {
  BackgroundReader* reader = new BackgroundReader;
  StartBackgroundReader(reader, file);
  TileCanvas canvas;
  canvas.dc = BeginMapDrawing();
  SelectObject(canvas.dc, gBackgroundBrush);
  SetBkMode(canvas.dc, TRANSPARENT);
  SelectObject(canvas.dc, gFontPanel);
  int radius = 0, labelOffset = 1;
  SymbolMetrics(style.style, &radius, &labelOffset);
  bool lineOpen = false;
  int previousX = 0, previousY = 0;
  LastTile lastTile;
  char record[BACKGROUND_RECORD_LENGTH];
  char label[BACKGROUND_LABEL_CHARS + 1];
  while (limit < 0 || counts->records < limit) {
    double x, y;
    int labelLength = 0;
    if (ReadBackgroundBytes(reader, record, BACKGROUND_RECORD_LENGTH) != BACKGROUND_RECORD_LENGTH ||
        !ParseBackgroundRecord(record, &x, &y, &labelLength, label)) {
      counts->readError = limit >= 0;
      break;
    }
    ++counts->records;
    if (IsBackgroundBreak(x, y)) {
      lineOpen = false;
      continue;
    }
    const int px = WorldToPixelX(x), py = WorldToPixelY(y);
    TilePoint point;
    if (!Drawable(px, py, &point, &lastTile)) {
      ++counts->invalid;
      lineOpen = false;
      continue;
    }
    ++counts->drawn;
    if (style.lines) {
      DrawSymbol(&canvas, point, gBackgroundPointSize, 0, style.dotPen);
      if (lineOpen) DrawSegment(&canvas, previousX, previousY, px, py, style.dotPen);
      previousX = px;
      previousY = py;
      lineOpen = true;
    } else if (gNavEdition) {
      DrawSymbol(&canvas, point, gBackgroundPointSize, 0, gBackgroundPen1);
    } else {
      DrawSymbol(&canvas, point, radius, style.style, gBackgroundPen1);
      if (style.labels && labelLength > 0) DrawLabel(&canvas, px, py, labelOffset, label, labelLength);
    }
  }
  EndMapDrawing(canvas.dc);
  delete reader;
}

Style StyleOf(int style, int kind) {
  Style s;
  s.style = style;
  s.lines = DrawsLines(style);
  s.labels = !gNavEdition && kind == 2;
  s.dotPen = StylePen(style);
  return s;
}

void ShowLoadMessage(HWND owner, const WCHAR* title, const WCHAR* text) {
  ShowMessageBox(owner, L"MESSAGEOK", title, text);
}

// Draws the file just converted for the slot being loaded and reports; 1
// keeps it, -1 drops it.
int LoadBackground(HWND owner) {
  const int slot = gBackgroundFileCount;
  if (gBgRecordCount <= 0 || gBackgroundTempFile == INVALID_HANDLE_VALUE) {
    CloseBackgroundTempFile();
    ShowLoadMessage(owner, L"FILE ERROR", L"Check background file structure.");
    return -1;
  }
  SetFilePointer(gBackgroundTempFile, 0, nullptr, FILE_BEGIN);
  gBackgroundLinePen = StylePen(gBgDisplayStyle);
  Counts counts;
  DrawRecords(gBackgroundTempFile, StyleOf(gBgDisplayStyle, gBgFileType), gBgRecordCount, &counts);
  CloseBackgroundTempFile();
  WCHAR text[256];
  if (counts.readError) {
    swprintf(text, 256, L" %ls%d\r\n %ls\r\n %ls", L"Unexpected error B$", 1, L"processing file:",
             slot < MAX_BACKGROUND_FILES ? gBackgroundFileNames[slot] : L"");
    ShowLoadMessage(owner, L"WARNING", text);
    return -1;
  }
  const bool lines = DrawsLines(gBgDisplayStyle);
  if (lines ? counts.drawn == 0 : counts.invalid == gBgRecordCount) {
    ShowLoadMessage(owner, L"STOP", L"All points in background file are invalid\r\n");
    return -1;
  }
  // The warning is about points beyond the map; damaged lines of the
  // source are named beside them, never on their own.
  if (counts.invalid > 0) {
    int n = swprintf(text, 256, L"%ls %d\r\n%ls %d\r\n", L"Number of points in background file:", gBgRecordCount,
                     L"Number of invalid points:", counts.invalid);
    if (gBgSkippedLines > 0 && n > 0)
      swprintf(text + n, static_cast<size_t>(256 - n), L"%ls %d\r\n", L"Number of unreadable lines skipped:",
               gBgSkippedLines);
    ShowLoadMessage(owner, L"WARNING", text);
  }
  return 1;
}

}  // namespace

HPEN BackgroundStylePen(int style) { return StylePen(style); }
bool BackgroundStyleDrawsLines(int style) { return DrawsLines(style); }

int LoadBackgroundPoints(HWND owner) { return LoadBackground(owner); }
int LoadBackgroundLines(HWND owner) { return LoadBackground(owner); }

void DrawBackgroundFiles() {
  ForgetLongBackgroundLines();  // every file's lines are kept again below
  for (int slot = 0; slot < gBackgroundFileCount && slot < MAX_BACKGROUND_FILES; ++slot) {
    HANDLE file = OpenBackgroundTempFile(slot);
    if (file == INVALID_HANDLE_VALUE) continue;
    gBackgroundLinePen = StylePen(gBackgroundFileStyles[slot]);
    Counts counts;
    DrawRecords(file, StyleOf(gBackgroundFileStyles[slot], gBackgroundFileKinds[slot]), -1, &counts);
    CloseHandle(file);
  }
}
