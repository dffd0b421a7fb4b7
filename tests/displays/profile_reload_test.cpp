// The profile history reload: a chart cleared after a dialog is redrawn from
// the data file exactly as the live chart had drawn it, and the walk back
// through the file stays within the current line, the file and the plot.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datafile/record_builders.h"
#include "display_fixture.h"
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

}  // namespace
