// The connection watchdog of every product that has one, in the real program
// with its instrument streaming numbered frames on an emulated port: a user-
// interface thread or an instrument reader held longer than the watchdog's
// limit is no lost connection (no break record, no frame lost), while an
// instrument that falls silent as long, a pulled cable and a failing port
// are still marked in the file; the silence is shown by the notice over the
// numbers, which goes without a trace once readings come back. A port that
// failed and recovers is read again, the line going on after its breaks.
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "automation_draw.h"
#include "automation_serial.h"
#include "common/reading_hand_over.h"
#include "io/serial_ports.h"
#include "datafile/record_format.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/shared/port_recovery.h"
#include "instrument_survey.h"
#include "panel_look.h"
#include "rings.h"
#include "tests/reliability/recorder/file_summary.h"
#include "tools/devsim/cs21.h"
#include "tools/devsim/mg601.h"
#include "tools/devsim/ra31_family.h"
#include "tools/devsim/ri384.h"

namespace {

struct WatchedProduct {
  const char* name;
  int product;
  const wchar_t* file;  // in C:\DATA
  std::function<devsim::Device*(std::string* error)> start;
};

void PrintTo(const WatchedProduct& p, std::ostream* out) { *out << p.name; }

// The instrument on COM4 at its own rate, each frame or sentence numbered.
template <class Options, devsim::Device* (*Start)(const Options&, std::string*)>
devsim::Device* Numbered(std::string* error) {
  Options options;
  options.port = 4;
  options.numbered = true;
  return Start(options, error);
}

devsim::Device* RI61(const char* product, const char* mode, std::string* error) {
  devsim::RI61Options options;
  options.port = 4;
  options.product = product;
  options.mode = mode;
  options.numbered = true;
  return devsim::StartRI61(options, error);
}

devsim::Device* RA31Family(const char* instrument, std::string* error) {
  devsim::RA31FamilyOptions options;
  options.port = 4;
  options.instrument = instrument;
  options.numbered = true;
  return devsim::StartRA31Family(options, error);
}

const WatchedProduct kWatched[] = {
    {"RI61DI2Polled", PRODUCT_RI61DI2, L"HOLD.T61", [](std::string* e) { return RI61("di2", "polled", e); }},
    {"RI61DI2Stream", PRODUCT_RI61DI2, L"HOLD.T61", [](std::string* e) { return RI61("di2", "stream", e); }},
    {"RI61RE2", PRODUCT_RI61RE2, L"HOLD.RX2", [](std::string* e) { return RI61("re2", "stream", e); }},
    {"RA31VE2", PRODUCT_RA31, L"HOLD.T31", [](std::string* e) { return RA31Family("ra31", e); }},
    {"DI343", PRODUCT_DI34, L"HOLD.T34", [](std::string* e) { return RA31Family("di34", e); }},
    {"RI38VI2", PRODUCT_RI38VI2, L"HOLD.TM8", [](std::string* e) { return RA31Family("ri38vi2", e); }},
    {"RI384", PRODUCT_RI384, L"HOLD.38A", Numbered<devsim::RI384Options, devsim::StartRI384>},
    {"MG601", PRODUCT_MG601, L"HOLD.601", Numbered<devsim::MG601Options, devsim::StartMG601>},
    {"CS21", PRODUCT_CS21, L"HOLD.R21", Numbered<devsim::CS21Options, devsim::StartCS21>},
};

// A line of a watched product's instrument, recording.
class WatchedLineTest : public InstrumentSurveyTest {
 protected:
  // The product on a screen of this size records a line into its file until
  // the line holds a few readings; limitMs_ is its watchdog's limit.
  void RecordLine(const WatchedProduct& p, const char* screen = "1280x800") {
    watched_ = &p;
    ASSERT_NO_FATAL_FAILURE(StartOnZigZag(
        p.product, 0, p.start, {0.0, 100.0},
        [] {
          gRI61NormSamples = 3;  // a short normalization
          gReadingInterval = 0.05;  // every frame a record
          ComputeReadingsPerRecord();
        },
        screen));
    ASSERT_TRUE(StartLogging());
    ASSERT_TRUE(Press(L"&File") && AutomationAnswerFileDialog((std::wstring(L"C:\\DATA\\") + p.file).c_str()));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
    ASSERT_TRUE(AutomationRunOnUiThread([&] {
      length_ = RecordLength();
      limitMs_ = gProduct == PRODUCT_RI384 ? gRI384ConnTimeoutMs : gConnTimeoutMs;
    }));
    header_ = Line().size();
    ASSERT_TRUE(Press(L"&Go") && SoftButton(L"P A U S E"));
    ASSERT_TRUE(ReadingsReach(5)) << DescribeSummary(Summary());
  }
  std::string Line() {
    std::string name;
    for (const wchar_t* c = watched_->file; *c; ++c) name += static_cast<char>(*c);
    return DataFile(name.c_str());
  }
  // What the line holds after its header.
  FileSummary Summary() { return SummarizeDataFile(Line(), header_, length_, RecordNumberOf(watched_->product)); }
  long BreakRecords() {
    long n = 0;
    ForEachBreak(Line(), [&](size_t) { ++n; });
    return n;
  }
  // The readings recorded after the line's last break record.
  long ReadingsAfterLastBreak() {
    const std::string bytes = Line();
    size_t from = header_;
    ForEachBreak(bytes, [&](size_t at) { from = at + static_cast<size_t>(length_); });
    return SummarizeDataFile(bytes, from, length_, RecordNumberOf(watched_->product)).readings;
  }
  // Calls found(at) with the place of each break record of the line.
  template <class Found>
  void ForEachBreak(const std::string& bytes, Found found) {
    const std::string mark = "X1CONN BRK 1";
    for (size_t at = header_; at + static_cast<size_t>(length_) <= bytes.size(); at += static_cast<size_t>(length_))
      if (bytes.compare(at, mark.size(), mark) == 0) found(at);
  }
  bool ReadingsReach(long readings) {
    return AutomationWaitUntil([&] { return Summary().readings >= readings; });
  }
  const WatchedProduct* watched_ = nullptr;
  size_t header_ = 0;
  int length_ = 0;
  int limitMs_ = 0;
};

class WatchdogProgramTest : public WatchedLineTest, public ::testing::WithParamInterface<WatchedProduct> {};

// Holds the instrument's reader where a loaded machine leaves it: between
// two hand-overs, so that nothing it waits on counts for it, and what its
// instrument sends waits in the port. Null when it cannot be held there.
HANDLE HoldTheReader() {
  HANDLE reader = nullptr;
  if (!AutomationRunOnUiThread([&] { reader = gInstrumentThread; }) || !reader) return nullptr;
  for (int attempt = 0; attempt < 100; ++attempt) {
    SuspendThread(reader);
    if (gHandOversWaiting == 0) return reader;
    ResumeThread(reader);
    Sleep(7);
  }
  return nullptr;
}

TEST_P(WatchdogProgramTest, AHeldScreenIsNoBreakButASilentInstrumentIs) {
  ASSERT_NO_FATAL_FAILURE(RecordLine(GetParam()));

  // The screen's thread busy well past the limit while the frames come, and
  // the watchdog's look the first thing after it: on a busy machine the
  // reader, let go, may get no processor before that look.
  const long before = Summary().readings;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    Sleep(static_cast<DWORD>(limitMs_ + 500));
    SendMessageW(screen_, WM_TIMER, SURVEY_TIMER, 0);
  }));
  ASSERT_TRUE(ReadingsReach(before + 10)) << DescribeSummary(Summary());
  FileSummary held = Summary();
  EXPECT_EQ(BreakRecords(), 0) << "a break recorded while the instrument streamed";
  EXPECT_EQ(held.missing, 0) << DescribeSummary(held);
  EXPECT_EQ(held.disordered, 0) << DescribeSummary(held);

  // The instrument silent as long: the break is recorded, and the line goes
  // on once it talks again.
  devsim::SetScenario(instrument_, devsim::Scenario::Silence);
  EXPECT_TRUE(AutomationWaitUntil([&] { return BreakRecords() > 0; })) << "no break for a silent instrument";
  devsim::SetScenario(instrument_, devsim::Scenario::Normal);
  const long silent = Summary().readings;
  EXPECT_TRUE(ReadingsReach(silent + 3)) << DescribeSummary(Summary());
  ASSERT_TRUE(Press(L"P A U S E"));
}

