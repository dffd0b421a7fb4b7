// The profile history reload: a chart cleared after a dialog is redrawn from
// the data file exactly as the live chart had drawn it, and the walk back
// through the file stays within the current line, the file and the plot.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datafile/record_builders.h"
#include "display_fixture.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/ra31/ra31_panel.h"
#include "instruments/shared/calibration_block.h"
#include "instruments/ri61/ri61.h"
#include "tests/datafile/datafile_fixture.h"

namespace {

const int kHeight = 120;

std::string Reading(char letter, int c1, int c2, int c3, int c4, int mean, DWORD tick) {
  char r[28];
  std::memset(r, 0, sizeof r);
  r[0] = letter;
  const int words[5] = {c1, c2, c3, c4, mean};
  for (int i = 0; i < 5; ++i) {
    r[2 + 2 * i] = static_cast<char>((words[i] >> 8) & 0xFF);
    r[3 + 2 * i] = static_cast<char>(words[i] & 0xFF);
  }
  std::snprintf(r + 16, 11, "%10u", static_cast<unsigned>(tick));
  r[26] = '\n';
  return std::string(r, 27);
}

std::string Plain(char letter) {
  std::string r(27, ' ');
  r[0] = letter;
  r[26] = '\n';
  return r;
}

std::string Marker(const WCHAR* text) {
  char r[DATAFILE_MAX_RECORD];
  return std::string(r, BuildCommentRecord(r, text, 'X', 0));
}

struct Pixels {
  std::vector<COLORREF> at;
  bool operator==(const Pixels&) const = default;
};

class ProfileReload : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    gRecordLastIndex = 26;
    MakeDisplayPens(1);
    RegisterCurveWndClass(nullptr);
    gInstrumentEnabled = 1;
    gAmplitudeMode = 0;
    gRI61Type = 0;
    gRI61TypeNCC = 0;
    for (double& n : gNullValues) n = 0.0;
    gCurveWindowHeight = gCurve1PlotHeight = kHeight;
    SetPlotWidth(140);
    gScaleMin1 = 0.0;
    gScaleMax1 = 500.0;
    gProfilePixelsPerUnit1 = DisplayPixelsPerUnit(kHeight, 0.0, 500.0);
    ComputeAxisTicks(gAxisTicksProfile1, kHeight, 0.0, 500.0, gProfilePixelsPerUnit1, &gAxisSign[0]);
    for (int& f : gStripFirstPoint) f = 0;
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\RELOAD.T61"));
  }
  void TearDown() override {
    for (HWND w : windows_) DestroyWindow(w);
    gCurveWnd1 = nullptr;
    DataFileTest::TearDown();
  }
  void SetPlotWidth(int width) { gProfilePlotWidth = gCurveWindowWidth = width; }
  // A profile window as the logging screen has it, painted (grid) and blank.
  HWND NewCurveWindow() {
    HWND w = CreateWindowExW(0, L"CurveWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, gProfilePlotWidth, kHeight, nullptr,
                             nullptr, nullptr, nullptr);
    windows_.push_back(w);
    gCurveWnd1 = w;
    UpdateWindow(w);
    return w;
  }
  void Write(const std::string& record) { ASSERT_TRUE(DataFileWrite(record.data(), static_cast<DWORD>(record.size()))); }
  // A reading recorded and drawn live, as the RI61-DI2 handler does.
  void Record(HWND live, const std::string& record) {
    Write(record);
    double channels[4], compressed[4];
    uint32_t letter;
    DecodeRI61DI2StoredRecord(reinterpret_cast<const unsigned char*>(record.data()), channels, gNullValues, &letter);
    ApplyAmplitudeCompression(channels, compressed);
    int32_t rows[4], bars[4];
    MapFourChannelsToPixels(compressed, rows, bars);
    HDC hdc = GetDC(live);
    DrawProfileBitmap(hdc, rows[0], rows[1], rows[2], rows[3]);
    ReleaseDC(live, hdc);
  }
  // Go, as the logging screen does it: a marker, and the lines start afresh.
  void Go() {
    Write(Marker(L"$STARTED"));
    for (int i = 0; i < 8; ++i) gStripFirstPoint[i] = 0;
  }
  Pixels Read(HWND w) {
    Pixels p;
    HDC hdc = GetDC(w);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < gProfilePlotWidth; ++x) p.at.push_back(GetPixel(hdc, x, y));
    ReleaseDC(w, hdc);
    return p;
  }
  // The reload into a fresh window, through the product's redraw.
  Pixels Reloaded() {
    NewCurveWindow();
    RedrawProfileByProduct();
    return Read(gCurveWnd1);
  }
  // Where two charts differ: how many pixels, and the first few.
  std::string Differences(const Pixels& a, const Pixels& b) {
    std::string where;
    int n = 0;
    for (size_t i = 0; i < a.at.size() && i < b.at.size(); ++i) {
      if (a.at[i] == b.at[i]) continue;
      const size_t width = static_cast<size_t>(gProfilePlotWidth);
      if (++n <= 5) where += " (" + std::to_string(i % width) + "," + std::to_string(i / width) + ")";
    }
    return n ? std::to_string(n) + " pixels differ:" + where : "";
  }
  int Inked(const Pixels& p) {
    int n = 0;
    for (COLORREF c : p.at) n += c != RGB(255, 255, 255) && !IsGrid(c);
    return n;
  }
  std::vector<HWND> windows_;
};

