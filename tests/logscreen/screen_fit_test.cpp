// Every text the logging screen shows, on every screen size the program
// supports, in both views and for every product, with wide sample values in
// the fields: read back from what the window system drew, each text is shown
// whole, inside the screen, clear of the display windows and buttons and of
// every other text, and the information panel's texts lie inside its frames.
// Each screen is also saved as a picture for the eye (logscreen_png/ in the
// build folder).
#include <gtest/gtest.h>

#include <sstream>

#include "app/logscreen/logscreen.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"
#include "logscreen_fixture.h"
#include "screen_rects.h"
#include "text_ink.h"

namespace {

struct Shown {
  std::wstring text;
  RECT ink;    // where the text's glyphs put ink, cut to its clipping rectangle
  bool whole;  // no ink cut off by that rectangle
  RECT box;    // the text's cell as recorded, cut to that rectangle
};

std::vector<Shown> ShownTexts() {
  std::vector<Shown> out;
  for (const plat::DrawnText& t : ScreenTexts()) {
    const RECT offsets = InkOffsets(gScreenLogWnd, t.text, FontOfDrawnText(t));
    if (offsets.right == 0) continue;
    // The recorded box is the text's cell, cut to the rectangle it was
    // clipped to; its origin is the cell's top left unless cut on the left.
    const RECT ink{t.rect.left + offsets.left, t.rect.top + offsets.top, t.rect.left + offsets.right,
                   t.rect.top + offsets.bottom};
    // A slanted last stroke may reach one pixel past the text's advance.
    Shown s{t.text, ink, ink.right <= t.rect.right + 1 && ink.bottom <= t.rect.bottom, t.rect};
    s.ink.right = std::min(s.ink.right, t.rect.right);
    s.ink.bottom = std::min(s.ink.bottom, t.rect.bottom);
    out.push_back(s);
  }
  return out;
}

// Texts side by side on a line read as one word when closer than this.
constexpr int kWordGap = 3;

RECT Widened(const RECT& r, int by) { return {r.left - by, r.top, r.right + by, r.bottom}; }

std::vector<std::pair<HWND, RECT>> VisibleChildren() {
  std::vector<std::pair<HWND, RECT>> out;
  for (HWND c = GetWindow(gScreenLogWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c)) out.push_back({c, ChildRect(c)});
  return out;
}

std::string ChildName(HWND child) {
  wchar_t text[64] = L"";
  GetWindowTextW(child, text, 64);
  wchar_t cls[64] = L"";
  GetClassNameW(child, cls, 64);
  std::ostringstream s;
  s << Narrow(cls) << " \"" << Narrow(text) << '"';
  return s.str();
}

// Labels of the information panel: each lies in one of its two frames.
const wchar_t* const kPanelLabels[] = {L"File:", L"Curr. Line:", L"Station:", L"Tot. Stns:", L"Tot. Time:",
                                       L"Positions:",  L"RTS", L"HDOP:",      L"PDOP:",  L"Sat:",
                                       L"Lat:",    L"Lon:", L"GPS Disabled"};

bool IsPanelLabel(const std::wstring& text) {
  for (const wchar_t* label : kPanelLabels)
    if (text.rfind(label, 0) == 0) return true;
  return false;
}

// Every text is whole, on the screen, clear of the windows and of the other
// texts, and inside the information panel's frames or clear of them.
void CheckTexts() {
  const std::vector<Shown> texts = ShownTexts();
  ASSERT_FALSE(texts.empty());
  // Between the two upright lines drawn down the screen's sides.
  const RECT screen{11, 0, gScreenWidth - 14, gScreenHeight};
  const auto children = VisibleChildren();
  const RECT* frames = gInfoPanelFrames;
  for (size_t i = 0; i < texts.size(); ++i) {
    const Shown& t = texts[i];
    std::ostringstream described;
    described << '"' << Narrow(t.text) << "\" " << DescribeRect(t.ink);
    const std::string name = described.str();
    // The line and file names end where their fields end, however long.
    const bool cutToField = t.text == gLineName || t.text.rfind(L"File: ", 0) == 0;
    EXPECT_TRUE(t.whole || cutToField) << name << " is cut short to " << DescribeRect(t.box);
    EXPECT_TRUE(RectInside(t.ink, screen)) << name << " leaves the screen";
    for (const auto& [child, rect] : children)
      EXPECT_FALSE(RectsOverlap(t.ink, rect))
          << name << " lies under " << ChildName(child) << " " << DescribeRect(rect);
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(RectsOverlap(Widened(t.ink, kWordGap), texts[j].ink))
          << name << " runs into \"" << Narrow(texts[j].text) << "\" " << DescribeRect(texts[j].ink);
    bool inFrame = false;
    for (int f = 0; f < 2; ++f) {
      const RECT& frame = frames[f];
      const RECT inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
      if (RectInside(t.ink, inner))
        inFrame = true;
      else
        EXPECT_FALSE(RectsOverlap(t.ink, frame)) << name << " touches the panel's frame " << DescribeRect(frame);
    }
    if (IsPanelLabel(t.text)) {
      EXPECT_TRUE(inFrame) << name << " lies outside the information panel";
    }
  }
}

// The fields the paint handler and the reading handlers fill with the
// button face before drawing a value: a field wipes whatever it crosses, so
// it keeps inside the screen's edge lines, clear of the windows, the frames'
// borders and every text but its own.
std::vector<std::pair<std::string, RECT>> FilledFields() {
  std::vector<std::pair<std::string, RECT>> out = {
      {"file", gFileNameRect},   {"line", gLineNameRect},     {"station", gStationRect},
      {"count", gCountRect},     {"time", gElapsedTimeRect},  {"state line", gStateLineRect},
  };
  if (gMapVisible == 1) out.push_back({"map size", gMapSizeRect});
  if (gGPSEnabled == 1) out.push_back({"speed", gSpeedTextRect});
  // Each reading of these instruments redraws the marker field, shown or
  // blank.
  if (gProduct != PRODUCT_MG601 && gProduct != PRODUCT_RI384 && gProduct != PRODUCT_CS21)
    out.push_back({"marker", gMarkerRect});
  if (gGPSEnabled == 1 && gCoordDisplayUnits != 0)
    for (int i : {GPS_RECT_EASTING, GPS_RECT_NORTHING, GPS_RECT_ZONE})
      out.push_back({"grid field " + std::to_string(i), gGPSFieldRects[i]});
  if (gGPSEnabled == 1)
    for (int i : {GPS_RECT_POSITIONS, GPS_RECT_PHASE, GPS_RECT_SATELLITES, GPS_RECT_DOP, GPS_RECT_LATITUDE,
                  GPS_RECT_LONGITUDE, GPS_RECT_LAMP1, GPS_RECT_LAMP2})
      out.push_back({"GPS field " + std::to_string(i), gGPSFieldRects[i]});
  if (gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_RI61RE2) {
    out.push_back({"battery", gStatusFieldRects[STATUS_BATTERY]});
    out.push_back({"current", gStatusFieldRects[STATUS_CURRENT]});
  }
  if (gProduct == PRODUCT_RA31 || gProduct == PRODUCT_RI38 || gProduct == PRODUCT_DI34 ||
      gProduct == PRODUCT_RI38VI2) {
    out.push_back({"lamp 0", gNumbersRects[0]});
    out.push_back({"lamp 1", gNumbersRects[1]});
  }
  if (DI34ManualStations()) {
    out.push_back({"line count", gLineCountRect});
    out.push_back({"pause hint", gPauseHintRect});
    out.push_back({"station readings", gStatusFieldRects[STATUS_CURRENT]});
  }
  if (gProduct == PRODUCT_RI384) {
    out.push_back({"calibration", gRI384CalibRect});
    out.push_back({"dipole", gStatusFieldRects[STATUS_DIPOLE]});
  }
  if (gProduct == PRODUCT_CS21)
    for (int i = 0; i < 4; ++i) out.push_back({"CS-21 status " + std::to_string(i), gCS21StatusRects[i]});
  if ((gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) && gInversionPanel == 1)
    for (int i = 0; i < 7; ++i) out.push_back({"inversion field " + std::to_string(i), gCS21InversionRects[i]});
  if (gProduct == PRODUCT_RI61DI2) out.push_back({"mode", gStatusFieldRects[STATUS_MODE]});
  // With the target alarm on, each reading fills the alarm boxes of the
  // channel indicator, in either view.
  if (gProduct == PRODUCT_RI61RE2 && gRE2AlarmType >= 1)
    out.push_back({"alarm boxes", gChannelIndicatorRects[3]});
  // The tilt reader fills its values only while the tilt meter is on.
  if (gProduct == PRODUCT_RI61DI2 && gTiltEnabled == 1) {
    out.push_back({"roll", gTiltValueRects[0]});
    out.push_back({"pitch", gTiltValueRects[1]});
  }
  return out;
}

void CheckFilledFields() {
  const auto children = VisibleChildren();
  const std::vector<Shown> texts = ShownTexts();
  // Between the two upright lines drawn down the screen's sides.
  const RECT screen{11, 0, gScreenWidth - 14, gScreenHeight};
  const auto fields = FilledFields();
  auto inPanel = [](const RECT& field) {
    for (const RECT& frame : gInfoPanelFrames)
      if (RectInside(field, frame)) return true;
    return false;
  };
  for (size_t i = 0; i < fields.size(); ++i) {
    const auto& [name, field] = fields[i];
    // Two fields outside the information panel (whose rows the panel lays
    // out) never overlap: each would wipe the other's value.
    for (size_t j = i + 1; j < fields.size(); ++j)
      EXPECT_TRUE(inPanel(field) || inPanel(fields[j].second) || !RectsOverlap(field, fields[j].second))
          << name << " " << DescribeRect(field) << " overlaps " << fields[j].first << " "
          << DescribeRect(fields[j].second);
    // A field with no room shows nothing of its value.
    EXPECT_TRUE(field.right > field.left && field.bottom > field.top)
        << name << " " << DescribeRect(field) << " is empty";
    EXPECT_TRUE(RectInside(field, screen)) << name << " " << DescribeRect(field) << " leaves the screen";
    for (const Shown& t : texts)
      EXPECT_TRUE(RectInside(t.ink, field) || !RectsOverlap(t.ink, field))
          << name << " " << DescribeRect(field) << " wipes part of \"" << Narrow(t.text) << "\" "
          << DescribeRect(t.ink);
    for (const auto& [child, rect] : children)
      EXPECT_FALSE(RectsOverlap(field, rect))
          << name << " " << DescribeRect(field) << " lies under " << ChildName(child) << " " << DescribeRect(rect);
    for (const RECT& frame : gInfoPanelFrames) {
      const RECT inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
      EXPECT_TRUE(RectInside(field, inner) || !RectsOverlap(field, frame))
          << name << " " << DescribeRect(field) << " crosses the panel's frame " << DescribeRect(frame);
    }
  }
}

// A push button draws its caption 4 pixels in from each side; a caption
// that breaks between its words needs each word to fit, and its lines the
// height.
void CheckButtonCaptions() {
  for (const auto& [child, rect] : VisibleChildren()) {
    wchar_t caption[64] = L"";
    const int length = GetWindowTextW(child, caption, 64);
    std::vector<std::wstring> words(1);
    for (int i = 0; i < length; ++i) {
      if (caption[i] == L' ')
        words.emplace_back();
      else if (caption[i] != L'&')
        words.back() += caption[i];
    }
    if (words[0].empty()) continue;
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    const int room = rect.right - rect.left - 8;
    if (GetWindowLongW(child, GWL_STYLE) & BS_MULTILINE) {
      int lineHeight = 0;
      for (const std::wstring& word : words)
        EXPECT_LE(TextWidth(font, word.c_str(), &lineHeight), room) << ChildName(child);
      EXPECT_LE(lineHeight * static_cast<int>(words.size()), rect.bottom - rect.top - 4) << ChildName(child);
    } else {
      std::wstring shown = words[0];
      for (size_t i = 1; i < words.size(); ++i) shown += L" " + words[i];
      EXPECT_LE(TextWidth(font, shown.c_str()), room) << ChildName(child);
    }
  }
}

class ScreenFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenFit, OnEveryScreenInBothViews) {
  for (const ScreenCase& c : ScreenCasesOf(GetParam())) {
    SCOPED_TRACE(ScreenCaseName(c));
    PaintScreenWithSampleValues(c);
    CheckTexts();
    CheckFilledFields();
    CheckButtonCaptions();
    EXPECT_TRUE(SaveScreenPng(ScreenCaseName(c)));
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// Grid coordinates in US survey feet, the widest: easting, northing and the
// zone beside the easting.
TEST(ScreenFitGrid, GridCoordinatesOnEveryScreenInBothViews) {
  for (const ScreenCase& c : ScreenCasesOf({PRODUCT_RA31, "ra31_grid", 0, 0, 1, 3})) {
    SCOPED_TRACE(ScreenCaseName(c));
    PaintScreenWithSampleValues(c);
    CheckTexts();
    CheckFilledFields();
    EXPECT_TRUE(SaveScreenPng(ScreenCaseName(c)));
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// The DI34-3 taking stations: the line's station count on the top line and
// the station's reading counter in its status row.
TEST(ScreenFitDI34Manual, StationCountsOnEveryScreenInBothViews) {
  for (const ScreenCase& c : ScreenCasesOf({PRODUCT_DI34, "di34_manual", 0, 0, 1, 0, 2})) {
    SCOPED_TRACE(ScreenCaseName(c));
    PaintScreenWithSampleValues(c);
    CheckTexts();
    CheckFilledFields();
    EXPECT_TRUE(SaveScreenPng(ScreenCaseName(c)));
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// The RI61-DI2 as it starts, without its tilt meter: the tilt row's title
// says so, in the place the row takes.
TEST(ScreenFitTiltDisabled, TiltRowTitleOnEveryScreenInBothViews) {
  for (const ScreenCase& c : ScreenCasesOf({PRODUCT_RI61DI2, "ri61di2_notilt", 0, 0, 1, 0, 0, 0, 0})) {
    SCOPED_TRACE(ScreenCaseName(c));
    PaintScreenWithSampleValues(c);
    EXPECT_TRUE(HasText(L"Tilt Meter: Disabled"));
    CheckTexts();
    CheckFilledFields();
    EXPECT_TRUE(SaveScreenPng(ScreenCaseName(c)));
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// The RI61-RE2 with its target alarm on, with one coil and with two: a
// marked reading that sets the alarm off redraws the marker and lights the
// alarm boxes. A run started with the map shown is also seen after Toggle
// View hid the map and after it brought the map back.
TEST(ScreenFitRE2Alarm, AlarmBoxesAndMarkerOnEveryScreenInBothViews) {
  for (int coils : {1, 2}) {
    const char* name = coils == 1 ? "ri61re2_alarm_one_coil" : "ri61re2_alarm_two_coils";
    for (const ScreenCase& c : ScreenCasesOf({PRODUCT_RI61RE2, name, 0, 0, 1, 0, 0, 0, 1, coils, 1})) {
      auto check = [&](const std::string& picture) {
        SCOPED_TRACE(picture);
        EXPECT_TRUE(HasText(L"MARKER"));
        CheckTexts();
        CheckFilledFields();
        EXPECT_TRUE(SaveScreenPng(picture));
      };
      PaintScreenWithSampleValues(c);
      check(ScreenCaseName(c));
      if (c.mapVisible == 1) {
        ToggleViewWithSampleValues();
        check(ScreenCaseName(c) + "_hidden");
        ToggleViewWithSampleValues();
        check(ScreenCaseName(c) + "_shown_again");
      }
      DestroyWindow(GetParent(gScreenLogWnd));
    }
  }
}

// The RI38-4 on a small landscape screen, whose top line is too short for
// the state, the dipole mode, the calibration state and the map size.
TEST(ScreenFitRI384, TopLineFieldsOnASmallLandscapeScreen) {
  for (int map : {1, 0}) {
    const ScreenCase c{PRODUCT_RI384, "ri384", 800, 600, map};
    SCOPED_TRACE(ScreenCaseName(c));
    PaintScreenWithSampleValues(c);
    CheckTexts();
    CheckFilledFields();
    EXPECT_TRUE(SaveScreenPng(ScreenCaseName(c)));
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// The RI38-4 and CS-21 with the inversion panel on: its fields on the top
// line and under the bars take room the other fields then do without. With
// the panel on but not shown (2), its places are free again.
TEST(ScreenFitInversionPanel, FieldsOnEveryScreenInBothViews) {
  for (const ScreenCase& product : {ScreenCase{PRODUCT_RI384, "ri384_inversion", 0, 0, 1, 0, 0, 1},
                                    ScreenCase{PRODUCT_CS21, "cs21_inversion", 0, 0, 1, 0, 0, 1}}) {
    std::vector<ScreenCase> cases = ScreenCasesOf(product);
    for (int map : {1, 0}) {
      for (int panel : {1, 2}) {
        ScreenCase small = product;
        small.width = 800;
        small.height = 600;
        small.mapVisible = map;
        small.inversionPanel = panel;
        if (panel == 2) small.productName = product.product == PRODUCT_RI384 ? "ri384_inversion2" : "cs21_inversion2";
        cases.push_back(small);
      }
    }
    for (const ScreenCase& c : cases) {
      SCOPED_TRACE(ScreenCaseName(c));
      PaintScreenWithSampleValues(c);
      EXPECT_EQ(HasText(L"Itr 6  "), c.inversionPanel == 1);
      CheckTexts();
      CheckFilledFields();
      EXPECT_TRUE(SaveScreenPng(ScreenCaseName(c)));
      DestroyWindow(GetParent(gScreenLogWnd));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Products, ScreenFit, ::testing::ValuesIn(AllProducts()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.productName; });

}  // namespace
