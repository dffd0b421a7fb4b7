// The "Geometry Setup" picture of the start screen: the instrument drawn to
// scale with the GPS antenna at its configured offset.
#include <cmath>

#include "app/frame.h"
#include "common/product.h"
#include "settings/settings.h"

namespace {

// All three are in metres and scaled by the same pixels-per-metre factor k in DrawGeometryPicture.
struct SensorShape {
  double antennaFactor;  // antenna radius in metres
  double across;         // Lx
  double along;          // Ly
};

SensorShape ProductSensorShape() {
  switch (gProduct) {
    case PRODUCT_MG601:
      return {0.2, gSensorCount != 0 ? std::fabs(gSensorSeparation) : 0.0, 0.1};
    case PRODUCT_RI61RE2:
      return {0.1, gSensorCount != 0 ? 2.0 : 1.0, 0.5};
    case PRODUCT_RI61DI2: {
      static const double kAcross[5] = {1.0, 0.5, 1.0, 0.5, 0.3};
      static const double kAlong[5] = {0.5, 1.0, 1.0, 0.5, 0.15};
      // A size index outside 0..4 falls back to the first entry.
      int size = gSensorSize >= 0 && gSensorSize < 5 ? gSensorSize : 0;
      return {0.1, kAcross[size], kAlong[size]};
    }
    case PRODUCT_RA31:
      return {0.18, 0.16, gRA31Type != 0 ? 2.0 : 3.6};
    case PRODUCT_RI38:
      return {0.1, 0.05, 1.0};
    case PRODUCT_DI34:
      return {0.6, 1.2, 10.0};
    case PRODUCT_CS21:
      return {0.1, 0.04, 2.0};
    default:  // RI38-VI2, RI38-4
      return {0.1, 0.04, 1.0};
  }
}

void DrawCircle(HDC dc, int x, int y, int r) { Ellipse(dc, x - r, y - r, x + r, y + r); }

// Here w is the separation and h the circle radius, with ys the centre line; a single sensor gets
// one circle, and the black dot marks the midpoint.
void DrawMG601Sensors(HDC dc, int xs, int ys, int w, int h) {
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  if (gSensorCount != 0) {
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, xs, ys - 2, nullptr);
    LineTo(dc, xs + w, ys - 2);
    MoveToEx(dc, xs, ys + 2, nullptr);
    LineTo(dc, xs + w, ys + 2);
    SelectObject(dc, gPenRed4);
    DrawCircle(dc, xs, ys, h);
    DrawCircle(dc, xs + w, ys, h);
  } else {
    SelectObject(dc, gPenRed4);
    DrawCircle(dc, xs, ys, h);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  DrawCircle(dc, xs + w / 2, ys, 5);
}

// (xs, ys) is the top-left of the w x h sensor rectangle for every product but MG601.
void DrawSensor(HDC dc, int xs, int ys, int w, int h) {
  switch (gProduct) {
    case PRODUCT_MG601:
      DrawMG601Sensors(dc, xs, ys, w, h);
      break;
    case PRODUCT_RI61RE2:
      SelectObject(dc, gPenYellow8);
      if (gSensorCount != 0) {
        DrawRectOutline(dc, xs, ys, xs + w / 2 - 5, ys + h);
        DrawRectOutline(dc, xs + w / 2 + 5, ys, xs + 2 * (w / 2) - 10, ys + h);
      } else {
        DrawRectOutline(dc, xs, ys, xs + w, ys + h);
      }
      break;
    case PRODUCT_RI61DI2:
      SelectObject(dc, gPenBlack8);
      DrawRectOutline(dc, xs, ys, xs + w, ys + h);
      SelectObject(dc, gRI61Type == 4 ? gPenWhite6 : gPenRed6);  // white for the RI61Lite
      DrawRectOutline(dc, xs, ys, xs + w, ys + h);
      break;
    case PRODUCT_DI34:
      SelectObject(dc, gPenRed4);
      DrawDI34Pictogram(dc, xs, ys, xs + w, ys + h);
      break;
    default:
      SelectObject(dc, gBrushWhite);
      SelectObject(dc, gPenBlackB);
      switch (gProduct) {
        case PRODUCT_RA31: DrawRA31Pictogram(dc, xs, ys, xs + w, ys + h); break;
        case PRODUCT_RI38: DrawRI38Pictogram(dc, xs, ys, xs + w, ys + h); break;
        case PRODUCT_RI38VI2: DrawRI38VI2Pictogram(dc, xs, ys, xs + w, ys + h); break;
        case PRODUCT_RI384: DrawRI384Pictogram(dc, xs, ys, xs + w, ys + h); break;
        case PRODUCT_CS21: DrawCS21Pictogram(dc, xs, ys, xs + w, ys + h); break;
        default: break;
      }
      break;
  }
}

}  // namespace