TEST_F(ProfileReload, AClearedChartComesBackPixelForPixelWithThickPensNullingsAndPauses) {
  MakeDisplayPens(1);
  for (int i = 0; i < 4; ++i) gChannelThickness[i] = 2 + i % 3;  // 2, 3, 4, 2 as delivered
  CreateChannelPens(1);
  HWND live = NewCurveWindow();
  Write(Plain('Z'));
  WriteRI61DI2OffsetRecords(0, 0, 0, 0, 0, 0, 0, 0);
  Go();
  DWORD tick = 1000;
  // Steep and crossing lines, more readings than the plot holds.
  for (int i = 0; i < 50; ++i)
    Record(live, Reading('T', 20 + (i * 7) % 30, 40 - (i * 3) % 35, 10 + (i % 2) * 25, 15, 1500, tick += 55));
  // A nulling in Stand By: the readings before it keep the old null values.
  const double nulls[4] = {30.0, -20.0, 10.0, 5.0};
  WriteRI61DI2OffsetRecords(nulls[0], nulls[1], nulls[2], nulls[3], 0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) gNullValues[i] = nulls[i];
  Write(Marker(L"PAUSED"));
  Go();
  for (int i = 0; i < 30; ++i)
    Record(live, Reading(i % 2 ? 'J' : 'T', 25 + (i * 11) % 20, 5 + i, 30 - i, 15, 1500, tick += 55));
  const Pixels before = Read(live);
  ASSERT_GT(Inked(before), 400);
  EXPECT_TRUE(Reloaded() == before);
}

TEST_F(ProfileReload, AStationLeavesAGapAndTheLineOpenerEndsTheWalk) {
  HWND live = NewCurveWindow();
  // An earlier line that must not appear.
  Go();
  for (int i = 0; i < 5; ++i) Write(Reading('T', 90, 90, 90, 90, 1500, 1));
  Write(Plain('Z'));
  Go();
  for (int i = 0; i < 3; ++i) Record(live, Reading('T', 10, 20, 30, 40, 1500, 2));
  Write(Plain('S'));
  Record(live, Reading('T', 10, 20, 30, 40, 1500, 3));
  const Pixels reloaded = Reloaded();
  const int x = gProfilePlotWidth - 10;
  auto inkedColumn = [&](int column) {
    for (int y = 0; y < kHeight; ++y) {
      const COLORREF c = reloaded.at[static_cast<size_t>(y) * gProfilePlotWidth + column];
      if (c != RGB(255, 255, 255) && !IsGrid(c)) return true;
    }
    return false;
  };
  // The newest reading a dot, the gap the station leaves, three readings
  // joined from x - 8 to x - 4 (a line's end pixel waits for the next
  // reading, as in the live chart), nothing older.
  const bool expected[10] = {true, false, false, false, false, true, true, true, true, false};
  for (int back = 0; back < 10; ++back) EXPECT_EQ(inkedColumn(x - back), expected[back]) << back << " back";
  const COLORREF old = GetPixel(GetDC(gCurveWnd1), x - 10, DisplayRow(90 * 4.8333 * 4, 500.0, gProfilePixelsPerUnit1));
  EXPECT_NE(old, gChannelColor[0]);
}

