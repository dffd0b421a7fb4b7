// The instrument pictograms of the geometry picture, each drawn into the
// sensor rectangle (x1, y1, x2, y2) in proportion to it.
#include "app/frame.h"
#include "settings/settings.h"

namespace {

// Truncates toward zero, like every fraction taken of the sensor rectangle.
int Trunc(double value) { return static_cast<int>(value); }

void Dot4(HDC dc, int x, int y) { Ellipse(dc, x - 2, y - 2, x + 2, y + 2); }

void Circle(HDC dc, int x, int y, int r) { Ellipse(dc, x - r, y - r, x + r, y + r); }

// A console face: a band narrowed at its lower corners, seven points.
void ConsoleFace(HDC dc, int cx, int halfWidth, int top, int bottom) {
  // The bevel is a fifth of the height and cuts both lower corners at 45 degrees (25 pixels high
  // gives 5); the seventh point closes the outline on the first.
  int bevel = (bottom - top) / 5;
  const POINT face[7] = {{cx - halfWidth, top},          {cx + halfWidth, top},
                         {cx + halfWidth, bottom - bevel}, {cx + halfWidth - bevel, bottom},
                         {cx - halfWidth + bevel, bottom}, {cx - halfWidth, bottom - bevel},
                         {cx - halfWidth, top}};
  Polygon(dc, face, 7);
}

// Four dots lie step pixels apart from top; the white brush and grey pen stay selected afterwards.
void WhiteDotColumn(HDC dc, int x, int top, int step) {
  SelectObject(dc, gBrushWhite);
  SelectObject(dc, gPenDarkGrey);
  for (int i = 0; i < 4; i++) Dot4(dc, x, top + i * step);
}

}  // namespace

// a is the sensor width; the blue box is 3a wide and 4a tall about the middle, its silver face 3
// pixels inside.
void DrawRA31Pictogram(HDC dc, int x1, int y1, int x2, int y2) {
  const int a = x2 - x1;
  const int middle = (y1 + y2) / 2;
  SelectObject(dc, gBrushWhite);
  SelectObject(dc, gPenBlackB);
  Rectangle(dc, x1, y1, x2, y2);
  SelectObject(dc, gBrushBlue);
  RoundRect(dc, x1 - a, middle - 2 * a, x2 + a, middle + 2 * a, 3, 3);
  SelectObject(dc, gBrushSilver);
  RoundRect(dc, x1 - a + 3, middle - 2 * a + 3, x2 + a - 3, middle + 2 * a - 3, 2, 2);
  SelectObject(dc, gBrushWhite);
  SelectObject(dc, gPenDarkGrey);
  const int dotX = x1 - (a - 3) / 4;
  // Three dots lie left of x1, a - 3 apart: with a = 10 and middle 100 they fall at y 97, 104 and
  // 111.
  for (int i = 0; i < 3; i++) Dot4(dc, dotX, middle - (a - 3) / 2 + i * (a - 3));
  const int key = 2 * a - 3;
  SelectObject(dc, gBrushLightGrey);
  // With a = 10 the key runs from x2 - 5 to x2 + 5 and from 10 above to 14 below the middle (key =
  // 17).
  Rectangle(dc, x2 - Trunc(0.75 * (a - 3)), middle - Trunc(0.6 * key), x2 + Trunc(0.75 * (a - 3)),
            middle + Trunc(0.85 * key));
}

