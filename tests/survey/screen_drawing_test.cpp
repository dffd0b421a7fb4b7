// What the logging screen draws, for every product and edition on the
// smallest screens it is laid out for and on a portrait one: the program
// runs as the operator runs it, its instrument, the GPS receiver and the
// RI61-DI2's tilt meter (mapping edition) played on emulated ports, and
// records a line; then what is on the screen is read back. Every value has
// its label beside it in the same panel, every text is whole inside the
// field it was drawn into and inside its window, no text runs over a panel's
// frame, over a window or into another text, no window covers another, and
// the windows the product shows its readings in are all there, with their
// curves. After a pause in which the view was toggled twice, the profiles
// show the curves they showed at the pause, reloaded from the data file,
// and at Go the curves start afresh: the first column drawn joins no point
// drawn before.
// Pictures of each screen go to the build folder's screens_png.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "io/gps_fix_projection.h"
#include "io/gps_sentence_routing.h"
#include "platform/internal/surface.h"
#include "product_instrument.h"
#include "program_with_devices.h"
#include "screen_rects.h"
#include "text_ink.h"

namespace {

// What a product shows its readings in: how many profile windows and which
// bar windows, with its program's default settings (two coils or sensors
// where it has the choice).
struct ProductScreen {
  int product;
  const char* name;
  int profiles;
  std::vector<std::wstring> bars;
  // The CS-21's attitude fields, each drawn beside its label, and its
  // attitude indicator.
  std::vector<std::wstring> statusLabels;
  bool indicator = false;
};

const ProductScreen kProducts[] = {
    {PRODUCT_RI61DI2, "ri61di2", 1, {L"DecayWnd"}, {}},
    {PRODUCT_RI61RE2, "ri61re2", 2, {L"BarQWnd", L"BarIWnd"}, {}},
    {PRODUCT_MG601, "mg601", 2, {L"BarQWnd", L"BarIWnd"}, {}},
    {PRODUCT_RA31, "ra31", 1, {L"BarQWnd", L"BarIWnd"}, {}},
    {PRODUCT_RI38, "ri38", 1, {L"BarQWnd", L"BarIWnd"}, {}},
    {PRODUCT_DI34, "di34", 1, {L"BarQWnd"}, {}},
    {PRODUCT_RI38VI2, "ri38vi2", 1, {L"BarQWnd", L"BarIWnd"}, {}},
    {PRODUCT_RI384, "ri384", 2, {L"BarQWnd", L"BarIWnd"}, {}},
    {PRODUCT_CS21,
     "cs21",
     2,
     {L"BarQWnd", L"BarIWnd"},
     {L"Pitch [deg]:", L"Roll [deg]:", L"Battery [V]:", L"Temp. [C]:"},
     true},
};

struct ScreenCase {
  const ProductScreen* product;
  int navEdition;
  const char* screen;
  // The curves after Go are looked at as they start (on one screen of each
  // product and edition), also after a pause in which the view was toggled
  // twice.
  bool chartStarts = false;
};

std::string CaseName(const ScreenCase& c) {
  return std::string(c.navEdition ? "nav_" : "") + c.product->name + "_" + c.screen;
}
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << CaseName(c); }

RECT Offset(RECT r, LONG dx, LONG dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// A window of the logging screen as the operator sees it, in screen
// coordinates.
struct ShownWindow {
  HWND hwnd;
  std::wstring className;
  std::wstring text;
  RECT rect;
  RECT client;
};

// A text on the screen, the box of its glyphs in screen coordinates, with
// the window that drew it.
struct ShownText {
  std::wstring text;
  RECT rect;      // the ink the screen shows
  size_t window;  // index into the windows; 0 is the logging screen itself
  RECT whole;     // the ink of the whole text, had nothing cut it
  RECT field;     // the rectangle the text was drawn into
};

// The logging screen at one moment: its visible windows and what they drew.
struct ScreenShot {
  std::vector<ShownWindow> windows;
  std::vector<ShownText> texts;
  plat::Surface pixels;
  RECT screen{};  // the logging screen's client area on the screen
};

bool IsDisplay(const ShownWindow& w) {
  for (const wchar_t* c :
       {L"CurveWnd", L"DecayWnd", L"BarQWnd", L"BarIWnd", L"NumbersWnd", L"SpeedWnd", L"MapWnd", L"ColorBarWnd"})
    if (lstrcmpiW(w.className.c_str(), c) == 0) return true;
  return false;
}

std::string Name(const ShownWindow& w) {
  const std::string text = w.text.empty() ? "" : " \"" + NarrowText(w.text) + "\"";
  return NarrowText(w.className) + text + " " + DescribeRect(w.rect);
}

std::string Name(const ShownText& t) { return "\"" + NarrowText(t.text) + "\" " + DescribeRect(t.rect); }

// A reading, a count or a time: digits, perhaps signed, with a unit after.
bool IsValue(const std::wstring& text) {
  size_t i = text.find_first_not_of(L' ');
  if (i == std::wstring::npos) return false;
  if (text[i] == L'-' || text[i] == L'+') ++i;
  return i < text.size() && std::iswdigit(text[i]);
}

bool HasLetter(const std::wstring& text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return std::iswalpha(c); });
}

