// The CS-21 strip charts reloaded from the data file: each '2' record and
// the newest '1' before it share a column, as the live charts drew them.
#include "cs21_test_support.h"

namespace {

std::string Sentence(char type, int v1, int v2, int v3, int v4) {
  char text[80];
  if (type == 'A')
    std::snprintf(text, sizeof text, "$PDLMA,%d,%d,%d,%d", v1, v2, v3, v4);
  else
    std::snprintf(text, sizeof text, "$PDLM%c,112345.234,%d,%d,%d,%d", type, v1, v2, v3, v4);
  return text;
}

class CS21Reload : public CS21DataFileTest {
 protected:
  void SetUp() override {
    CS21DataFileTest::SetUp();
    RegisterCurveWndClass(nullptr);
    for (HWND* w : {&one_, &two_})
      *w = CreateWindowExW(0, L"CurveWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                           nullptr);
    gChartWidth = 100;  // the newest column at x = 90
  }
  void TearDown() override {
    DestroyWindow(one_);
    DestroyWindow(two_);
    CS21DataFileTest::TearDown();
  }
  void Write(const std::string& sentence) {
    char line[CS21_RECORD_BYTES];
    BuildCS21Record(sentence.c_str(), 1, line);
    ASSERT_TRUE(DataFileWrite(line, CS21_RECORD_BYTES));
  }
  void WritePlain(char kind) {
    std::string line(CS21_RECORD_BYTES, ' ');
    line[0] = kind;
    line[CS21_RECORD_BYTES - 1] = '\n';
    ASSERT_TRUE(DataFileWrite(line.data(), CS21_RECORD_BYTES));
  }
  bool Inked(HWND w, int x, int y) {
    HDC hdc = GetDC(w);
    COLORREF c = GetPixel(hdc, x, y);
    ReleaseDC(w, hdc);
    return c != RGB(255, 255, 255) && c != RGB(0xC0, 0xC0, 0xC0);
  }
  int InkedCount(HWND w) {
    int n = 0;
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 100; ++y) n += Inked(w, x, y);
    return n;
  }
  HWND one_ = nullptr, two_ = nullptr;
};

// Rows: 1000 and 1200 mS/m on 0..2000 are rows 50 and 40; 400 and 600 ppt
// on 0..1000 rows 60 and 40.
TEST_F(CS21Reload, ATypeTwoAndTheNewestTypeOneBeforeItShareAColumn) {
  WritePlain('Z');
  Write(Sentence('1', 1600, 900, 1600, 900));  // superseded by the next '1'
  Write(Sentence('1', 1000, 400, 1000, 400));
  Write(Sentence('A', 12, 25, 3, 4));
  Write(Sentence('2', 1200, 600, 1200, 600));
  Write(Sentence('2', 1000, 400, 1000, 400));  // a second '2' moves on a column
  Write(Sentence('1', 200, 100, 200, 100));    // after the last '2': never drawn live
  ReloadCS21Profile(one_, two_);
  EXPECT_TRUE(Inked(one_, 88, 50));  // '1' HC #1 with the older '2'
  EXPECT_TRUE(Inked(one_, 88, 40));  // the older '2' HC #2
  EXPECT_TRUE(Inked(two_, 88, 60));
  EXPECT_FALSE(Inked(one_, 88, 20));  // the superseded '1'
  EXPECT_FALSE(Inked(one_, 90, 90));  // the trailing '1'
  EXPECT_FALSE(Inked(one_, 89, 90));
}

// The walk ends at the line's start: two cycles of an earlier line (1600
// mS/m, row 20; 900 ppt, row 10) stay undrawn, and battery sentences after
// the start draw nothing and take no column. Two cycles recorded after them
// are drawn in the newest columns, 90 and 88: 1000, 1400, 1200 and 1800 mS/m
// on rows 50, 30, 40 and 10; 400, 800, 600 and 200 ppt on rows 60, 20, 40
// and 80.
TEST_F(CS21Reload, OnlyBatteryRecordsAfterTheLineStartDrawNothing) {
  for (int i = 0; i < 2; ++i) {
    Write(Sentence('1', 1600, 900, 1600, 900));
    Write(Sentence('2', 1600, 900, 1600, 900));
  }
  WritePlain('Z');
  for (int i = 0; i < 5; ++i) Write(Sentence('A', 12, 25, 3, 4));
  ReloadCS21Profile(one_, two_);
  EXPECT_EQ(InkedCount(one_) + InkedCount(two_), 0);

  for (int i = 0; i < 2; ++i) {
    Write(Sentence('1', 1000, 400, 1400, 800));
    Write(Sentence('2', 1200, 600, 1800, 200));
  }
  for (int i = 0; i < 5; ++i) Write(Sentence('A', 12, 25, 3, 4));
  ReloadCS21Profile(one_, two_);
  for (int y : {50, 30, 40, 10}) EXPECT_TRUE(Inked(one_, 89, y)) << y;
  for (int y : {60, 20, 40, 80}) EXPECT_TRUE(Inked(two_, 89, y)) << y;
  EXPECT_EQ(InkedCount(one_) + InkedCount(two_), 8 * 2);  // eight lines from x 90 to 88, end left out
}

}  // namespace
