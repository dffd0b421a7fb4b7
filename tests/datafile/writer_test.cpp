// The one writer: whole groups from several threads, refused writes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <atomic>
#include <string>
#include <thread>

#include "common/product.h"
#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "datafile_fixture.h"
#include "sync_probe.h"
#include "plat_testclock.h"

// What the writer asks of the system: writes and pointer moves are counted on
// the thread that asks for it (syncs are watched by the sync probe).
namespace {
thread_local bool tCounting = false;
thread_local int tWrites = 0, tSeeks = 0;
}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  using Real = ssize_t (*)(int, const void*, size_t);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "write"));
  if (tCounting) ++tWrites;
  return real(fd, bytes, count);
}

extern "C" off_t lseek(int fd, off_t offset, int whence) noexcept {
  using Real = off_t (*)(int, off_t, int);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "lseek"));
  if (tCounting) ++tSeeks;
  return real(fd, offset, whence);
}

namespace {

class DataFileWriter : public DataFileTest {};

// A group of `records` 27-byte records, each carrying the writer's letter.
std::string Group(char letter, int records) {
  std::string bytes;
  for (int i = 0; i < records; ++i) bytes += std::string(1, letter) + std::string(25, letter) + "\n";
  return bytes;
}

TEST_F(DataFileWriter, GroupsFromTwoThreadsNeverInterleave) {
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\THREADS.T61"));
  const std::string gps = Group('@', 3), ui = Group('R', 1);
  const int rounds = 3000;
  std::thread reader([&] {
    for (int i = 0; i < rounds; ++i) DataFileWrite(gps.data(), gps.size());
  });
  for (int i = 0; i < rounds; ++i) DataFileWrite(ui.data(), ui.size());
  reader.join();
  DataFileClose();

  std::string file = ReadHostFile("DATA/THREADS.T61");
  ASSERT_EQ(static_cast<size_t>(rounds) * (gps.size() + ui.size()), file.size());
  for (size_t at = 0; at < file.size();) {
    const std::string& expected = file[at] == '@' ? gps : ui;
    ASSERT_EQ(expected, file.substr(at, expected.size())) << "at byte " << at;
    at += expected.size();
  }
}

TEST_F(DataFileWriter, WritesGoToTheEndWhateverThePointer) {
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\END.T61"));
  const std::string first = Group('A', 2), second = Group('B', 1);
  DataFileWrite(first.data(), first.size());
  ASSERT_TRUE(DataFileRewind());
  DataFileWrite(second.data(), second.size());
  DataFileClose();
  EXPECT_EQ(first + second, ReadHostFile("DATA/END.T61"));
}

TEST_F(DataFileWriter, ARecordIsOneSystemCallAndNeverWaitsForTheDisk) {
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\ONECALL.T61"));
  const std::string record = Group('R', 1), group = Group('@', 3);
  tWrites = tSeeks = 0;
  tCounting = true;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(DataFileWrite(record.data(), record.size()));
  ASSERT_TRUE(DataFileWrite(group.data(), group.size()));
  tCounting = false;
  EXPECT_EQ(11, tWrites);
  EXPECT_EQ(0, tSeeks);

  // The background sync is held at the disk; records still go in meanwhile,
  // and after a read of the file they still go at its end.
  gSyncHeld = false;
  gHoldSyncs = true;
  for (int i = 0; i < 5000 && !gSyncHeld; ++i) usleep(1000);
  ASSERT_TRUE(gSyncHeld);
  auto writes = std::async(std::launch::async, [&] {
    char first[27];
    return DataFileWrite(record.data(), record.size()) && DataFileReadAt(0, first, sizeof first) == 27 &&
           DataFileWrite(group.data(), group.size());
  });
  bool done = writes.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  gHoldSyncs = false;
  EXPECT_TRUE(done);
  EXPECT_TRUE(writes.get());
  DataFileClose();
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += record;
  EXPECT_EQ(expected + group + record + group, ReadHostFile("DATA/ONECALL.T61"));
}

// Waits, in real time, for a condition another thread makes true.
template <typename Condition>
bool Eventually(Condition holds) {
  for (int i = 0; i < 20000 && !holds(); ++i) usleep(1000);
  return holds();
}

// A dead battery costs at most a second: a record is on disk within a second
// of being written, with nobody asking for a sync. The clock is the test's,
// moved only while the sync thread waits on it.
TEST_F(DataFileWriter, ARecordIsOnDiskWithinASecond) {
  PlatUseManualClock();
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\SECOND.T61"));
  const std::string record = Group('R', 1);
  ASSERT_TRUE(DataFileWrite(record.data(), record.size()));
  // Hold the first background sync at the disk, write the record to watch
  // meanwhile, and let the sync go: the thread's next wait starts now.
  ASSERT_TRUE(Eventually([] { return PlatManualClockWaiters() > 0; }));
  gSyncHeld = false;
  gHoldSyncs = true;
  PlatAdvanceClock(10000);
  ASSERT_TRUE(Eventually([] { return gSyncHeld.load(); }));
  ASSERT_TRUE(DataFileWrite(record.data(), record.size()));
  const int synced = gSyncCount;
  gHoldSyncs = false;
  ASSERT_TRUE(Eventually([&] { return gSyncCount > synced && PlatManualClockWaiters() > 0; }));

  PlatAdvanceClock(1000);
  EXPECT_TRUE(Eventually([&] { return gSyncCount > synced + 1; })) << "the record was not synced within a second";
  DataFileClose();
  PlatUseRealClock();
}

// The sync thread sleeps while everything written is on disk (no timed
// waits: a paused line costs no wake-ups), and the next record, however
// long after, wakes it and is on disk within a second.
TEST_F(DataFileWriter, ARecordAfterAQuietSpellIsOnDiskWithinASecond) {
  PlatUseManualClock();
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\QUIET.T61"));
  const std::string record = Group('R', 1);
  ASSERT_TRUE(DataFileWrite(record.data(), record.size()));
  ASSERT_TRUE(Eventually([] { return PlatManualClockWaiters() > 0; }));
  const int before = gSyncCount;
  PlatAdvanceClock(1000);
  ASSERT_TRUE(Eventually([&] { return gSyncCount > before; }));

  // Quiet: nothing waits on the clock for long.
  int timedLooks = 0;
  for (int i = 0; i < 200; ++i, usleep(1000)) timedLooks += PlatManualClockWaiters() > 0;
  EXPECT_LT(timedLooks, 20) << "the sync thread keeps waking with nothing to sync";
  PlatAdvanceClock(60000);

  const int synced = gSyncCount;
  ASSERT_TRUE(DataFileWrite(record.data(), record.size()));
  ASSERT_TRUE(Eventually([] { return PlatManualClockWaiters() > 0; }));
  PlatAdvanceClock(1000);
  EXPECT_TRUE(Eventually([&] { return gSyncCount > synced; })) << "the record was not synced within a second";
  DataFileClose();
  EXPECT_EQ(record + record, ReadHostFile("DATA/QUIET.T61"));
  PlatUseRealClock();
}

TEST_F(DataFileWriter, ARefusedWriteIsReportedOnceAndKeepsWhatCameBefore) {
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\FULL.T61"));
  const std::string record = Group('R', 1);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(DataFileWrite(record.data(), record.size()));

  // The disk is full from here on.
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = {10 * 27, RLIM_INFINITY};
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  EXPECT_FALSE(DataFileWrite(record.data(), record.size()));
  EXPECT_FALSE(DataFileWrite(record.data(), record.size()));
  EXPECT_TRUE(DataFileWriteFailed());
  DataFileClose();

  ASSERT_EQ(1u, gReports.size());
  EXPECT_EQ(L"FILE ERROR", gReports[0].caption);
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += record;
  EXPECT_EQ(expected, ReadHostFile("DATA/FULL.T61"));
}

TEST_F(DataFileWriter, NothingIsWrittenOrReportedWithoutAFile) {
  const std::string record = Group('X', 1);
  EXPECT_FALSE(DataFileWrite(record.data(), record.size()));
  EXPECT_FALSE(DataFileSync());
  EXPECT_TRUE(gReports.empty());
}

}  // namespace