TEST_F(ProfileReload, TheWalkStopsAtTheFileStartAndAtRecordsOfAnotherLength) {
  // A file whose readings reach back to its first byte, without a line opener.
  for (int i = 0; i < 3; ++i) Write(Reading('T', 10, 20, 30, 40, 1500, 1));
  EXPECT_GT(Inked(Reloaded()), 0);

  // Records of 24 bytes where this product writes 27: nothing is read as one.
  DataFileClose();
  std::string foreign;
  for (int i = 0; i < 40; ++i) foreign += Reading('T', 10, 20, 30, 40, 1500, 1).substr(0, 23) + "\n";
  WriteHostFile("DATA/FOREIGN.T61", foreign);
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\FOREIGN.T61"));
  EXPECT_EQ(Inked(Reloaded()), 0);
}

TEST_F(ProfileReload, RecordingGoesOnAtTheEndAfterAReload) {
  Write(Plain('Z'));
  for (int i = 0; i < 10; ++i) Write(Reading('T', 10, 20, 30, 40, 1500, 1));
  const size_t size = ReadHostFile("DATA/RELOAD.T61").size();
  Reloaded();
  const std::string next = Reading('T', 11, 21, 31, 41, 1500, 9);
  Write(next);
  DataFileSync();
  const std::string bytes = ReadHostFile("DATA/RELOAD.T61");
  ASSERT_EQ(bytes.size(), size + 27);
  EXPECT_EQ(bytes.substr(size), next);
}

TEST_F(ProfileReload, AWidePlotIsFilledToItsLeftEdge) {
  SetPlotWidth(1700);  // wider than any fixed list of 601 points could serve
  Write(Plain('Z'));
  for (int i = 0; i < 1000; ++i) Write(Reading('T', 10 + i % 20, 20, 30, 40, 1500, 1));
  const Pixels p = Reloaded();
  bool leftEdge = false;
  for (int y = 0; y < kHeight; ++y) leftEdge = leftEdge || p.at[static_cast<size_t>(y) * 1700] == gChannelColor[1];
  EXPECT_TRUE(leftEdge);
}

TEST_F(ProfileReload, NothingIsDrawnWithoutAnOpenFile) {
  Write(Plain('Z'));
  Write(Reading('T', 10, 20, 30, 40, 1500, 1));
  DataFileClose();
  EXPECT_EQ(Inked(Reloaded()), 0);
}

// ---- The RA31 family ----

// The bytes of an RA31-VE2 reading as the instrument sends them: its letter,
// the status (vertical dipole, range 1000) and the conductivity and in-phase
// fields as that range reads them back.
std::string VE2Bytes(char letter, double conductivity, double inphase) {
  char r[16];
  std::snprintf(r, sizeof r, "%c%c%05ld%05ld", letter, 32, std::lround(conductivity * -4.0),
                std::lround(inphase * -400.0));
  return std::string(r, RA31_RECORD_BYTES);
}

// The word the RI38-VI2 sends for a value u.
int VI2Word(double u) { return static_cast<int>(std::lround((u / 8.0 + 160.0) * 1024.0 / 5.0)); }

// An RI38-VI2 frame in the vertical dipole: its letter, the status, the
// four words (0.5 m conductivity and in-phase, 1.0 m conductivity and
// in-phase), an end pair and the frame count.
std::string VI2Bytes(char letter, double conductivity, double inphase, int frame) {
  const int words[6] = {VI2Word(0.6 * conductivity), VI2Word(0.5 * inphase / 0.00720475), VI2Word(conductivity),
                        VI2Word(inphase / 0.028819), 0xFFFF, frame & 0xFFFF};
  std::string r(1, letter);
  r += static_cast<char>(6);
  for (int w : words) {
    r += static_cast<char>((w >> 8) & 0xFF);
    r += static_cast<char>(w & 0xFF);
  }
  return r;
}

// What a line of the chart went through, one step per character: 'T' or
// 't' a reading recorded with that letter, '2' to '6' a station of that many
// samples of one value (records 'T', '2', '3' ... written together, drawn as
// one reading), 'P' PAUSE and Go.
struct RA31ReloadCase {
  const char* name;
  int product;
  std::string steps;
};
void PrintTo(const RA31ReloadCase& c, std::ostream* os) { *os << c.name; }