// The reader held past the watchdog's limit while its instrument streams:
// what the instrument sent waits in the port, and the watchdog, looking
// again once the limit has passed, records no break, rings no alarm and shows
// no notice; let go, the reader takes it all and no frame is lost. Held as
// long with the instrument silent, its cable pulled, its port failing or its
// line garbling bytes (the driver counting overruns and framing errors while
// bytes wait), the break is recorded by then, well before a reader could
// count as hung. The line errors come to the watchdog as to every reader, so
// one product shows them.
TEST_P(WatchdogProgramTest, AHeldReaderIsNoBreakButASilentPulledOrFailingPortIs) {
  ASSERT_NO_FATAL_FAILURE(RecordLine(GetParam()));
  struct Case {
    const char* what;
    devsim::Scenario scenario;
    DWORD portFault;
    DWORD lineErrors;
    bool breaks;
  };
  const Case cases[] = {
      {"streaming", devsim::Scenario::Normal, 0, 0, false},
      {"silent", devsim::Scenario::Silence, 0, 0, true},
      {"cable pulled", devsim::Scenario::PulledCable, 0, 0, true},
      {"port failing", devsim::Scenario::Normal, ERROR_GEN_FAILURE, 0, true},
      {"line errors", devsim::Scenario::Normal, 0, CE_OVERRUN | CE_FRAME, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.lineErrors != 0 && GetParam().product != PRODUCT_RA31) continue;
    const long breaks = BreakRecords();
    const int rings = RingsRequested();
    devsim::SetScenario(instrument_, c.scenario);
    if (c.scenario == devsim::Scenario::Silence) {
      // What was on its way when the instrument fell silent is taken first.
      ASSERT_TRUE(AutomationWaitUntil([&] {
        DWORD errors = 0;
        COMSTAT status{};
        return ClearCommError(gInstrumentPort, &errors, &status) && status.cbInQue == 0;
      }));
    }
    HANDLE reader = HoldTheReader();
    ASSERT_NE(reader, nullptr);
    AutomationSetSerialPortFault(4, c.portFault);
    AutomationPlantSerialLineErrors(4, c.lineErrors);
    Sleep(static_cast<DWORD>(limitMs_ + 300));
    EXPECT_TRUE(AutomationRunOnUiThread([&] { SendMessageW(screen_, WM_TIMER, SURVEY_TIMER, 0); }));
    const bool notice = plat::FindWindowText(gNumbersWnd, L"Connection,", nullptr);
    const long breaksHeld = BreakRecords() - breaks;
    const int ringsHeld = RingsRequested() - rings;
    AutomationSetSerialPortFault(4, 0);
    ResumeThread(reader);
    EXPECT_EQ(breaksHeld > 0, c.breaks) << breaksHeld << " break records";
    EXPECT_EQ(ringsHeld > 0, c.breaks) << ringsHeld << " rings";
    EXPECT_TRUE(c.breaks || !notice) << "the lost-connection notice shows";

    devsim::SetScenario(instrument_, devsim::Scenario::Normal);
    const long readings = Summary().readings;
    EXPECT_TRUE(ReadingsReach(readings + 3)) << DescribeSummary(Summary());
    if (!c.breaks) {
      FileSummary held = Summary();
      EXPECT_EQ(held.missing, 0) << DescribeSummary(held);
      EXPECT_EQ(held.disordered, 0) << DescribeSummary(held);
    }
  }
  ASSERT_TRUE(Press(L"P A U S E"));
}

