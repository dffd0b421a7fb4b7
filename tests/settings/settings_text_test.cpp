// The settings file's text: exact bytes of a first start, every value read
// back, damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_lines.h"
#include "settings/settings_neighbours.h"
#include "settings_fixture.h"

namespace {

struct GoldenCase {
  int product, nav;
  const char* file;
};

const GoldenCase kGolden[] = {
    {PRODUCT_RI61DI2, 0, "Zozoz61DI2_230.INI"}, {PRODUCT_RI61DI2, 1, "Zar61DI2_225.INI"},
    {PRODUCT_RA31, 0, "Zozoz31DI2_230.INI"},    {PRODUCT_RA31, 1, "Zar31DI2_220.INI"},
    {PRODUCT_MG601, 0, "Zozoz601_101.INI"},   {PRODUCT_MG601, 1, "Zar601_110.INI"},
    {PRODUCT_RI61RE2, 0, "Zozoz61RE2_109.INI"}, {PRODUCT_RI61RE2, 1, "Zar61RE2_100.INI"},
    {PRODUCT_RI384, 0, "Zozoz38-4_100.INI"},    {PRODUCT_CS21, 1, "ZarCS-21_100.INI"},
};

TEST(SettingsText, FirstStartFileMatchesTheHandWrittenFile) {
  for (const GoldenCase& c : kGolden) {
    ApplyProductDefaults(c.product, c.nav);
    std::string golden = ReadGoldenFile(c.file);
    ASSERT_FALSE(golden.empty()) << c.file;
    EXPECT_EQ(FormatText(), golden) << c.file;
  }
}

int CountLines(const std::string& text) {
  int n = 0;
  for (size_t i = 0; i + 1 < text.size(); i++) n += text[i] == '\r' && text[i + 1] == '\n';
  return n;
}

std::string Line(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 1; i < n; i++) start = text.find("\r\n", start) + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

TEST(SettingsText, OtherProductsHaveTheirLineCountsAndOrder) {
  struct Case {
    int product, lines;
    const char* version;
  } cases[] = {{PRODUCT_RI38, 83, "Ver2.15"},  {PRODUCT_DI34, 85, "Ver2.14"},
               {PRODUCT_RI38VI2, 89, "Ver2.29"}, {PRODUCT_RI384, 154, "Ver1.00"},
               {PRODUCT_CS21, 154, "Ver1.00"}};
  for (const Case& c : cases) {
    ApplyProductDefaults(c.product, 0);
    std::string text = FormatText();
    EXPECT_EQ(CountLines(text), c.lines) << c.product;
    EXPECT_EQ(Line(text, 1), c.version);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  }

  // DI34-3 inserts the reference and the readings per station.
  ApplyProductDefaults(PRODUCT_DI34, 0);
  gDI34Reference = 2;
  gReadingsPerStation = 25;
  std::string di34 = FormatText();
  EXPECT_EQ(Line(di34, 47), "2");
  EXPECT_EQ(Line(di34, 51), "25");
  EXPECT_EQ(Line(di34, 26), "16776960");  // its own fourth colour

  // RI38-VI2 stores calibration elements 10, 8, 2, 0, 6, 4 on lines 75-80.
  ApplyProductDefaults(PRODUCT_RI38VI2, 0);
  const int elements[6] = {10, 8, 2, 0, 6, 4};
  for (int i = 0; i < 6; i++) gCalibOffsets[elements[i]] = i + 1.5;
  std::string vi2 = FormatText();
  for (int i = 0; i < 6; i++) EXPECT_EQ(Line(vi2, 75 + i), std::to_string(i + 1) + ".500000");

  // RI38-4: sixteen channels, line name at 89, drift reminder last.
  ApplyProductDefaults(PRODUCT_RI384, 0);
  std::string ri384 = FormatText();
  EXPECT_EQ(Line(ri384, 14), "1");
  EXPECT_EQ(Line(ri384, 30), "1");         // thickness [0]
  EXPECT_EQ(Line(ri384, 50), "16769024");  // colour [4]
  EXPECT_EQ(Line(ri384, 62), "0");
  EXPECT_EQ(Line(ri384, 89), "1");
  EXPECT_EQ(Line(ri384, 113), "0.300000");
  EXPECT_EQ(Line(ri384, 142), "0.400000");
  EXPECT_EQ(Line(ri384, 154), "6");
  // Offsets: conductivity 8-11, then in-phase 0-7, then the carrier block in
  // the order 0, 2, 1, 3, 4, 6, 5, 7.
  for (int i = 0; i < 12; i++) gCalibOffsets[i] = i + 0.5;
  for (int i = 0; i < 8; i++) gRI384CarrierOffsets[i] = 20 + i;
  ri384 = FormatText();
  const char* expected[20] = {"8.5", "9.5", "10.5", "11.5", "0.5", "1.5", "2.5", "3.5", "4.5", "5.5",
                              "6.5", "7.5", "20", "22", "21", "23", "24", "26", "25", "27"};
  for (int i = 0; i < 20; i++) EXPECT_EQ(std::stod(Line(ri384, 114 + i)), std::stod(expected[i]));
}

// Gives every line of the body a legal value other than its current one.
void ChangeEveryValue(int step) {
  std::set<void*> fixed = {&gInstrumentEnabled};
  if (gProduct == PRODUCT_MG601) fixed.insert(&gGeometryUnits);  // always metres
  if (gNavEdition) fixed.insert(&gColorMapView);
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (int i = 0; i < count; i++) {
    const SettingLine& line = body[i];
    if (fixed.count(line.value)) continue;
    double max = line.productMax ? line.productMax() : line.max;
    if (line.kind == SETTING_TEXT) {
      bool folder = line.max > 20.0;
      const WCHAR* text = step == 1 ? (folder ? L"D:\\Survey\\2024" : L"A-12\xE9") : (folder ? L"" : L"L7");
      wcscpy((WCHAR*)line.value, text);
    } else if (line.kind == SETTING_DOUBLE) {
      double* v = (double*)line.value;
      *v = *v + 0.25 * step <= max ? *v + 0.25 * step : *v - 0.25 * step;
    } else {
      int* v = (int*)line.value;
      *v = *v + step <= max ? *v + step : (*v - step >= line.min ? *v - step : *v);
    }
  }
}

TEST(SettingsText, SavedFileRestoresEveryValueForEveryProduct) {
  const int products[] = {PRODUCT_MG601, PRODUCT_RI61RE2, PRODUCT_RI61DI2,
                          PRODUCT_RA31,    PRODUCT_RI38,    PRODUCT_DI34,
                          PRODUCT_RI38VI2, PRODUCT_RI384,   PRODUCT_CS21};
  for (int product : products) {
    for (int nav = 0; nav < 2; nav++) {
      ApplyProductDefaults(product, nav);
      ChangeEveryValue(1);
      std::string saved = FormatText();
      ChangeEveryValue(2);
      ASSERT_NE(FormatText(), saved);
      SettingsReadResult result = ReadText(saved);
      EXPECT_EQ(result.versionMatches, 1);
      EXPECT_EQ(result.badLines, 0) << product << " line " << result.badLineNumbers[0];
      DeriveSettingsWorkingValues();
      EXPECT_EQ(FormatText(), saved) << product << " nav " << nav;
    }
  }
}

TEST(SettingsText, DamagedLinesTakeTheirDefaultsAndTheRestLoads) {
  ApplyProductDefaults(PRODUCT_RI61DI2, 0);
  const std::string good = ReplaceLine(ReplaceLine(ReadGoldenFile("Zozoz61DI2_230.INI"), 8, "7"),
                                       89, "2.000000");
  struct Case {
    const char* name;
    std::string text;
    int badLine;          // the line that must keep its default (0: none)
    bool laterLinesLoad;  // line 89 (antenna height 2.0) is taken
  };
  std::string lfOnly;
  for (char c : good)
    if (c != '\r') lfOnly += c;
  const Case cases[] = {
      {"intact", good, 0, true},
      {"LF-only line ends", lfOnly, 0, true},
      {"truncated inside line 50", good.substr(0, good.find("0.200000\r\n1\r\n1.000000") + 4), 50,
       false},
      {"overlong line", ReplaceLine(good, 36, std::string(300, '5')), 36, true},
      {"garbage number", ReplaceLine(good, 36, "6x"), 36, true},
      {"empty value", ReplaceLine(good, 36, ""), 36, true},
      {"enum out of range", ReplaceLine(good, 35, "9"), 35, true},
      {"negative index", ReplaceLine(good, 14, "-1"), 14, true},
      {"not finite", ReplaceLine(good, 50, "nan"), 50, true},
      {"zero reading interval", ReplaceLine(good, 50, "0.000000"), 50, true},
      {"line name too long", ReplaceLine(good, 51, "ABCDEFGHIJKLMNOP"), 51, true},
      {"control byte in a folder", ReplaceLine(good, 2, "C:\\\x01"), 2, true},
      {"NUL inside a number", ReplaceLine(good, 36, std::string("6\0" "9", 3)), 36, true},
      {"equal scale ends", ReplaceLine(good, 33, "0.000000"), 33, true},
  };
  for (const Case& c : cases) {
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    SettingsReadResult result = ReadText(c.text);
    EXPECT_EQ(result.versionMatches, 1) << c.name;
    EXPECT_EQ(result.badLines > 0, c.badLine != 0) << c.name;
    EXPECT_EQ(result.badLineNumbers[0], c.badLine) << c.name;
    EXPECT_EQ(gInstrumentComPort, 7) << c.name;  // line 8, before any damage
    EXPECT_EQ(gGPSAntennaHeight, c.laterLinesLoad ? 2.0 : 1.65) << c.name;
    EXPECT_EQ(gGPSComPort, 5) << c.name;
    EXPECT_EQ(gNMEAType, 1) << c.name;
    EXPECT_EQ(gRI61Type, 0) << c.name;
    EXPECT_EQ(gReadingInterval, 0.2) << c.name;
    EXPECT_EQ(std::wstring(gLineName), L"1") << c.name;
    EXPECT_EQ(std::wstring(gDataFolder), L"C:\\") << c.name;
    EXPECT_EQ(gScaleMin1, 0.0) << c.name;
    EXPECT_EQ(gScaleMax1, 500.0) << c.name;
    // A clean file is what the next save writes.
    DeriveSettingsWorkingValues();
    std::string resaved = FormatText();
    EXPECT_EQ(ReplaceLine(ReplaceLine(resaved, 8, "7"), 89, "2.000000"), good) << c.name;
  }
}

// The file holds six decimals: a value finer than that is kept as the next
// save writes it, and one that would be saved as zero is refused where zero is
// not allowed (the GPS dilution limit, line 55 of the MG601's file).
TEST(SettingsText, RealValuesAreKeptAsTheFileHoldsThem) {
  const std::string golden = ReadGoldenFile("Zar601_110.INI");
  struct Case {
    const char* line55;
    double kept;
    int badLine;
  } const cases[] = {
      {"0.00000011680", 4.0, 55},  // would be saved as 0.000000
      {"0.0000006", 0.000001, 0},
      {"2.1234567", 2.123457, 0},
  };
  for (const Case& c : cases) {
    ApplyProductDefaults(PRODUCT_MG601, 1);
    SettingsReadResult result = ReadText(ReplaceLine(golden, 55, c.line55));
    EXPECT_EQ(result.badLineNumbers[0], c.badLine) << c.line55;
    EXPECT_DOUBLE_EQ(gGPSDilutionLimit, c.kept) << c.line55;
    DeriveSettingsWorkingValues();
    std::string saved = FormatText();
    result = ReadText(saved);
    EXPECT_EQ(result.badLines, 0) << c.line55 << " saved as " << Line(saved, 55);
    EXPECT_EQ(FormatText(), saved) << c.line55;
  }
}

// Another version's file loads nothing; neither does a file that is no
// settings file at all, which the loader tells apart by its first line.
TEST(SettingsText, AnotherVersionOrAnOddFirstLineLoadsNothing) {
  const std::string good = ReplaceLine(ReadGoldenFile("Zozoz61DI2_230.INI"), 8, "7");
  const struct {
    std::string first;
    int versionLine;
  } cases[] = {
      {"Ver2.29", 1},           {"Ver2.30 ", 1},        {"Ver2.300000000000", 1}, {"Ver1.00", 1},
      {"", 0},                  {"ver2.30", 0},         {"Version=2.30", 0},      {"[Settings]", 0},
      {"Ver", 0},               {std::string(300, 'V'), 0},
      {std::string("Ver2.30\0", 8), 0},  // a NUL: no text line at all
      {"\x89PNG", 0},
  };
  for (const auto& c : cases) {
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    SettingsReadResult result = ReadText(ReplaceLine(good, 1, c.first));
    EXPECT_EQ(result.versionMatches, 0) << c.first;
    EXPECT_EQ(result.versionLine, c.versionLine) << c.first;
    EXPECT_EQ(gInstrumentComPort, 3) << c.first;
  }
  ApplyProductDefaults(PRODUCT_RI61DI2, 0);
  EXPECT_EQ(ReadText("").versionMatches, 0);
}

// Lines end in CR LF as the program writes them, or in LF or CR alone as
// transfer tools and editors leave them, or in a mixture; the last line
// needs no line end. Every value of the file is in force whichever it is,
// the last line's too (line 90, the antenna's rigid fix, 0 here against its
// default 1), and an empty line (the background folder) stays one line.
TEST(SettingsText, LinesEndInCrLfLfOrCrAndTheLastNeedsNoEnd) {
  std::string good = ReadGoldenFile("Zozoz61DI2_230.INI");
  for (auto [n, value] : {std::pair<int, const char*>{8, "7"}, {3, ""}, {51, "N42"}, {89, "2.000000"}, {90, "0"}})
    good = ReplaceLine(good, n, value);
  const struct {
    const char* name;
    std::vector<std::string> ends;
    bool finalEnd;
  } cases[] = {
      {"CR LF", {"\r\n"}, true},
      {"CR LF, none after the last line", {"\r\n"}, false},
      {"LF", {"\n"}, true},
      {"LF, none after the last line", {"\n"}, false},
      {"CR", {"\r"}, true},
      {"CR, none after the last line", {"\r"}, false},
      // Line 2 ends in LF, the empty line 3 in CR. (A line ending in CR
      // followed by an empty line ending in LF reads as one CR LF.)
      {"CR LF, LF and CR in turn", {"\r\n", "\n", "\r"}, true},
      {"CR and LF in turn, none after the last line", {"\r", "\n"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    SettingsReadResult result = ReadText(WithLineEnds(good, c.ends, c.finalEnd));
    EXPECT_EQ(result.versionMatches, 1);
    EXPECT_EQ(result.badLines, 0) << "first damaged line " << result.badLineNumbers[0];
    EXPECT_EQ(gInstrumentComPort, 7);
    EXPECT_EQ(std::wstring(gBackgroundFolder), L"");
    EXPECT_EQ(std::wstring(gLineName), L"N42");
    EXPECT_EQ(gGPSAntennaHeight, 2.0);
    EXPECT_EQ(gAntennaRigidFix, 0);
    DeriveSettingsWorkingValues();
    EXPECT_EQ(FormatText(), good);  // and the next save writes the file the program writes
  }
}

// A file that ends without a line end before its body does was cut inside
// that line: the cut line is damaged too, not taken with half its value.
TEST(SettingsText, AFileCutInsideALineCountsThatLineDamaged) {
  const std::string good = ReplaceLine(ReadGoldenFile("Zozoz61DI2_230.INI"), 33, "250.000000");
  const struct {
    const char* name;
    std::string text;
    int badLines;
    int firstBad;
  } cases[] = {
      {"inside line 33", good.substr(0, good.find("250.000000") + 2), 58, 33},
      // Whole as it looks, it may have been cut there as well.
      {"after line 33, no line end", good.substr(0, good.find("250.000000") + 10), 58, 33},
      {"after the version line, no line end", "Ver2.30", 89, 2},
  };
  for (const auto& c : cases) {
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    SettingsReadResult result = ReadText(c.text);
    EXPECT_EQ(result.versionMatches, 1) << c.name;
    EXPECT_EQ(result.badLines, c.badLines) << c.name;
    EXPECT_EQ(result.badLineNumbers[0], c.firstBad) << c.name;
    EXPECT_EQ(gScaleMax1, 500.0) << c.name;
  }
}

TEST(SettingsText, TextBytesAboveAsciiSurviveAndControlCharactersAreNotWritten) {
  ApplyProductDefaults(PRODUCT_RI61DI2, 0);
  wcscpy(gLineName, L"N\xE9" L"7");
  wcscpy(gDataFolder, L"D:\\a\nb\x0142");
  std::string text = FormatText();
  EXPECT_EQ(Line(text, 51), "N\xE9" "7");
  EXPECT_EQ(Line(text, 2), "D:\\a?b?");
  EXPECT_EQ(CountLines(text), 90);
  wcscpy(gLineName, L"1");
  ReadText(text);
  EXPECT_EQ(std::wstring(gLineName), L"N\xE9" L"7");
}

}  // namespace