void DrawDI34Pictogram(HDC dc, int x1, int y1, int x2, int y2) {
  const int a = x2 - x1;
  const int cx = (x1 + x2) / 2;
  // Hollow circles of radius a mark the two coils at the rectangle's ends.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, gPenRed4);
  Circle(dc, cx, y1, a);
  Circle(dc, cx, y2, a);
  SelectObject(dc, gPenCyan6);
  int coilY = gDI34Reference == 0 ? y1 : y2;
  // Reference 0 rings and crosses the top coil, 1 the bottom one; any other value puts a longer
  // cross (half-length a - 5) at the middle.
  if (gDI34Reference == 0 || gDI34Reference == 1) {
    Circle(dc, cx, coilY, a + 4);
    SelectObject(dc, gPenCyan2);
    MoveToEx(dc, cx - (a - 10), coilY, nullptr);
    LineTo(dc, cx + (a - 10), coilY);
    MoveToEx(dc, cx, coilY - (a - 10), nullptr);
    LineTo(dc, cx, coilY + (a - 10));
  } else {
    const int middle = (y1 + y2) / 2;
    MoveToEx(dc, cx - (a - 5), middle, nullptr);
    LineTo(dc, cx + (a - 5), middle);
    MoveToEx(dc, cx, middle - (a - 5), nullptr);
    LineTo(dc, cx, middle + (a - 5));
  }
}

void DrawRI38Pictogram(HDC dc, int x1, int y1, int x2, int y2) {
  const int a = x2 - x1;
  const int b = y2 - y1;
  const int cx = (x1 + x2) / 2;
  SelectObject(dc, gPenBlackB);
  SelectObject(dc, gBrushRed);
  RoundRect(dc, x1, y1, x2, y2, 2, 2);
  SelectObject(dc, gBrushDarkGrey);
  // Bars are fractions of the body: end bars 80% wide at 4-7% and 93-96% of the height, a 65% bar
  // at 55-65%, and the console 95% wide over 20-40%.
  const int end = Trunc(0.8 * a / 2);
  RoundRect(dc, cx - end, y1 + Trunc(0.04 * b), cx + end, y1 + Trunc(0.07 * b), 2, 2);
  RoundRect(dc, cx - end, y1 + Trunc(0.93 * b), cx + end, y1 + Trunc(0.96 * b), 2, 2);
  const int narrow = Trunc(0.65 * a / 2);
  RoundRect(dc, cx - narrow, y1 + Trunc(0.55 * b), cx + narrow, y1 + Trunc(0.65 * b), 2, 2);
  const int console = Trunc(0.95 * a / 2);
  const int consoleTop = y1 + Trunc(0.2 * b);
  const int consoleBottom = y1 + Trunc(0.4 * b);
  RoundRect(dc, cx - console, consoleTop, cx + console, consoleBottom, 3, 3);
  SelectObject(dc, gBrushSilver);
  const int faceBottom = consoleTop + Trunc(0.7 * (consoleBottom - consoleTop));
  // The face's half width stays at least 1 pixel on a narrow sensor.
  ConsoleFace(dc, cx, console - 2 > 1 ? console - 2 : 1, consoleTop + 2, faceBottom);
  SelectObject(dc, gBrushLightGrey);
  Rectangle(dc, cx - console / 2, faceBottom + 2, cx + console / 2, consoleBottom - 2);
  // A 40-pixel console gives a 28-pixel face and a step of (28 - 6) / 4 + 1 = 6, with dots at 5,
  // 11, 17 and 23 below its top.
  WhiteDotColumn(dc, cx + console / 2, consoleTop + 5, (faceBottom - consoleTop - 6) / 4 + 1);
}