void DrawGeometryPicture(HDC dc, int left, int top, int right, int bottom) {
  const int boxWidth = right - left;
  const int boxHeight = bottom - top;
  if (boxWidth <= 0 || boxHeight <= 0) return;
  const SensorShape shape = ProductSensorShape();
  const bool mg601 = gProduct == PRODUCT_MG601;

  double ox = gGPSOffsetX;
  double oy = gGPSOffsetY;
  // Reference 0 or 1 moves the offset by half the DI34's 10 m length; any other value leaves it.
  if (gProduct == PRODUCT_DI34) {
    if (gDI34Reference == 0) oy += 5.0;  // leading coil
    if (gDI34Reference == 1) oy -= 5.0;  // trailing coil
  }
  // The horizontal extent adds an antenna lying beyond half the sensor width: lx = 1.2 and ox = 2
  // give ex = 2.6 m; otherwise it is the sensor width.
  const double lx = shape.across;
  const double ly = shape.along;

  // Extent of sensor and antenna together, so the antenna stays in the box.
  double ex = std::fabs(ox) > lx / 2 ? std::fabs(ox) + lx / 2 : lx;
  double above = ly / 2;
  double ey = ly;
  // above is the distance from the extent's top to the sensor centre: an antenna ahead beyond half
  // the length tops the extent (ly = 1, oy = 2 gives ey = 2.5, above = 2); one behind only
  // lengthens it.
  if (oy >= 0 && oy > ly / 2) {
    ey = ly / 2 + oy;
    above = oy;
  } else if (oy < 0 && -oy > ly / 2) {
    ey = std::fabs(oy) + ly / 2;
  }
  // k fills 60% of the box in the tighter direction: a 400 x 300 box with ex = 2.6 and ey = 10
  // gives 18 from the height, below the 92 the width would allow.
  double k = 0.6 * boxHeight / ey;
  if (ex > 0 && 0.6 * boxWidth / ex < k) k = 0.6 * boxWidth / ex;
  const int x0 = left + (boxWidth - static_cast<int>(k * ex)) / 2;
  const int y0 = top + (boxHeight - static_cast<int>(k * ey)) / 2;

  const int w = static_cast<int>(k * lx);
  int h = static_cast<int>(k * ly);
  int ys;
  // For MG601 h is a circle radius capped at 30 and ys the centre line; elsewhere ys is the
  // rectangle's top.
  if (mg601) {
    if (h > 30) h = 30;
    ys = y0 + static_cast<int>(above * k);
  } else {
    ys = y0 + static_cast<int>(above * k) - h / 2;
  }
  int xs = x0;
  // An antenna far to the left starts the extent, so the sensor centre moves |ox| k right of x0.
  if (ox < 0 && -ox > lx / 2) xs = x0 + static_cast<int>(std::fabs(ox * k)) - w / 2;

  DrawSensor(dc, xs, ys, w, h);

  if (gGPSEnabled > 0) {
    double rf = shape.antennaFactor;
    // An antenna under 4 pixels across is drawn with a radius of about 4 pixels.
    if (static_cast<int>(2 * k * rf) < 4) rf = 4 / k;
    int r = static_cast<int>(k * rf);
    if (mg601 && r >= 46) r = 45;
    const int cx = xs + static_cast<int>(w * 0.5 + k * ox);
    // Positive oy draws upward; a non-MG601 sensor's centre lies h/2 below its top.
    const int cy = ys - static_cast<int>(k * oy) + (mg601 ? 0 : h / 2);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, gBrushWhite);
    DrawCircle(dc, cx, cy, r);
  }
  // A gradiometer under its antenna stays visible.
  if (mg601 && (std::fabs(gGPSOffsetX) < 0.2 || std::fabs(gGPSOffsetY) < 0.2)) DrawSensor(dc, xs, ys, w, h);
}
