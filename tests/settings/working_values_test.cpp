// Working values that follow from a loaded settings file.
#include <gtest/gtest.h>

#include <vector>

#include "common/product.h"
#include "instruments/ri61/ri61.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"
#include "settings_fixture.h"

namespace {

// Loads a file text made from the product's first-start file with some lines
// replaced, the way the loader does after a matching version line.
void Load(int product, const char* golden, std::initializer_list<std::pair<int, const char*>> lines) {
  ApplyProductDefaults(product, 0);
  std::string text = ReadGoldenFile(golden);
  for (const auto& line : lines) text = ReplaceLine(text, line.first, line.second);
  SettingsReadResult result = ReadText(text);
  ASSERT_EQ(result.badLines, 0) << result.badLineNumbers[0];
  DeriveSettingsWorkingValues();
}

// The tick table of a plot of this extent over the range, so a check can
// tell which plot height the loader used.
std::vector<int> Ticks(int extent, double min, double max, double factor) {
  int table[AXIS_TICK_ENTRIES];
  int sign;
  ComputeAxisTicks(table, extent, min, max, factor, &sign);
  return std::vector<int>(table, table + table[0] + 1);
}

std::vector<int> Ticks(const int* table) { return std::vector<int>(table, table + table[0] + 1); }

// Saves the current values and loads them back.
void Reload() {
  std::string text = FormatText();
  ASSERT_EQ(ReadText(text).badLines, 0);
  DeriveSettingsWorkingValues();
}

TEST(SettingsWorkingValues, RI61DI2) {
  const char* file = "Zozoz61DI2_230.INI";
  Load(PRODUCT_RI61DI2, file, {{4, "0"}});
  EXPECT_EQ(gColorMapView, 0);  // no colour map without the instrument
  // and the next save writes 0 on its line
  EXPECT_EQ(FormatText(), ReplaceLine(ReplaceLine(ReadGoldenFile(file), 4, "0"), 13, "0"));

  Load(PRODUCT_RI61DI2, file, {{45, "1"}, {47, "1.000000"}, {48, "0.250000"}, {49, "2.000000"}});
  EXPECT_EQ(gStationIncrement, 0.25);
  EXPECT_EQ(gStationIncrementWheel, 0.25);
  EXPECT_EQ(gTriggerMode, 1);
  EXPECT_EQ(gSurveyModeSelected, 1);

  // The hand-held coil (size 4) is 0.2 m across, as Geometry Setup takes it:
  // 200 % of it is 0.4 m.
  Load(PRODUCT_RI61DI2, file, {{5, "4"}, {46, "11"}, {43, "0.100000"}, {64, "6"}, {50, "0.033300"}});
  EXPECT_DOUBLE_EQ(gSwathEdge1, 0.3);
  EXPECT_DOUBLE_EQ(gSwathEdge2, 0.1);
  EXPECT_EQ(gCursorBandPixels, 200);
  EXPECT_EQ(gReadingIntervalMs, 33);
  EXPECT_EQ(gReadingsPerRecord, 1);

  Load(PRODUCT_RI61DI2, file, {{5, "4"}, {46, "11"}, {43, "0.100000"}, {6, "1"}, {14, "3"}});
  EXPECT_DOUBLE_EQ(gSwathEdge1, 0.3 / 0.3048);
  EXPECT_DOUBLE_EQ(gSwathEdge2, 0.1 / 0.3048);
  EXPECT_DOUBLE_EQ(gSwathEdge1M, 0.3);
  EXPECT_EQ(gRI61TypeNCC, 1);
  Load(PRODUCT_RI61DI2, file, {{5, "4"}, {46, "11"}, {43, "0.100000"}, {6, "2"}});
  EXPECT_DOUBLE_EQ(gSwathEdge1, 0.3 * 3937.0 / 1200.0);

  Load(PRODUCT_RI61DI2, file, {{33, "400.000000"}, {32, "-100.000000"}});
  EXPECT_DOUBLE_EQ(gProfilePixelsPerUnit1, gCurve1PlotHeight / 500.0);
  EXPECT_DOUBLE_EQ(gBarPixelsPerUnit1, gBarHeight / 500.0);
  EXPECT_EQ(Ticks(gAxisTicksProfile1), Ticks(gCurve1PlotHeight, -100.0, 400.0, gCurve1PlotHeight / 500.0));
  EXPECT_EQ(Ticks(gAxisTicksBar1), Ticks(gBarHeight, -100.0, 400.0, gBarHeight / 500.0));
}

TEST(SettingsWorkingValues, OtherProducts) {
  Load(PRODUCT_RI61RE2, "Zozoz61RE2_109.INI", {{4, "1"}, {47, "5"}, {95, "400.000000"}});
  EXPECT_DOUBLE_EQ(gSwathEdge1, 1.03);
  EXPECT_DOUBLE_EQ(gSwathEdge2, 1.03);
  EXPECT_EQ(gFilterFactorLeftPrev, 400.0);
  EXPECT_DOUBLE_EQ(gFilterCoefLeft, (400.0 + 44.0) / 128.0);
  EXPECT_EQ(Ticks(gAxisTicksProfile1), Ticks(gCurve2PlotHeight, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1));  // the halved plot

  Load(PRODUCT_RA31, "Zozoz31DI2_230.INI", {{50, "7"}});
  EXPECT_DOUBLE_EQ(gSwathEdge1, 4.7);
  EXPECT_DOUBLE_EQ(gSwathEdge2, 5.3);
  EXPECT_DOUBLE_EQ(gBarPixelsPerUnit2, gBarHeight / 50.0);

  Load(PRODUCT_MG601, "Zozoz601_101.INI", {{6, "3"}, {35, "4"}, {31, "2"}});
  EXPECT_EQ(gSwathIndex, 4);
  EXPECT_EQ(gGeometryUnits, 0);  // the MG601's geometry is always in metres
  std::string saved = FormatText();
  EXPECT_NE(saved.find("1\r\n4\r\n1.000000\r\n"), std::string::npos);  // line 6 onwards

  ApplyProductDefaults(PRODUCT_DI34, 0);
  gDipoleMode = 4;
  Reload();
  EXPECT_EQ(gDI34DipoleLetter, 'H');
  EXPECT_EQ(gDI34Spacing, 20);
  gSurveyMode = 2;
  Reload();
  EXPECT_EQ(gDI34DipoleLetter, 'H');
  EXPECT_EQ(gSamplesPerStation, 5);
  EXPECT_EQ(gStationIncrement, 2.0);
  EXPECT_EQ(gStationIncrementSaved, 2.0);

  ApplyProductDefaults(PRODUCT_RI384, 0);
  gRI384CarrierOffsets[5] = 0.5;
  gRI384SpareChoice = 2;
  gRunningMeanIndex = 4;
  gDriftReminderIndex = 1;
  Reload();
  EXPECT_EQ(gRI384CalibLevel, 2);
  EXPECT_EQ(gRI384SpareChoiceCode, 0);
  EXPECT_EQ(gRI384SpareChoiceValue, 0.0);
  EXPECT_EQ(gRunningMeanLength, 20);
  EXPECT_EQ(gDriftReminderMs, 1800000);
  gRI384SpareFlag = 1;
  gRI384CarrierOffsets[5] = 0.0;
  gCalibOffsets[9] = -1.0;
  Reload();
  EXPECT_EQ(gRI384CalibLevel, 1);
  EXPECT_EQ(gRI384SpareChoiceCode, 3);
  EXPECT_EQ(gRI384SpareChoiceValue, 100.0);
  EXPECT_EQ(Ticks(gAxisTicksProfile2), Ticks(gCurve2PlotHeight, gScaleMin2, gScaleMax2, gProfilePixelsPerUnit2));
  ApplyProductDefaults(PRODUCT_CS21, 0);
  Reload();
  EXPECT_EQ(Ticks(gAxisTicksProfile2), Ticks(gCurve1PlotHeight, gScaleMin2, gScaleMax2, gProfilePixelsPerUnit2));
}

}  // namespace
