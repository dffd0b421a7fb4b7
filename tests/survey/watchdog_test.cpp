// Timer 1 on its own, on the manual clock: the RI61-DI2 poll, and what each
// product's watchdog does after a silence.
#include <chrono>
#include <string>
#include <thread>

#include "automation_serial.h"
#include "automation_sound.h"
#include "common/reading_hand_over.h"
#include "instruments/ri61/ri61_port.h"
#include "pty_link.h"
#include "rings.h"
#include "survey_fixture.h"

namespace {

void Tick() { ScreenLogOnTimer(nullptr, WM_TIMER, SURVEY_TIMER, 0); }

class WatchdogTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    PlatUseManualClock();
    AutomationClearSoundRecords();
    gConnTimeoutMs = 200;
    gSurveyModeSelected = SURVEY_AUTO;
    gRI61ResyncRequest = 0;
    gLastDataTick = GetTickCount();
    gLastRecordTick = GetTickCount();
    gLastHandOverEndTick = GetTickCount();
  }
  void OpenFile(int state) {
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\WATCH.T61"));
    gLoggingState = state;
  }
  // The instrument port open on an emulated line, recording.
  void OpenInstrumentLine(devsim::PtyLink* line) {
    std::string error;
    ASSERT_TRUE(devsim::OpenPtyLink(4, line, &error)) << error;
    gInstrumentComPort = 3;
    ASSERT_EQ(OpenInstrumentPort(0), 1);
    OpenFile(LOG_LOGGING);
  }
};

TEST_F(WatchdogTest, PolledRI61DI2PollsThenReportsTheSilenceAndRecordsItWhileLogging) {
  OpenFile(LOG_LOGGING);
  gRI61Handshake = 1;
  gRI61PollReady = 1;
  gRI61PollEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);

  Tick();  // the poll
  EXPECT_EQ(gRI61PollReady, 0);
  EXPECT_EQ(WaitForSingleObject(gRI61PollEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(gLastDataTick, GetTickCount());

  PlatAdvanceClock(200);  // not yet: the limit is "more than 200 ms"
  Tick();
  EXPECT_EQ(gRI61ResyncRequest, 0);
  EXPECT_EQ(RingsRequested(), 0);

  PlatAdvanceClock(1);
  Tick();  // the first report asks for a resync and marks the break at once
  EXPECT_EQ(gRI61ResyncRequest, 1);
  EXPECT_EQ(RingsRequested(), 1);
  const std::string first = Comment(L"1CONN BRK 1", GetTickCount());
  PlatAdvanceClock(100);
  Tick();  // still resynchronising: marked again
  EXPECT_EQ(RingsRequested(), 2);
  DataFileSync();
  EXPECT_EQ(FileBytes("WATCH.T61"), first + Comment(L"1CONN BRK 1", GetTickCount()));

  // The link came back between two ticks: nothing more is marked.
  gRI61ResyncRequest = 0;
  gLastDataTick = GetTickCount();
  PlatAdvanceClock(100);
  Tick();
  DataFileSync();
  EXPECT_EQ(FileBytes("WATCH.T61").size(), 54u);

  CloseHandle(gRI61PollEvent);
  gRI61PollEvent = nullptr;
}

TEST_F(WatchdogTest, StandByReportsWithoutRecords) {
  OpenFile(LOG_STANDBY);
  gProduct = PRODUCT_RI38VI2;
  gConnTimeoutMs = 500;
  PlatAdvanceClock(501);
  Tick();
  Tick();
  EXPECT_EQ(RingsRequested(), 2);
  DataFileSync();
  EXPECT_EQ(FileBytes("WATCH.T61"), "");
}

TEST_F(WatchdogTest, WhichProductsReportABreakWhileLogging) {
  struct Case {
    int product;
    int surveyMode;
    int handshake;
    bool reports;
  };
  const Case cases[] = {
      {PRODUCT_RI61DI2, SURVEY_AUTO, 0, true},      // stream: no poll, a break after the silence
      {PRODUCT_RI61DI2, SURVEY_WHEEL, 0, false},    // wheel readings come only while it turns
      {PRODUCT_RI61DI2, SURVEY_MANUAL, 1, false},
      {PRODUCT_RA31, SURVEY_AUTO, -1, true},
      {PRODUCT_DI34, SURVEY_AUTO, -1, true},
      {PRODUCT_MG601, SURVEY_AUTO, -1, true},     // recorded as for the others
      {PRODUCT_RI38, SURVEY_AUTO, -1, false},
      {PRODUCT_CS21, SURVEY_AUTO, -1, true},      // a silent CS-21 too
  };
  OpenFile(LOG_LOGGING);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    gProduct = c.product;
    gSurveyModeSelected = c.surveyMode;
    gTriggerMode = c.surveyMode;
    gRI61Handshake = c.handshake;
    gRI61ResyncRequest = 0;
    gRepaintNumbersOnce = 0;
    gLastDataTick = GetTickCount();
    DataFileSync();
    size_t before = FileBytes("WATCH.T61").size();
    AutomationClearSoundRecords();
    PlatAdvanceClock(1001);
    Tick();
    Tick();
    DataFileSync();
    size_t after = FileBytes("WATCH.T61").size();
    EXPECT_EQ(RingsRequested() > 0, c.reports);
    EXPECT_EQ(after > before, c.reports);
  }
}