// The frames of the logging screen's panels and its decorations are drawn
// in this grey, a pixel wide.
constexpr uint32_t kFrameGrey = 0x404040;

// The attitude indicator's sky and ground.
constexpr uint32_t kSky = 0x64AAFF, kGround = 0xBE8C3C;

// The logging screen's popup menu item "Toggle &View".
constexpr int kToggleViewItem = 511;

// Every product's instrument is linked as COM4.
constexpr int kInstrumentPort = 4;

// A profile window's pixels (0xRRGGBB), row by row.
struct ChartPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    return pixels[static_cast<size_t>(y) * width + x];
  }
  bool operator==(const ChartPicture& other) const = default;
};

// How many columns left of the chart at a pause the chart reloaded from the
// data file lies: none, or one step (2 pixels) where the reload leaves the
// pause a blank column (the RA31 family); -1 where the reload is not drawn
// pixel for pixel as the live chart was (the RI38-4's).
int ReloadShiftAfterPause(int product) {
  switch (product) {
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_DI34:
    case PRODUCT_RI38VI2: return 2;
    case PRODUCT_RI384: return -1;
    default: return 0;
  }
}

// The columns at the start of a line that the reload cannot draw as the
// live chart did. The CS-21's chart moves at each second-half sentence and
// draws it with the newest first half: a line whose first recorded reading
// is a second half drew, live, the first half read before Go, which the file
// does not hold.
int LineStartColumnsNotReloaded(int product) { return product == PRODUCT_CS21 ? 1 : 0; }

// The leftmost column with ink other than the chart's white and its grid's
// greys, or the width where there is none.
int LeftmostInk(const ChartPicture& chart) {
  for (int x = 0; x < chart.width; ++x)
    for (int y = 0; y < chart.height; ++y) {
      const uint32_t p = chart.At(x, y);
      if (p != 0xFFFFFF && p != 0xC0C0C0 && p != 0x808080) return x;
    }
  return chart.width;
}

// Pixels of `after` that differ from `before` moved `shift` pixels left,
// over the columns that both a move of 0 and of 2 keep.
int Differences(const ChartPicture& before, const ChartPicture& after, int shift) {
  int differ = 0;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x + 2 < after.width; ++x) differ += after.At(x, y) != before.At(x + shift, y);
  return differ;
}

// The first column a chart drew after Go, against the chart before it (moved
// 2 pixels left when the chart scrolled for it): a line that started afresh
// is a dot, as wide as its pen, where a segment from a point drawn before
// spans two columns more. Each line colour whose new ink is wider than its
// pen, as "colour: columns / pen"; `inked` counts the new ink.
std::string WiderThanADot(const ChartPicture& before, const ChartPicture& after,
                          const std::map<uint32_t, int>& penOfColour, int* inked) {
  const int shift = Differences(before, after, 2) < Differences(before, after, 0) ? 2 : 0;
  std::map<uint32_t, std::pair<int, int>> columns;  // colour -> first, last
  *inked = 0;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) {
      const uint32_t p = after.At(x, y);
      if (!penOfColour.count(p) || p == before.At(x + shift, y)) continue;
      ++*inked;
      auto [it, added] = columns.try_emplace(p, x, x);
      it->second.first = std::min(it->second.first, x);
      it->second.second = std::max(it->second.second, x);
    }
  std::string wide;
  for (const auto& [colour, span] : columns) {
    if (span.second - span.first + 1 <= penOfColour.at(colour)) continue;
    char text[80];
    std::snprintf(text, sizeof text, "%06X: columns %d-%d / pen %d; ", colour, span.first, span.second,
                  penOfColour.at(colour));
    wide += text;
  }
  return wide;
}

