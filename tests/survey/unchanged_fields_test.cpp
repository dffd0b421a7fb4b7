// Fields a reading would draw exactly as they stand are left alone: the
// status fields the instrument repeats, the static rows of a numbers panel,
// the lamps, the fixed fields and the GPS fields the receiver repeats. A changed value is drawn; after a paint of
// the logging screen, and after Go turns the panels green, the fields are
// drawn again and show what a whole redraw shows. While recording, the
// elapsed time is drawn when it changes, not with every reading.
#include <cstdio>
#include <string>
#include <vector>

#include "displays/field_shown.h"
#include "io/gps_reader.h"
#include "io/gps_sentence_routing.h"
#include "panel_look.h"
#include "product_instrument.h"
#include "program_with_devices.h"

namespace {

enum Where { kScreen, kNumbers };

// A field's place: its window and its rectangle there.
struct Field {
  Where where;
  RECT rect;
};

struct FieldsCase {
  const char* name;
  int product;
  const wchar_t* file;  // the data file, as named in the save dialog
  // The fields whose text no reading changes while the device plays (read
  // on the program's thread, from its layout).
  std::vector<Field> (*steady)();
  // A field the same readings change, when not the numbers panel's values.
  Field (*changing)() = nullptr;
  // The value rows a whole redraw shows: the CS-21's two halves come with
  // different sentences, each drawing four, and only both make it whole.
  size_t valueRows = 1;
};
void PrintTo(const FieldsCase& c, std::ostream* out) { *out << c.name; }

// The RA31 family's dipole and gain rows of the numbers panel.
RECT DipoleAndGainRows() {
  return {gNumbersPanelRect.left, gNumbersTextRect.top, gNumbersPanelRect.right,
          gNumbersTextRect.top + 2 * gTextLinePitch};
}

const FieldsCase kCases[] = {
    {"RI61_DI2", PRODUCT_RI61DI2, L"C:\\DATA\\FIELDS1.T61",
     [] {
       return std::vector<Field>{{kScreen, gStatusFieldRects[STATUS_BATTERY]},
                                 {kScreen, gStatusFieldRects[STATUS_CURRENT]},
                                 {kScreen, gStatusFieldRects[STATUS_MODE]}};
     }},
    {"RI61_RE2", PRODUCT_RI61RE2, L"C:\\DATA\\FIELDS1.RX2",
     [] {
       return std::vector<Field>{{kScreen, gStatusFieldRects[STATUS_BATTERY]},
                                 {kScreen, gStatusFieldRects[STATUS_CURRENT]}};
     }},
    {"RA31_VE2", PRODUCT_RA31, L"C:\\DATA\\FIELDS1.DAT", [] { return std::vector<Field>{{kNumbers, DipoleAndGainRows()}}; }},
    // Their values change with every reading; the station and count
    // fields are drawn by readings only while recording, when they change.
    {"RI38_4", PRODUCT_RI384, L"C:\\DATA\\FIELDS1.38A", [] { return std::vector<Field>{}; }},
    {"MG601", PRODUCT_MG601, L"C:\\DATA\\FIELDS1.601", [] { return std::vector<Field>{}; }},
    // The attitude sentence brings the pitch, roll, battery and temperature.
    {"CS21", PRODUCT_CS21, L"C:\\DATA\\FIELDS1.R21",
     [] { return std::vector<Field>{{kScreen, gCS21StatusRects[CS21_ROW_BATTERY]}}; },
     [] { return Field{kScreen, gCS21StatusRects[CS21_ROW_PITCH]}; }, 8},
};

class UnchangedFieldsTest : public SurveyProgramTest, public ::testing::WithParamInterface<FieldsCase> {
 protected:
  void StartProduct(int product) {
    ASSERT_NO_FATAL_FAILURE(Start("1280x800", product));
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    instrument_ = StartProductInstrument(product, 4, &error);
    ASSERT_NE(instrument_, nullptr) << error;
    devsim::GPSOptions gps;
    gps.port = 6;
    gps.rateHz = 5.0;
    gps_ = devsim::StartGPS(gps, &error);
    ASSERT_NE(gps_, nullptr) << error;
    ASSERT_TRUE(AutomationRunOnUiThread([] {
      gRI61NormSamples = 3;  // a short normalization
      gConnTimeoutMs = kLoadedMachineTimeoutMs;
      gPositionMinInterval = 0;  // every position is shown, not one a second
    }));
    ASSERT_TRUE(StartLogging());
    ASSERT_TRUE(AutomationRunOnUiThread([&] {
      numbers_ = gNumbersWnd;
      steady_ = GetParam().steady();
      // The receiver repeats these with every position.
      steady_.push_back({kScreen, gGPSFieldRects[GPS_RECT_SATELLITES]});
      steady_.push_back({kScreen, gGPSFieldRects[GPS_RECT_PHASE]});
    }));
  }
  // The middle of the first GPS lamp: each position lights the other one.
  COLORREF LampNow() {
    COLORREF colour = 0;
    AutomationRunOnUiThread([&] {
      const RECT& r = gGPSFieldRects[GPS_RECT_LAMP1];
      colour = plat::ProbeWindowPixel(screen_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    });
    return colour;
  }
  // The RI61's nulling and normalization are over: their progress clears
  // the numbers panel, after which every field is drawn again.
  bool Measuring() {
    bool measuring = true;
    AutomationRunOnUiThread([&] {
      if (GetParam().product == PRODUCT_RI61DI2 || GetParam().product == PRODUCT_RI61RE2)
        measuring = gRI61Phase == RI61_PHASE_MEASURING && gNormalizationDone == 1;
    });
    return measuring;
  }
  HWND WindowOf(Where where) { return where == kScreen ? screen_ : numbers_; }
  std::vector<plat::DrawnText> Texts(Where where) {
    std::vector<plat::DrawnText> texts;
    AutomationRunOnUiThread([&] { texts = plat::GetWindowTexts(WindowOf(where)); });
    return texts;
  }
  // The texts drawn in a field (those that start in it).
  std::vector<std::wstring> TextsIn(const Field& f) {
    std::vector<std::wstring> in;
    for (const plat::DrawnText& t : Texts(f.where))
      if (Inside(f.rect, t.rect.left, t.rect.top)) in.push_back(t.text);
    return in;
  }
  bool EverySteadyFieldShown() {
    for (const Field& f : steady_)
      if (TextsIn(f).empty()) return false;
    return true;
  }
  // Every value row of a whole redraw is on record.
  bool ShowsTheValues() { return ValueRowsShown() >= GetParam().valueRows; }
  // A value of the numbers panel is on record.
  bool ShowsAValue() { return ValueRowsShown() > 0; }
  // The rows of the numbers panel a value was drawn in since the record
  // was last cleared.
  size_t ValueRowsShown() {
    std::vector<RECT> boxes;
    for (const plat::DrawnText& t : Texts(kNumbers))
      if (t.text.find(L'.') != std::wstring::npos) boxes.push_back(t.rect);
    return RowsOf(boxes);
  }
  // The numbers panel and the steady fields as the screen shows them.
  struct Look {
    PanelLook panel;
    std::vector<COLORREF> fields;
  };
  Look LookNow() {
    Look look;
    AutomationRunOnUiThread([&] {
      look.panel = LookAtPanel(numbers_);
      for (const Field& f : steady_)
        for (int y = f.rect.top; y < f.rect.bottom; ++y)
          for (int x = f.rect.left; x < f.rect.right; ++x)
            look.fields.push_back(plat::ProbeWindowPixel(WindowOf(f.where), x, y));
    });
    return look;
  }
  // The look after the fields are drawn afresh, whole, at the next reading.
  Look WholeRedrawLook() {
    AutomationRunOnUiThread([] {
      plat::ForgetAllTexts();
      ForgetFieldsShown();
    });
    EXPECT_TRUE(AutomationWaitUntil([&] { return ShowsTheValues() && EverySteadyFieldShown(); }));
    return LookNow();
  }
  // The two looks differ nowhere but in the boxes of values (and in the
  // steady fields when those may change, as the station does while
  // recording).
  static ::testing::AssertionResult SameBesideValues(const Look& a, const Look& b, bool withFields = true) {
    if (withFields && a.fields != b.fields) return ::testing::AssertionFailure() << "a steady field differs";
    return ::SameBesideValues(a.panel, b.panel);
  }
  HWND numbers_ = nullptr;
  std::vector<Field> steady_;
};

TEST_P(UnchangedFieldsTest, ReadingsDrawOnlyWhatChangesAndAPaintOrGoHasAllDrawnAgain) {
  ASSERT_NO_FATAL_FAILURE(StartProduct(GetParam().product));
  ASSERT_TRUE(AutomationWaitUntil([&] { return Measuring(); }));
  WholeRedrawLook();

  // Readings go on: the values are drawn, the steady fields are not.
  Field changing{};
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    if (GetParam().changing) changing = GetParam().changing();
    plat::ForgetAllTexts();
  }));
  // A position came too: its lamp moved to the other field.
  const COLORREF lamp = LampNow();
  ASSERT_TRUE(AutomationWaitUntil([&] {
    return (GetParam().changing ? !TextsIn(changing).empty() : ShowsAValue()) && LampNow() != lamp;
  }));
  for (size_t i = 0; i < steady_.size(); ++i) {
    const std::vector<std::wstring> drawn = TextsIn(steady_[i]);
    EXPECT_TRUE(drawn.empty()) << "steady field " << i << " drawn again unchanged: "
                               << (drawn.empty() ? std::string() : std::string(drawn[0].begin(), drawn[0].end()));
  }

  // A paint of the whole logging screen: the next reading draws every field
  // again, as a whole redraw does.
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    plat::ForgetAllTexts();
    InvalidateRect(screen_, nullptr, TRUE);
    UpdateWindow(screen_);
  }));
  ASSERT_TRUE(AutomationWaitUntil([&] { return ShowsTheValues() && EverySteadyFieldShown(); }));
  Look afterPaint = LookNow();
  const Look whole = WholeRedrawLook();
  EXPECT_TRUE(SameBesideValues(afterPaint, whole)) << "after a paint";

  // The receiver's link is lost and its fields turn red: its next sentence
  // draws them again, though their texts are as before.
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    plat::ForgetAllTexts();
    SendMessageW(screen_, WM_GPS_LINK_LOST, 0, 0);
  }));
  ASSERT_TRUE(AutomationWaitUntil([&] { return ShowsTheValues() && EverySteadyFieldShown(); }));
  EXPECT_TRUE(SameBesideValues(LookNow(), WholeRedrawLook())) << "after the GPS link came back";

  // Go turns the numbers panel green: once readings after it have drawn
  // every value row, the panel shows what a whole redraw shows.
  ASSERT_TRUE(RecordInto(GetParam().file));
  // The PAUSE button shows a moment before Go has put the program in
  // Logging; a reading drawn in between is drawn on the Stand By colour. The
  // texts are forgotten only once the program records.
  ASSERT_TRUE(AutomationWaitUntil([] {
    bool logging = false;
    AutomationRunOnUiThread([&] {
      logging = gLoggingState == LOG_LOGGING;
      if (logging) plat::ForgetAllTexts();
    });
    return logging;
  }));
  ASSERT_TRUE(AutomationWaitUntil([&] { return ShowsTheValues(); }));
  Look afterGo = LookNow();
  SaveSurveyScreen((std::string("unchanged_fields_") + GetParam().name + "_after_go.png").c_str());
  EXPECT_TRUE(SameBesideValues(afterGo, WholeRedrawLook(), false)) << "after Go";

  // While recording, each reading draws its new count; the elapsed time is
  // drawn only when its text changes, about once a second.
  Field count{}, elapsed{};
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    count = {kScreen, gCountRect};
    elapsed = {kScreen, gElapsedTimeRect};
  }));
  std::wstring elapsedShown;
  for (int reading = 0; reading < 8; ++reading) {
    ASSERT_TRUE(AutomationRunOnUiThread([] { plat::ForgetAllTexts(); }));
    ASSERT_TRUE(AutomationWaitUntil([&] { return !TextsIn(count).empty(); }));
    const std::vector<std::wstring> drawn = TextsIn(elapsed);
    if (drawn.empty()) continue;
    EXPECT_NE(drawn.back(), elapsedShown) << "the elapsed time drawn again unchanged";
    elapsedShown = drawn.back();
  }
}

INSTANTIATE_TEST_SUITE_P(Products, UnchangedFieldsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FieldsCase>& info) { return std::string(info.param.name); });

}  // namespace