void DrawRI384Pictogram(HDC dc, int x1, int y1, int x2, int y2) {
  const int a = x2 - x1;
  const int b = y2 - y1;
  const int cx = (x1 + x2) / 2;
  // hw is 1.5a, so the rounded yellow body is three times the sensor rectangle's width, centred on
  // it.
  const int hw = Trunc(1.5 * a);
  SelectObject(dc, gPenSilver);
  SelectObject(dc, gBrushYellow);
  RoundRect(dc, cx - hw, y1, cx + hw, y2, 25, 25);
  const int consoleTop = y1 + Trunc(0.1 * b);
  const int consoleBottom = y1 + Trunc(0.35 * b);
  SelectObject(dc, gPenBlackB);
  SelectObject(dc, gBrushDarkGrey);
  const int console = Trunc(0.95 * hw);
  RoundRect(dc, cx - console, consoleTop, cx + console, consoleBottom, 3, 3);
  SelectObject(dc, gBrushSilver);
  const int panel = Trunc(0.8 * hw);
  // The panel is inset from the console as much vertically as horizontally, console - panel pixels
  // on each side.
  const int panelTop = consoleTop + (console - panel);
  const int panelBottom = consoleBottom - (console - panel);
  Rectangle(dc, cx - panel, panelTop, cx + panel, panelBottom);
  const int big = Trunc(0.3 * hw);
  const int small = Trunc(0.15 * hw);
  // The panel height is split in six: four rows of circles at steps 1 to 4 and the key row at step
  // 5.
  const int rowStep = (panelBottom - panelTop) / 6;
  for (int row = 0; row < 4; row++) {
    const int y = panelTop + rowStep * (row + 1);
    SelectObject(dc, gBrushWhite);
    Circle(dc, cx + Trunc(0.35 * hw), y, big);
    SelectObject(dc, gBrushDarkGrey);
    Circle(dc, cx + Trunc(0.35 * hw), y, small);
    Circle(dc, cx - Trunc(0.35 * hw), y, small);
  }
  const int keyY = panelTop + rowStep * 5;
  SelectObject(dc, gBrushLightGrey);
  Rectangle(dc, cx - Trunc(0.6 * hw), keyY - small, cx - Trunc(0.1 * hw), keyY + small);
  SelectObject(dc, gBrushWhite);
  Circle(dc, cx + Trunc(0.35 * hw), keyY, small);
  SelectObject(dc, gBrushRed);
  Circle(dc, cx, consoleBottom - Trunc(0.3 * hw), Trunc(0.2 * hw));
  const int q = Trunc(0.2 * hw);
  const int middle = (y1 + y2) / 2;
  SelectObject(dc, gBrushDarkGrey);
  Rectangle(dc, cx - q, middle - 5 * q, cx + q, middle + 5 * q);
}

// Three hollow circles of radius a are centred half a below the body, at its middle (type 0 only)
// and half a above it; the console is 3a wide.
void DrawRI38VI2Pictogram(HDC dc, int x1, int y1, int x2, int y2) {
  const int a = x2 - x1;
  const int b = y2 - y1;
  const int cx = (x1 + x2) / 2;
  SelectObject(dc, gPenBlackB);
  SelectObject(dc, gBrushRed);
  Rectangle(dc, x1, y1, x2, y2);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Circle(dc, cx, y2 + a / 2, a);
  if (gRI38VI2Type == 0) Circle(dc, cx, (y1 + y2) / 2, a);
  Circle(dc, cx, y1 - a / 2, a);
  const int half = Trunc(1.5 * a);
  const int consoleTop = y1 + Trunc(0.1 * b);
  const int consoleBottom = y1 + Trunc(0.35 * b);
  SelectObject(dc, gBrushDarkGrey);
  ConsoleFace(dc, cx, half, consoleTop, consoleBottom);
  SelectObject(dc, gBrushSilver);
  const int faceBottom = consoleTop + Trunc(0.7 * (consoleBottom - consoleTop));
  ConsoleFace(dc, cx, half - 3 > 1 ? half - 3 : 1, consoleTop + 3, faceBottom);
  WhiteDotColumn(dc, cx + half / 2, consoleTop + 7, (faceBottom - consoleTop - 10) / 4 + 1);
}

// The yellow body is 2a wide about the centre and spans the full height.
void DrawCS21Pictogram(HDC dc, int x1, int y1, int x2, int y2) {
  const int a = x2 - x1;
  const int cx = (x1 + x2) / 2;
  SelectObject(dc, gPenSilver);
  SelectObject(dc, gBrushYellow);
  RoundRect(dc, cx - a, y1, cx + a, y2, 2, 2);
}