INSTANTIATE_TEST_SUITE_P(Products, WatchdogProgramTest, ::testing::ValuesIn(kWatched),
                         [](const ::testing::TestParamInfo<WatchedProduct>& info) { return std::string(info.param.name); });

// COM4's adapter reports a fault until the guard goes, a failed check of the
// test included.
struct PortFault {
  explicit PortFault(DWORD error) { AutomationSetSerialPortFault(4, error); }
  ~PortFault() { Clear(); }
  void Clear() { AutomationSetSerialPortFault(4, 0); }
};

class FailedPortTest : public WatchedLineTest, public ::testing::WithParamInterface<WatchedProduct> {};

// The instrument's adapter reports a fault for longer than the watchdog's
// limit while its device file stays (a Bluetooth link that drops and comes
// back): the break is recorded, and once the fault clears the reader has the
// port open again, and the instrument's frames are recorded after the break.
// The failed handle holds the port's lock until it is closed, so a reader
// that opened the port again before closing it would find it in use for
// ever.
TEST_P(FailedPortTest, APortThatFailedAndRecoversIsReadAgain) {
  ASSERT_NO_FATAL_FAILURE(RecordLine(GetParam()));
  PortFault fault(ERROR_GEN_FAILURE);
  EXPECT_TRUE(AutomationWaitUntil([&] { return BreakRecords() > 0; })) << "no break for a failing port";
  // The reader tries the port a few times while it still fails.
  Sleep(4 * kPortReopenPeriodMs);
  const long breaks = BreakRecords();
  fault.Clear();
  EXPECT_TRUE(AutomationWaitUntil([&] { return ReadingsAfterLastBreak() >= 3; }))
      << breaks << " break records, then " << DescribeSummary(Summary());
  SaveSurveyScreen((std::string("failed_port_") + GetParam().name + "_back.png").c_str());
  ASSERT_TRUE(Press(L"P A U S E"));
}

// One instrument of each reader: the RI61's, the RA31 family's, the RI38-4's
// and the sentence reader's.
std::vector<WatchedProduct> OneOfEachReader() {
  std::vector<WatchedProduct> products;
  for (const WatchedProduct& p : kWatched)
    for (const std::string name : {"RI61DI2Polled", "RA31VE2", "RI384", "MG601"})
      if (name == p.name) products.push_back(p);
  return products;
}