namespace {

TEST_F(DataFileWriter, ARecordTheDiskCutShortIsTrimmedAtOnce) {
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\CUT.T61"));
  const std::string record = Group('R', 1), group = Group('@', 3), next = Group('N', 1);
  ASSERT_TRUE(DataFileWrite(record.data(), record.size()));

  // Room for ten more bytes, then for one record and a half: a record and a
  // group of records are cut short, and neither leaves a byte behind.
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = {27 + 10, RLIM_INFINITY};
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  EXPECT_FALSE(DataFileWrite(record.data(), record.size()));
  EXPECT_EQ(record, ReadHostFile("DATA/CUT.T61"));
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\CUT.T61"));  // the pause's reopen
  limit.rlim_cur = 27 + 27 + 13;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  EXPECT_FALSE(DataFileWrite(group.data(), group.size()));
  EXPECT_EQ(record, ReadHostFile("DATA/CUT.T61"));

  // Room again: recording goes on after the last whole record.
  limit.rlim_cur = RLIM_INFINITY;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\CUT.T61"));
  EXPECT_TRUE(DataFileWrite(next.data(), next.size()));
  DataFileClose();
  EXPECT_EQ(record + next, ReadHostFile("DATA/CUT.T61"));
}

TEST_F(DataFileWriter, ARecordTornByAPowerLossIsCompletedWhenTheFileIsReopened) {
  const std::string record = Group('R', 1), next = Group('N', 1);
  WriteHostFile("DATA/TORN.T61", record + record.substr(0, 10));
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\TORN.T61"));
  EXPECT_TRUE(DataFileWrite(next.data(), next.size()));
  DataFileClose();
  EXPECT_EQ(record + record.substr(0, 10) + std::string(16, ' ') + "\n" + next, ReadHostFile("DATA/TORN.T61"));
}

// A file opened for its append checks is only read; once they pass it is
// recorded into, and what is recorded is made durable in the background as
// in a new file, without a pause or a close.
TEST_F(DataFileWriter, AContinuedFileIsSyncedInTheBackgroundOnceItsChecksPass) {
  const std::string record = Group('R', 1);
  WriteHostFile("DATA/GOON.T61", record);
  ASSERT_TRUE(DataFileOpenForAppendChecks(L"C:\\DATA\\GOON.T61"));
  DataFileCompleteLastRecord();
  gSyncHeld = false;
  gHoldSyncs = true;  // the background sync stops at the disk, where it is seen
  ASSERT_TRUE(DataFileWrite(record.data(), record.size()));
  for (int i = 0; i < 5000 && !gSyncHeld; ++i) usleep(1000);
  gHoldSyncs = false;
  EXPECT_TRUE(gSyncHeld);
  DataFileClose();
  EXPECT_EQ(record + record, ReadHostFile("DATA/GOON.T61"));
}

}  // namespace

