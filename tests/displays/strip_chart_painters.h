// One reading of each product's strip-chart painter, for the tests of the
// charts: every line of chart A on one row and of chart B on another.
#pragma once

#include "display_fixture.h"
#include "instruments/ri38_4/ri384.h"
#include "instruments/sentence/cs21.h"
#include "instruments/sentence/mg601.h"
#include "instruments/shared/channel_values.h"

// One reading of a product's painter, every line of chart A on rowA and of
// chart B on rowB.
struct Painter {
  const char* name;
  int product;
  int rangeA, rangeB;  // the tick table each chart is drawn over; 0: no chart B
  void (*step)(HDC a, HDC b, int rowA, int rowB);
};

inline const Painter kPainters[] = {
    {"RI61DI2", PRODUCT_RI61DI2, 1, 0, [](HDC a, HDC, int row, int) { DrawProfileBitmap(a, row, row, row, row); }},
    {"RI61RE2", PRODUCT_RI61RE2, 1, 0,
     [](HDC a, HDC, int row, int) {
       const int32_t rows[3] = {row, row, row};
       ScrollProfileChart(a, rows);
     }},
    {"RI61RE2TwoSensors", PRODUCT_RI61RE2, 1, 1,
     [](HDC a, HDC b, int rowA, int rowB) {
       const int32_t rowsA[3] = {rowA, rowA, rowA}, rowsB[3] = {rowB, rowB, rowB};
       ScrollTwoProfileCharts(a, b, rowsA, rowsB);
     }},
    {"RA31", PRODUCT_RA31, 1, 0,
     [](HDC a, HDC, int row, int) {
       gProfileCurveCount = 4;
       gProfileSecondComponent = 0;
       for (int i = 0; i < 4; ++i) gChannelValid[i] = 1;
       const int32_t rows[4] = {row, row, row, row};
       ScrollRA31FamilyProfile(a, rows);
     }},
    {"MG601", PRODUCT_MG601, 1, 1, [](HDC a, HDC b, int rowA, int rowB) { ScrollMG601Profile(a, b, rowA, rowB); }},
    {"RI384", PRODUCT_RI384, 1, 2,
     [](HDC a, HDC b, int rowA, int rowB) {
       // Conductivity slots 0, 4, 8, 12 in chart A, in-phase 2, 6, 10, 14 in B.
       int32_t profile[RI384_SLOTS];
       for (int s = 0; s < RI384_SLOTS; ++s) profile[s] = s % 4 == 0 ? rowA : rowB;
       gStationReadingIndex = 0;  // each reading completes a station
       ScrollRI384Profile(a, profile, 0);
       ScrollRI384Profile(b, profile, 2);
     }},
    {"CS21", PRODUCT_CS21, 1, 2,
     [](HDC a, HDC b, int rowA, int rowB) {
       int32_t rows[CS21_SLOTS];
       for (int s = 0; s < CS21_SLOTS; ++s) rows[s] = s % 2 == 0 ? rowA : rowB;
       gStationReadingIndex = 0;
       ScrollCS21Profile(a, rows, 0);
       ScrollCS21Profile(b, rows, 1);
     }},
};