class ScreenDrawingTest : public SurveyProgramTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void StartAndRecord() {
    const ScreenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.screen, c.product->product, c.navEdition));
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    instrument_ = StartProductInstrument(c.product->product, 4, &error);
    ASSERT_NE(instrument_, nullptr) << error;
    gps_ = devsim::StartGPS(ZigZagGPS(), &error);
    ASSERT_NE(gps_, nullptr) << error;
    // The RI61-DI2's mapping edition reads its tilt meter, whose row then
    // shows roll and pitch; the navigation edition shows the row without it.
    const bool tilt = c.product->product == PRODUCT_RI61DI2 && !c.navEdition;
    if (tilt) {
      devsim::TiltOptions meter;
      meter.port = gTiltComPort + 1;
      tilt_ = devsim::StartTilt(meter, &error);
      ASSERT_NE(tilt_, nullptr) << error;
    }
    ASSERT_TRUE(AutomationRunOnUiThread([tilt] {
      gTiltEnabled = tilt ? 1 : 0;
      gRI61NormSamples = 3;  // a short normalization
      gConnTimeoutMs = kLoadedMachineTimeoutMs;
      gPositionMinInterval = 0;  // every position is shown, not one a second
      gColorMapView = 1;
    }));
    ASSERT_TRUE(StartLogging());
    // File, with the name the save dialog offers, then Go.
    ASSERT_TRUE(Press(L"&File"));
    HWND save = AutomationWaitForDialog(nullptr);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(AutomationPressButton(save, IDOK));
    ASSERT_TRUE(Press(L"&Go"));
    ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
    ASSERT_TRUE(ReadingsDrawn());
  }

  // Readings and positions enough to draw every field and a stretch of
  // every curve, from now on.
  ::testing::AssertionResult ReadingsDrawn() {
    int readings = 0, positions = 0;
    AutomationRunOnUiThread([&] {
      readings = gTotalReadingCount;
      positions = gPositionCount;
    });
    const int from = readings, fromPositions = positions;
    const bool drawn = AutomationWaitUntil([&] {
      AutomationRunOnUiThread([&] {
        readings = gTotalReadingCount;
        positions = gPositionCount;
      });
      return readings >= from + 6 && positions >= fromPositions + 3;
    });
    if (drawn) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "readings " << readings - from << ", positions "
                                         << positions - fromPositions;
  }

  // PAUSE, Toggle View from the Menu button's popup menu `times` times, and
  // Go again (looking at the first column the charts draw when the case
  // asks for it).
  void ToggleView(int times) {
    ASSERT_TRUE(Press(L"P A U S E"));
    // Toggled back, the profiles are compared with what they showed now.
    const bool sameView = times % 2 == 0;
    const std::map<HWND, ChartPicture> paused = sameView ? SettledCharts() : std::map<HWND, ChartPicture>{};
    HWND map = AutomationFindWindow(L"MapWnd", nullptr, -1, screen_);
    for (int i = 0; i < times; ++i) {
      const bool shown = AutomationIsVisible(map);
      ASSERT_TRUE(Press(L"&Menu"));
      ASSERT_NE(AutomationWaitForPopupMenu(), nullptr);
      ASSERT_TRUE(AutomationChoosePopupMenuItem(kToggleViewItem));
      ASSERT_TRUE(AutomationWaitUntil([&] { return AutomationIsVisible(map) != shown; }));
    }
    if (sameView) {
      ASSERT_NO_FATAL_FAILURE(CheckReloadedCharts(paused));
    }
    if (GetParam().chartStarts) {
      ASSERT_NO_FATAL_FAILURE(GoCheckingTheFirstColumn());
    } else {
      ASSERT_TRUE(Press(L"&Go"));
      ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
    }
  }

  // The profile windows shown, with their pixels, taken between two
  // messages of the program's thread.
  std::map<HWND, ChartPicture> Charts() {
    std::map<HWND, ChartPicture> charts;
    const std::string path = root_ + "/chart.png";
    AutomationRunOnUiThread([&] {
      for (HWND child = GetWindow(screen_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (!IsWindowVisible(child) || lstrcmpW(name, L"CurveWnd") != 0) continue;
        plat::Surface surface;
        if (!plat::SaveWindowPng(child, path.c_str()) || !plat::LoadPng(path.c_str(), &surface)) continue;
        charts[child] = {surface.width, surface.height, surface.pixels};
      }
    });
    return charts;
  }

  // The profile windows once nothing more is drawn on them.
  std::map<HWND, ChartPicture> SettledCharts() {
    std::map<HWND, ChartPicture> charts = Charts();
    AutomationWaitUntil([&] {
      std::map<HWND, ChartPicture> now = Charts();
      if (now == charts) return true;
      charts = std::move(now);
      return false;
    });
    return charts;
  }

  // Back in the view it had at the pause, each profile window shows its
  // history again as the profile reload drew it from the data file: the
  // chart as it stood at the pause, pixel for pixel, up to the column before
  // the newest (moved left where the reload leaves the pause a column). A
  // reading drawn in the column of another, as a vertical stroke, or at
  // another row shows as a difference.
  void CheckReloadedCharts(const std::map<HWND, ChartPicture>& paused) {
    const int product = GetParam().product->product;
    const int shift = ReloadShiftAfterPause(product);
    if (shift < 0) return;
    int newest = 0;
    AutomationRunOnUiThread([&] { newest = gProfilePlotWidth - 10; });
    std::map<HWND, ChartPicture> reloaded = Charts();
    ASSERT_FALSE(paused.empty());
    for (const auto& [hwnd, was] : paused) {
      const ChartPicture& now = reloaded[hwnd];
      ASSERT_EQ(now.width, was.width) << "profile window " << DescribeRect(AutomationWindowRect(hwnd));
      ASSERT_EQ(now.height, was.height) << "profile window " << DescribeRect(AutomationWindowRect(hwnd));
      // Past the columns the reload cannot draw and the widest pen's reach
      // into the next.
      const int skipColumns = LineStartColumnsNotReloaded(product);
      const int from = skipColumns ? LeftmostInk(was) - shift + 2 * skipColumns + 5 : 0;
      int differ = 0;
      std::string first;
      for (int y = 0; y < now.height; ++y)
        for (int x = from; x <= newest - 2; ++x) {
          if (now.At(x, y) == was.At(x + shift, y)) continue;
          if (differ++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
      EXPECT_EQ(differ, 0) << "pixels of the chart reloaded after Toggle View that differ from the chart at the pause, "
                           << "the first at " << first << ", in " << DescribeRect(AutomationWindowRect(hwnd));
    }
  }

  // Each line colour of the profiles with its widest pen.
  std::map<uint32_t, int> PensOfColours() {
    std::map<uint32_t, int> pens;
    AutomationRunOnUiThread([&] {
      for (int i = 0; i < SETTINGS_CHANNELS; ++i) {
        const COLORREF c = gChannelColor[i];
        const uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        pens[rgb] = std::max(pens[rgb], gChannelThickness[i]);
      }
    });
    return pens;
  }

  // Go with the instrument's line held, then its bursts let through one at
  // a time until every profile window drew its first column, each taken as
  // it stood then: a chart starts afresh at Go, so the first point of each
  // line is a dot, never a segment from a point drawn before Go (and before
  // the view changed).
  void GoCheckingTheFirstColumn() {
    devsim::HoldLine(kInstrumentPort);
    long held = -1;
    ASSERT_TRUE(AutomationWaitUntil([&] { return devsim::ReadNumberHeld(kInstrumentPort, &held); }));
    const std::map<HWND, ChartPicture> before = Charts();
    ASSERT_FALSE(before.empty());
    const std::map<uint32_t, int> pens = PensOfColours();
    ASSERT_TRUE(Press(L"&Go"));
    ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
    std::map<HWND, ChartPicture> first;
    auto newlyDrawn = [&] {
      size_t found = 0;
      for (auto& [hwnd, now] : Charts())
        if (!first.count(hwnd) && before.count(hwnd) && !(before.at(hwnd) == now)) {
          first[hwnd] = std::move(now);
          ++found;
        }
      return found > 0;
    };
    newlyDrawn();
    for (int step = 0; step < 40 && first.size() < before.size(); ++step) {
      // A frame counted towards a reading still to come (several frames make
      // one) draws nothing: the next is let through at once. Otherwise the
      // burst is drawn before the next comes, so no chart can draw twice
      // between two looks.
      const int counted = gReadingCounter;
      devsim::StepLine(kInstrumentPort);
      ASSERT_TRUE(AutomationWaitUntil([] { return devsim::LineStepped(kInstrumentPort); }));
      AutomationWaitUntil([&] { return newlyDrawn() || (gReadingCounter != counted && gReadingCounter != 0); },
                          600);
    }
    // A reader that draws on its own thread may have been caught part-way.
    for (auto& drawn : first)
      AutomationWaitUntil([&] {
        ChartPicture now = Charts()[drawn.first];
        if (now == drawn.second) return true;
        drawn.second = std::move(now);
        return false;
      });
    devsim::ReleaseLine(kInstrumentPort);
    ASSERT_EQ(first.size(), before.size()) << "a profile window drew nothing after Go";
    for (const auto& [hwnd, picture] : before) {
      int inked = 0;
      EXPECT_EQ(WiderThanADot(picture, first[hwnd], pens, &inked), "")
          << "the first column after Go joins a point drawn before it, in "
          << DescribeRect(AutomationWindowRect(hwnd));
      EXPECT_GT(inked, 0) << "the first change after Go drew no line";
    }
  }

  void Take(ScreenShot* out, const char* view) {
    ScreenShot& shot = *out;
    EXPECT_TRUE(AutomationRunOnUiThread([&] {
      POINT origin{0, 0};
      ClientToScreen(screen_, &origin);
      RECT client;
      GetClientRect(screen_, &client);
      shot.screen = Offset(client, origin.x, origin.y);
      std::vector<HWND> windows{screen_};
      for (HWND child = GetWindow(screen_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) windows.push_back(child);
      for (HWND w : windows) {
        ShownWindow shown{w, {}, {}, {}, {}};
        wchar_t text[128] = {};
        GetClassNameW(w, text, 128);
        shown.className = text;
        GetWindowTextW(w, text, 128);
        shown.text = text;
        GetWindowRect(w, &shown.rect);
        POINT at{0, 0};
        ClientToScreen(w, &at);
        RECT inside;
        GetClientRect(w, &inside);
        shown.client = Offset(inside, at.x, at.y);
        const size_t index = shot.windows.size();
        shot.windows.push_back(shown);
        for (const plat::DrawnText& t : plat::GetWindowTexts(w)) {
          const RECT whole = Offset(InkOffsets(w, t.text, FontOfDrawnText(t)), t.cell.left, t.cell.top);
          if (whole.right <= whole.left) continue;  // blanks
          // What the field let through.
          const RECT ink{std::max(whole.left, t.field.left), std::max(whole.top, t.field.top),
                         std::min(whole.right, t.field.right), std::min(whole.bottom, t.field.bottom)};
          shot.texts.push_back(
              {t.text, Offset(ink, at.x, at.y), index, Offset(whole, at.x, at.y), Offset(t.field, at.x, at.y)});
        }
      }
    }));
    const char* build = getenv("ZOZOZ_BUILD_DIR");
    const std::string folder = std::string(build ? build : "/tmp") + "/screens_png";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + CaseName(GetParam()) + "_" + view + ".png";
    EXPECT_TRUE(plat::SaveScreenPng(path.c_str()));
    EXPECT_TRUE(plat::LoadPng(path.c_str(), &shot.pixels));
  }

  static uint32_t Pixel(const ScreenShot& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.pixels.width || y >= s.pixels.height) return 0xFFFFFFFF;
    return s.pixels.pixels[static_cast<size_t>(y) * s.pixels.width + x] & 0xFFFFFF;
  }
  static bool FrameRun(const ScreenShot& s, int x, int y, int dx, int dy, int length) {
    for (int i = 0; i < length; ++i)
      if (Pixel(s, x + i * dx, y + i * dy) != kFrameGrey) return false;
    return true;
  }

  // A frame's line that crosses the text's box, or runs into it and ends
  // under the text.
  static bool FrameUnder(const ScreenShot& s, const RECT& r) {
    constexpr int kRun = 6;
    for (int y = r.top; y < r.bottom; ++y) {
      const bool left = FrameRun(s, r.left - 1, y, -1, 0, kRun), right = FrameRun(s, r.right, y, 1, 0, kRun);
      if ((left && right) || (left && Pixel(s, r.left, y) == kFrameGrey) ||
          (right && Pixel(s, r.right - 1, y) == kFrameGrey))
        return true;
    }
    for (int x = r.left; x < r.right; ++x) {
      const bool above = FrameRun(s, x, r.top - 1, 0, -1, kRun), below = FrameRun(s, x, r.bottom, 0, 1, kRun);
      if ((above && below) || (above && Pixel(s, x, r.top) == kFrameGrey) ||
          (below && Pixel(s, x, r.bottom - 1) == kFrameGrey))
        return true;
    }
    return false;
  }
  // A frame's line or a window between two points of one row.
  static bool Divided(const ScreenShot& s, int y, int from, int to) {
    for (int x = from; x < to; ++x)
      if (Pixel(s, x, y) == kFrameGrey) return true;
    const RECT between{from, y, std::max(from + 1, to), y + 1};
    for (size_t i = 1; i < s.windows.size(); ++i)
      if (RectsOverlap(between, s.windows[i].rect)) return true;
    return false;
  }

  // A value shown as a scale's end: beside a display window's top or bottom
  // edge, over its width.
  static bool IsScaleEnd(const ScreenShot& s, const ShownText& t) {
    for (const ShownWindow& w : s.windows) {
      if (!IsDisplay(w)) continue;
      const int h = t.rect.bottom - t.rect.top;
      const bool beside = (t.rect.bottom <= w.rect.top && t.rect.bottom >= w.rect.top - h) ||
                          (t.rect.top >= w.rect.bottom && t.rect.top <= w.rect.bottom + h);
      if (beside && t.rect.right > w.rect.left - h && t.rect.left < w.rect.right + h) return true;
    }
    return false;
  }

  // The label on the value's left, in its window and the same panel; the
  // nearest when there are several.
  static const ShownText* LabelOf(const ScreenShot& s, const ShownText& v) {
    const int middle = (v.rect.top + v.rect.bottom) / 2;
    const ShownText* label = nullptr;
    for (const ShownText& l : s.texts) {
      if (l.window != v.window || &l == &v || !HasLetter(l.text) || IsValue(l.text)) continue;
      if (l.rect.top > middle || l.rect.bottom <= middle || l.rect.left >= v.rect.left) continue;
      if (v.window == 0 && Divided(s, middle, l.rect.right, v.rect.left)) continue;
      if (!label || l.rect.left > label->rect.left) label = &l;
    }
    return label;
  }
  static bool Labelled(const ScreenShot& s, const ShownText& v) { return LabelOf(s, v) != nullptr; }

  void CheckWindows(const ScreenShot& s) {
    for (size_t i = 1; i < s.windows.size(); ++i) {
      const ShownWindow& w = s.windows[i];
      EXPECT_TRUE(RectInside(w.rect, s.screen)) << Name(w) << " leaves the screen " << DescribeRect(s.screen);
      for (size_t j = i + 1; j < s.windows.size(); ++j)
        EXPECT_FALSE(RectsOverlap(w.rect, s.windows[j].rect)) << Name(w) << " and " << Name(s.windows[j]) << " overlap";
    }
  }

  void CheckTexts(const ScreenShot& s) {
    for (size_t i = 0; i < s.texts.size(); ++i) {
      const ShownText& t = s.texts[i];
      const ShownWindow& owner = s.windows[t.window];
      EXPECT_TRUE(RectInside(t.whole, t.field))
          << Name(t) << " is cut off by its field " << DescribeRect(t.field) << ": its ink takes "
          << DescribeRect(t.whole);
      EXPECT_TRUE(RectInside(t.whole, owner.client)) << Name(t) << " is cut off by " << Name(owner);
      for (size_t j = i + 1; j < s.texts.size(); ++j)
        EXPECT_FALSE(RectsOverlap(t.rect, s.texts[j].rect)) << Name(t) << " runs into " << Name(s.texts[j]);
      if (t.window != 0) continue;
      // Drawn on the logging screen itself.
      for (size_t w = 1; w < s.windows.size(); ++w)
        EXPECT_FALSE(RectsOverlap(t.rect, s.windows[w].rect)) << Name(t) << " is drawn over " << Name(s.windows[w]);
      EXPECT_FALSE(FrameUnder(s, t.rect)) << Name(t) << " is drawn over a panel's frame";
    }
    for (const ShownText& t : s.texts) {
      if (!IsValue(t.text) || IsScaleEnd(s, t)) continue;
      EXPECT_TRUE(Labelled(s, t)) << Name(t) << " in " << Name(s.windows[t.window]) << " has no label beside it";
    }
  }

  // The windows the product shows its readings in, shown and with room,
  // the charts with their curves.
  void CheckDisplays(const ScreenShot& s, bool mapShown) {
    const ProductScreen& p = *GetParam().product;
    std::vector<const ShownWindow*> profiles;
    for (const ShownWindow& w : s.windows)
      if (w.className == L"CurveWnd") profiles.push_back(&w);
    EXPECT_EQ(profiles.size(), static_cast<size_t>(p.profiles)) << "profile windows shown";
    for (const ShownWindow* w : profiles) {
      EXPECT_GE(w->rect.right - w->rect.left, 100) << Name(*w) << " is too narrow to read";
      EXPECT_GE(w->rect.bottom - w->rect.top, 24) << Name(*w) << " is too low to read";
      EXPECT_TRUE(HasCurve(s, *w)) << Name(*w) << " shows no curve";
    }
    std::vector<std::wstring> expected = p.bars;
    expected.insert(expected.end(), {L"NumbersWnd", L"SpeedWnd"});
    if (mapShown) expected.push_back(L"MapWnd");
    for (const std::wstring& name : expected)
      EXPECT_TRUE(
          std::any_of(s.windows.begin(), s.windows.end(), [&](const ShownWindow& w) { return w.className == name; }))
          << NarrowText(name) << " is not shown";
    for (const std::wstring& label : p.statusLabels) {
      const auto shown =
          std::find_if(s.texts.begin(), s.texts.end(), [&](const ShownText& t) { return t.text == label; });
      EXPECT_NE(shown, s.texts.end()) << "\"" << NarrowText(label) << "\" is not shown";
      if (shown == s.texts.end()) continue;
      EXPECT_TRUE(std::any_of(s.texts.begin(), s.texts.end(),
                              [&](const ShownText& v) { return IsValue(v.text) && LabelOf(s, v) == &*shown; }))
          << Name(*shown) << " has no value beside it";
    }
    if (p.indicator) {
      EXPECT_GE(PixelsOnScreen(s, kSky), 100) << "the attitude indicator shows no sky";
      EXPECT_GE(PixelsOnScreen(s, kGround), 100) << "the attitude indicator shows no ground";
    }
  }

  // Pixels of a colour on the logging screen itself, outside its windows.
  static int PixelsOnScreen(const ScreenShot& s, uint32_t colour) {
    int found = 0;
    for (int y = s.screen.top; y < s.screen.bottom; ++y)
      for (int x = s.screen.left; x < s.screen.right; ++x) {
        if (Pixel(s, x, y) != colour) continue;
        const RECT at{x, y, x + 1, y + 1};
        found += std::none_of(s.windows.begin() + 1, s.windows.end(),
                              [&](const ShownWindow& w) { return RectsOverlap(at, w.rect); });
      }
    return found;
  }

  // Ink in a chart other than its white and its grid's greys.
  static bool HasCurve(const ScreenShot& s, const ShownWindow& w) {
    int inked = 0;
    for (int y = w.client.top; y < w.client.bottom; ++y)
      for (int x = w.client.left; x < w.client.right; ++x) {
        const uint32_t p = Pixel(s, x, y);
        inked += p != 0xFFFFFF && p != 0xC0C0C0 && p != 0x808080;
      }
    return inked >= 10;
  }

  void CheckScreen(const char* view, bool mapShown) {
    SCOPED_TRACE(view);
    ScreenShot shot;
    Take(&shot, view);
    CheckWindows(shot);
    CheckTexts(shot);
    CheckDisplays(shot, mapShown);
  }
};

TEST_P(ScreenDrawingTest, ValuesBesideTheirLabelsNothingCoveredEveryDisplayShownInBothViews) {
  ASSERT_NO_FATAL_FAILURE(StartAndRecord());
  CheckScreen("map", true);
  if (GetParam().chartStarts) {
    SCOPED_TRACE("Toggle View twice");
    ASSERT_NO_FATAL_FAILURE(ToggleView(2));
  }
  ASSERT_NO_FATAL_FAILURE(ToggleView(1));
  ASSERT_TRUE(ReadingsDrawn());
  CheckScreen("nomap", false);
}

std::vector<ScreenCase> AllCases() {
  std::vector<ScreenCase> cases;
  for (const ProductScreen& p : kProducts)
    for (int nav : {0, 1})
      for (const char* screen : {"640x480", "800x600", "1024x600", "600x1024"})
        cases.push_back({&p, nav, screen, std::string(screen) == "800x600"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Products, ScreenDrawingTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           std::string name = CaseName(info.param);
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