namespace {

std::atomic<bool> gReaderStop{false};

DWORD WINAPI SentenceWriter(LPVOID) {
  const std::string group = Group('@', 2);
  while (!gReaderStop) DataFileWrite(group.data(), group.size());
  return 0;
}

TEST_F(DataFileWriter, ASuspendedReaderThreadNeverKeepsTheLock) {
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\SUSPEND.T61"));
  HANDLE reader = CreateThread(nullptr, 0, SentenceWriter, nullptr, 0, nullptr);
  ASSERT_NE(nullptr, reader);
  const std::string record = Group('R', 1);
  for (int i = 0; i < 300; ++i) {
    SuspendThread(reader);
    EXPECT_TRUE(DataFileWrite(record.data(), record.size()));
    ResumeThread(reader);
  }
  gReaderStop = true;
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(reader, 10000));
  CloseHandle(reader);
}

}  // namespace

namespace {

TEST_F(DataFileWriter, SentencesFromBeforeGoAreNotRecorded) {
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\GO.T61"));
  struct {
    DWORD start, tick;
    bool recorded;
  } cases[] = {
      {1000, 999, false},
      {1000, 1000, true},
      {0xFFFFFF00u, 0xFFFFFEFFu, false},
      {0xFFFFFF00u, 0x10u, true},  // the tick wrapped after Go
  };
  size_t size = 0;
  for (const auto& c : cases) {
    gLoggingStartTick = c.start;
    WriteSentenceRecords("$GPGGA,1", c.tick, '@', '#', '!', 'p');
    DataFileSync();
    size_t now = ReadHostFile("DATA/GO.T61").size();
    EXPECT_EQ(c.recorded ? size + 2 * 27 : size, now) << "start " << c.start << " tick " << c.tick;
    size = now;
  }
}

}  // namespace