class RA31ProfileReload : public ProfileReload, public ::testing::WithParamInterface<RA31ReloadCase> {
 protected:
  void SetUp() override {
    ProfileReload::SetUp();
    gProduct = GetParam().product;
    gProfileCurveCount = gProduct == PRODUCT_RI38VI2 ? 8 : 4;
    gComponent = 0;
    gRA31Type = 0;
    gRI38VI2Type = 0;
    gSurveyMode = SURVEY_AUTO;
    for (double& o : gCalibOffsets) o = 0.0;
    gScaleMin2 = -25.0;
    gScaleMax2 = 25.0;
    gProfilePixelsPerUnit2 = DisplayPixelsPerUnit(kHeight, -25.0, 25.0);
    gProfileSecondComponent = 0;
  }
  std::string Bytes(char letter, int n) {
    const double conductivity = 150.0 + 120.0 * std::sin(n * 0.45), inphase = 12.0 * std::cos(n * 0.3);
    return gProduct == PRODUCT_RI38VI2 ? VI2Bytes(letter, conductivity, inphase, n)
                                       : VE2Bytes(letter, conductivity, inphase);
  }
  // The reading's record, as the handler writes it, and its values decoded
  // as the handler decodes them.
  void WriteReading(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (gProduct == PRODUCT_RI38VI2) {
      double offsets[6];
      RI38VI2OffsetsInForce(offsets);
      RI38VI2Decoded d;
      DecodeRI38VI2Bytes(b, offsets, gRI38VI2Type == 0, &d, gChannelValid, gChannelValues);
      ASSERT_TRUE(WriteRI38VI2ReadingRecordAt(b, 1000));
    } else {
      RA31Decoded d;
      DecodeRA31FamilyBytes(b, RA31_RECORD_BYTES, 1, &d, gChannelValid, gChannelValues);
      ASSERT_TRUE(WriteRA31FamilyReadingRecordOf(b, 1000));
    }
  }
  // The chart steps on, as the handlers step it for a recorded reading.
  void DrawLive() {
    int32_t rows[8] = {}, bars1[4] = {}, bars2[4] = {};
    MapRA31FamilyValuesToPixels(rows, bars1, bars2);
    ScrollRA31Profile(rows);
  }
};

TEST_P(RA31ProfileReload, TheReloadedChartIsTheOneDrawnLive) {
  for (int i = 0; i < 8; ++i) gChannelThickness[i] = 2 + i % 3;
  CreateChannelPens(1);
  NewCurveWindow();
  Write(Plain('Z'));
  Go();
  int n = 0;
  for (const char step : GetParam().steps) {
    if (step == 'P') {
      // The reload leaves a pause one blank step, where the live chart went
      // straight on: the chart to compare takes that step too.
      Write(Marker(L"PAUSED"));
      for (int& valid : gChannelValid) valid = 0;
      DrawLive();
      Write(Marker(L"$STARTED"));
      StartStripChartsAfresh();
      continue;
    }
    // A station's later samples carry their number as their letter.
    const int samples = step >= '2' && step <= '6' ? step - '0' : 1;
    for (int sample = 1; sample <= samples; ++sample) {
      const char letter = sample > 1 ? static_cast<char>('0' + sample) : step == 't' ? 't' : 'T';
      ASSERT_NO_FATAL_FAILURE(WriteReading(Bytes(letter, n)));
    }
    DrawLive();
    ++n;
  }
  const Pixels live = Read(gCurveWnd1);
  ASSERT_GT(Inked(live), 100);
  EXPECT_EQ(Differences(Reloaded(), live), "");
}

std::string Repeated(const std::string& steps, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += steps;
  return all;
}

// The RI38-VI2 gives its frames the letters 'T' and 't' by turns, and a
// line's recorded readings may carry either or only one of them.
INSTANTIATE_TEST_SUITE_P(
    Letters, RA31ProfileReload,
    ::testing::Values(RA31ReloadCase{"ra31_T", PRODUCT_RA31, Repeated("T", 24)},
                      RA31ReloadCase{"ri38vi2_T", PRODUCT_RI38VI2, Repeated("T", 24)},
                      RA31ReloadCase{"ri38vi2_Tt", PRODUCT_RI38VI2, Repeated("Tt", 12)},
                      RA31ReloadCase{"ri38vi2_t", PRODUCT_RI38VI2, Repeated("t", 24)},
                      RA31ReloadCase{"ra31_stations", PRODUCT_RA31, "TT33T3TTT232TT"},
                      RA31ReloadCase{"ri38vi2_pause", PRODUCT_RI38VI2, "tTttTtttttPttTtttTtt"},
                      // More readings than the plot holds.
                      RA31ReloadCase{"ri38vi2_full", PRODUCT_RI38VI2, Repeated("ttT", 30)},
                      RA31ReloadCase{"ra31_full_of_stations", PRODUCT_RA31, Repeated("6", 80)}),
    [](const ::testing::TestParamInfo<RA31ReloadCase>& info) { return std::string(info.param.name); });

}  // namespace