// A reader waiting for the screen's thread to take its reading stamps
// nothing, though its instrument talks on: that wait is no silence, and the
// silence counts from its end.
TEST_F(WatchdogTest, TimeAReadingWaitsOnTheScreenIsNoSilence) {
  OpenFile(LOG_LOGGING);
  gProduct = PRODUCT_RA31;
  {
    HandOverWait wait;
    PlatAdvanceClock(1000);
    Tick();
  }
  PlatAdvanceClock(200);
  Tick();
  EXPECT_EQ(RingsRequested(), 0);
  PlatAdvanceClock(1);
  Tick();
  EXPECT_EQ(RingsRequested(), 1);
  DataFileSync();
  EXPECT_EQ(FileBytes("WATCH.T61"), Comment(L"1CONN BRK 1", GetTickCount()));

  // A reader that stamps just after the watchdog read the clock.
  AutomationClearSoundRecords();
  gLastDataTick = GetTickCount() + 1;
  Tick();
  EXPECT_EQ(RingsRequested(), 0);
}

// Until the instrument port holds `count` bytes its reader has not taken
// (real time: the manual clock leaves the port alone).
bool BytesWaiting(DWORD count) {
  for (int i = 0; i < 2000; ++i) {
    DWORD errors = 0;
    COMSTAT status{};
    if (ClearCommError(gInstrumentPort, &errors, &status) && status.cbInQue == count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// An instrument silent past the limit only because its reader is late (the
// bytes it sent wait unread in the port, those the system is still handing
// to the port included; polled, its answer was taken and the next poll
// waits for the reader) is no break: no ring, no record, no battery-save
// question. A reader late for more than two seconds past the limit has
// hung, and a port that fails, is gone or reports line errors (bytes lost
// or garbled on the line) is a break all the same.
TEST_F(WatchdogTest, AReaderLateToTakeItsBytesIsNoBreakForABoundedTime) {
  devsim::PtyLink line;
  ASSERT_NO_FATAL_FAILURE(OpenInstrumentLine(&line));
  const char* frame = "T0+012.3456\r";
  struct Case {
    const char* what;
    int product;
    int triggerMode;
    const char* waiting;  // bytes the reader has not taken
    DWORD lateMs;         // how long past the limit the watchdog looks
    DWORD portFault;
    DWORD lineErrors;  // counted by the driver since the last look
    bool settled;      // the bytes reached the port's input queue before the look
    bool answered;     // RI61-DI2 polled: the last poll's answer taken
    bool breaks;
  };
  const Case cases[] = {
      {"bytes waiting", PRODUCT_RA31, SURVEY_AUTO, frame, 1, 0, 0, true, false, false},
      {"bytes still on their way to the port", PRODUCT_RA31, SURVEY_AUTO, frame, 1, 0, 0, false, false, false},
      {"bytes waiting two seconds", PRODUCT_RA31, SURVEY_AUTO, frame, 2000, 0, 0, true, false, false},
      {"bytes waiting longer: a hung reader", PRODUCT_RA31, SURVEY_AUTO, frame, 2001, 0, 0, true, false, true},
      {"nothing waiting", PRODUCT_RA31, SURVEY_AUTO, "", 1, 0, 0, true, false, true},
      {"a port error", PRODUCT_RA31, SURVEY_AUTO, frame, 1, ERROR_GEN_FAILURE, 0, true, false, true},
      {"bytes waiting after an overrun", PRODUCT_RA31, SURVEY_AUTO, frame, 1, 0, CE_OVERRUN, true, false, true},
      {"bytes waiting after a framing error", PRODUCT_RA31, SURVEY_AUTO, frame, 1, 0, CE_FRAME, true, false, true},
      {"DI34-3 Manual, bytes waiting", PRODUCT_DI34, SURVEY_MANUAL, frame, 1, 0, 0, true, false, false},
      {"RI38-4, bytes waiting", PRODUCT_RI384, SURVEY_AUTO, frame, 1, 0, 0, true, false, false},
      {"polled, answer taken", PRODUCT_RI61DI2, SURVEY_AUTO, "", 1, 0, 0, true, true, false},
      {"polled, answer taken long ago", PRODUCT_RI61DI2, SURVEY_AUTO, "", 2001, 0, 0, true, true, true},
      {"polled, no answer", PRODUCT_RI61DI2, SURVEY_AUTO, "", 1, 0, 0, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gProduct = c.product;
    gTriggerMode = c.triggerMode;
    gRI61Handshake = 1;
    gRI61PollReady = 0;
    gRI61ResyncRequest = 0;
    gBoxes.clear();
    gBoxAnswers = {0};  // a battery-save question, were it asked, ends the connection at once
    AutomationClearSoundRecords();
    ASSERT_TRUE(PurgeComm(gInstrumentPort, PURGE_RXCLEAR));
    if (c.settled) {
      devsim::WriteToLine(&line, c.waiting);
      ASSERT_TRUE(BytesWaiting(static_cast<DWORD>(std::string(c.waiting).size())));
    }
    AutomationSetSerialPortFault(4, c.portFault);
    AutomationPlantSerialLineErrors(4, c.lineErrors);
    const int limit = c.product == PRODUCT_RI384 ? gRI384ConnTimeoutMs : gConnTimeoutMs;
    gLastDataTick = GetTickCount();  // the last reading, or the last poll
    gLastRecordTick = GetTickCount() - (c.answered ? 0 : 1);
    DataFileSync();
    const size_t before = FileBytes("WATCH.T61").size();
    PlatAdvanceClock(static_cast<DWORD>(limit) + c.lateMs);
    if (!c.settled) devsim::WriteToLine(&line, c.waiting);  // the look comes at once
    Tick();
    AutomationSetSerialPortFault(4, 0);
    DataFileSync();
    EXPECT_EQ(RingsRequested() > 0, c.breaks);
    EXPECT_EQ(FileBytes("WATCH.T61").size() > before, c.breaks);
    EXPECT_TRUE(gBoxes.empty());
  }

  // The cable pulled while the reader was late in the middle of a frame:
  // what the port still holds of it is no reader's lateness.
  gProduct = PRODUCT_RA31;
  gTriggerMode = SURVEY_AUTO;
  AutomationClearSoundRecords();
  ASSERT_TRUE(PurgeComm(gInstrumentPort, PURGE_RXCLEAR));
  devsim::WriteToLine(&line, frame);
  ASSERT_TRUE(BytesWaiting(12));
  unsigned char first = 0;
  DWORD got = 0;
  ASSERT_TRUE(ReadFile(gInstrumentPort, &first, 1, &got, nullptr));
  devsim::ClosePtyLink(&line);
  gLastDataTick = GetTickCount();
  PlatAdvanceClock(201);
  Tick();
  EXPECT_EQ(RingsRequested(), 1);
  CloseSerialPort(&gInstrumentPort);
}

// The polled RI61-DI2's reader may stop between taking its answer from the
// port and making a reading of it: the port is empty and no reading came,
// yet the instrument answered the poll. That is the reader's lateness, for
// two seconds past the limit at most; a byte taken before the poll answers
// nothing.
TEST_F(WatchdogTest, APolledAnswerTakenButNotYetAReadingIsNoBreak) {
  devsim::PtyLink line;
  ASSERT_NO_FATAL_FAILURE(OpenInstrumentLine(&line));
  gProduct = PRODUCT_RI61DI2;
  gRI61Handshake = 1;
  gRI61PollReady = 0;
  // The reader takes a byte of the answer from the port.
  auto take = [&] {
    devsim::WriteToLine(&line, "R");
    unsigned char byte = 0;
    ASSERT_EQ(gRI61ReadByteWithin(gInstrumentPort, 5000, &byte), 1);
  };
  struct Case {
    const char* what;
    bool afterPoll;
    DWORD lateMs;  // how long past the limit the watchdog looks
    bool breaks;
  };
  const Case cases[] = {
      {"answer taken", true, 1, false},
      {"answer taken two seconds past the limit", true, 2000, false},
      {"answer taken longer ago: a hung reader", true, 2001, true},
      {"a byte taken before the poll", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gRI61ResyncRequest = 0;
    AutomationClearSoundRecords();
    gLastRecordTick = GetTickCount();  // the last reading, before the poll
    if (!c.afterPoll) take();
    PlatAdvanceClock(10);
    gLastDataTick = GetTickCount();  // the poll
    PlatAdvanceClock(30);
    if (c.afterPoll) take();
    PlatAdvanceClock(static_cast<DWORD>(gConnTimeoutMs) - 30 + c.lateMs);
    Tick();
    EXPECT_EQ(RingsRequested() > 0, c.breaks);
  }
  CloseSerialPort(&gInstrumentPort);
}

TEST_F(WatchdogTest, RI384WatchesAcceptedRecordsForASecond) {
  OpenFile(LOG_LOGGING);
  gProduct = PRODUCT_RI384;
  gRunningMeanState = 5;
  PlatAdvanceClock(900);
  gLastDataTick = GetTickCount();  // bytes arrive, but no record is accepted
  PlatAdvanceClock(100);
  Tick();
  EXPECT_EQ(RingsRequested(), 0);
  PlatAdvanceClock(1);
  Tick();
  EXPECT_EQ(RingsRequested(), 1);
  EXPECT_EQ(gRunningMeanState, -1);
}

TEST_F(WatchdogTest, DI34ManualSilenceAnsweredNoEndsTheConnectionAndPauses) {
  OpenFile(LOG_LOGGING);
  gProduct = PRODUCT_DI34;
  gTriggerMode = SURVEY_MANUAL;
  gSurveyMode = SURVEY_MANUAL;
  gBoxAnswers = {0};
  PlatAdvanceClock(201);
  Tick();
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].caption, L"DI34-3 Battery Save Mode");
  EXPECT_EQ(gBoxes[0].templateName, L"MESSAGEYESNO");
  EXPECT_EQ(gLoggingState, LOG_STANDBY);
  DataFileSync();
  std::string bytes = FileBytes("WATCH.T61");
  EXPECT_EQ(bytes, Comment(L"PAUSED", GetTickCount()) + Comment(L"$CONN END", GetTickCount()));
}

TEST(ConnectionBreak, RecordTextIsCutToElevenCharacters) {
  WCHAR text[32];
  FormatConnectionBreakText(text, 32);
  EXPECT_STREQ(text, L"1CONN BRK 1");
}

}  // namespace