INSTANTIATE_TEST_SUITE_P(Readers, FailedPortTest, ::testing::ValuesIn(OneOfEachReader()),
                         [](const ::testing::TestParamInfo<WatchedProduct>& info) { return std::string(info.param.name); });

// The RI38's reader that waits for the port's received-character event (a
// build switch) waits on the port opened again as well. The RI38 has no
// watchdog: its readings come back once the fault clears.
TEST_F(WatchedLineTest, TheRI38EventReaderReadsAPortThatFailedAndRecovers) {
  static const WatchedProduct kRI38 = {"RI38", PRODUCT_RI38, L"HOLD.T38",
                                       [](std::string* e) { return RA31Family("ri38", e); }};
  gRI38WaitEventReader = 1;
  ASSERT_NO_FATAL_FAILURE(RecordLine(kRI38));
  PortFault fault(ERROR_GEN_FAILURE);
  Sleep(4 * kPortReopenPeriodMs);
  const long readings = Summary().readings;
  fault.Clear();
  EXPECT_TRUE(ReadingsReach(readings + 3)) << DescribeSummary(Summary());
  ASSERT_TRUE(Press(L"P A U S E"));
}

// The notice's red in a look at the numbers window.
long NoticePixels(const PanelLook& look) {
  long n = 0;
  for (COLORREF c : look.pixels)
    if (c == RGB(255, 0, 0)) ++n;
  return n;
}

class LostNoticeTest : public WatchedLineTest,
                       public ::testing::WithParamInterface<std::tuple<WatchedProduct, std::string>> {
 protected:
  // The test lengthens the RI38-4's limit, which no start of the program sets.
  void TearDown() override {
    WatchedLineTest::TearDown();
    gRI384ConnTimeoutMs = ri384LimitMs_;
  }
  PanelLook NumbersNow() {
    PanelLook look;
    AutomationRunOnUiThread([&] { look = LookAtPanel(gNumbersWnd); });
    return look;
  }
  // The numbers window painted afresh, then drawn on by readings until its
  // values fill as many rows as they do in `look`.
  PanelLook WholeRedraw(const PanelLook& look) {
    AutomationRunOnUiThread([] {
      plat::ForgetAllTexts();
      InvalidateRect(gNumbersWnd, nullptr, TRUE);
      UpdateWindow(gNumbersWnd);
    });
    PanelLook whole;
    EXPECT_TRUE(AutomationWaitUntil([&] {
      whole = NumbersNow();
      return RowsOf(whole.valueBoxes) >= RowsOf(look.valueBoxes);
    }));
    return whole;
  }
  void SaveScreen(const char* when) {
    const auto& [p, screen] = GetParam();
    SaveSurveyScreen((std::string("lost_notice_") + p.name + "_" + screen + "_" + when + ".png").c_str());
  }
  const int ri384LimitMs_ = gRI384ConnTimeoutMs;
};

TEST_P(LostNoticeTest, ReadingsBackDrawTheWholeNumbersPanelAgain) {
  const auto& [p, screen] = GetParam();
  ASSERT_NO_FATAL_FAILURE(RecordLine(p, screen.c_str()));

  // The instrument stops for a second and a half: the notice covers the
  // numbers.
  const DWORD stopped = GetTickCount();
  devsim::SetScenario(instrument_, devsim::Scenario::Silence);
  ASSERT_TRUE(AutomationWaitUntil([&] { return NoticePixels(NumbersNow()) > 0; })) << "no notice";
  SaveScreen("shown");
  const DWORD silent = GetTickCount() - stopped;
  if (silent < 1500) Sleep(1500 - silent);
  const long readings = Summary().readings;
  devsim::SetScenario(instrument_, devsim::Scenario::Normal);
  ASSERT_TRUE(ReadingsReach(readings + 3)) << DescribeSummary(Summary());
  // From here on a stall of a loaded machine is no lost connection.
  ASSERT_TRUE(AutomationRunOnUiThread([] { gConnTimeoutMs = gRI384ConnTimeoutMs = kLoadedMachineTimeoutMs; }));

  // A few seconds on, the panel shows what a whole redraw shows, its values
  // apart: no red, the labels back.
  Sleep(3000);
  const PanelLook after = NumbersNow();
  SaveScreen("gone");
  EXPECT_EQ(NoticePixels(after), 0);
  EXPECT_TRUE(SameBesideValues(after, WholeRedraw(after)));
  ASSERT_TRUE(Press(L"P A U S E"));
}

INSTANTIATE_TEST_SUITE_P(Products, LostNoticeTest,
                         ::testing::Combine(::testing::ValuesIn(kWatched),
                                            ::testing::Values(std::string("1024x768"), std::string("1280x800"))),
                         [](const ::testing::TestParamInfo<std::tuple<WatchedProduct, std::string>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
