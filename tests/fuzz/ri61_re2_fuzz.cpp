// The RI61-RE2's port: the byte stream through both the stream reader's
// frame detector and the text-input build's line scan (frames typed as
// text lines), each frame handed over as the reader hands it and taken by
// the real one-coil or two-coil handler in every acquisition phase:
// normalization, nulling, both steps of the filter calibration with their
// prompts, and measuring with alarms, colours and the reading recorded in a
// data file. The file must hold whole 27-byte records with nothing stale in
// them, and the filter factors must stay within what the settings accept.
//
// Each input is a line of its own, on a clock of its own: the clock stands
// still but for one frame period per frame handed over, so a sound an alarm
// starts plays out over the readings after it as in the field, and no input
// waits. The next input starts silent, with the alarms cleared and the
// operator's answers in the order it picks. What an input makes the sound
// player hold is freed before it ends: libFuzzer scans the whole heap for
// leaks after any input that allocated more than it freed, and those scans
// cost far more than the inputs themselves.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "automation_sound.h"
#include "common/app_globals.h"
#include "common/message_box.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "fuzz_support.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"
#include "instruments/ri61/ri61_re2.h"
#include "plat_testclock.h"
#include "settings/settings.h"

namespace {

const WCHAR kFilePath[] = L"C:\\DATA\\FUZZ.R61";
const int kRecordLength = 27;
// Where each input's clock starts, and how far it moves per frame: at the
// instrument's stream pace, or not at all, as when a busy line hands over
// what it held at once.
const uint64_t kLineStartMs = 1000;
const uint32_t kFramePeriodsMs[2] = {55, 0};
uint32_t gFramePeriodMs = kFramePeriodsMs[0];

// The operator answers OK and Cancel in turn, starting with the one the
// input picks.
unsigned gAnswers = 0;
int Answer(HWND, const WCHAR*, const WCHAR*, const WCHAR*) { return ++gAnswers % 2 ? 1 : 2; }

// The alarms' windows, peaks and sound holds, which a run keeps from line to
// line.
void ClearAlarms() {
  for (double& v : gRE2WindowLeft) v = 0.0;
  for (double& v : gRE2WindowRight) v = 0.0;
  gRE2PeakLeft = gRE2PeakRight = 0.0;
  gRE2AlarmValueLeft = gRE2AlarmValueRight = 0.0;
  gRE2AlarmLeft = gRE2AlarmRight = 0;
  gRE2AlarmHold = gRE2DualAlarmHold = 0;
  gRE2AlarmSoundOn = 0;
}

// A fresh line in a chosen phase, with short procedures so that inputs of a
// few frames reach their ends.
void StartLine(const uint8_t* data, size_t size) {
  const unsigned choice = size > 0 ? data[0] : 0;
  gProduct = PRODUCT_RI61RE2;
  gNavEdition = static_cast<int>(choice & 1);
  gSensorCount = static_cast<int>(choice >> 1 & 1);
  gRE2AlarmType = static_cast<int>((choice >> 2) % 3);
  gRE2AlarmChannel = static_cast<int>((choice >> 4) % 3);
  gRE2AlarmAudio = 1;
  gRE2AmplitudeAlarm = 50.0;
  gColorMapView = static_cast<int>(size % 4);
  gCollectColors = 1;
  gCollectRow = 0;
  gReadingsSinceFix = 0;
  gColorStep = 0.5;
  gKeyHeld = static_cast<int>(choice >> 6 & 1);
  const unsigned more = size > 1 ? data[1] : 0;
  gAnswers = more & 1;
  gFramePeriodMs = kFramePeriodsMs[more >> 1 & 1];
  PlatSetClock(kLineStartMs);
  gLoggingState = LOG_LOGGING;
  gLoggingStartTick = GetTickCount();
  gLastDataTick = gLoggingStartTick;
  gRecordLength = kRecordLength;
  gRecordLastIndex = kRecordLength - 1;
  gRE2NormalizationOff = static_cast<int>(choice >> 7);
  ClearRI61NormalizationRing();
  gRI61NormSamples = 3;
  gNullSamplesRE2 = 2;
  gFilterCalSamples = 3;
  gNullCount = 0;
  for (double& v : gNullSumsRE2) v = 0.0;
  for (double& v : gNullValues) v = 0.0;
  gFilterFactorLeft = gFilterFactorRight = 310.0;
  gFilterFactorLeftPrev = gFilterFactorRightPrev = 310.0;
  gFilterTermLeft = gFilterTermRight = 310.0;
  gFilterCoefLeft = gFilterCoefRight = ConvertFilterFactor(310.0, 1);
  gRI61Phase = static_cast<int>(size % 5) + RI61_PHASE_FILTER_FACTOR;
  ClearAlarms();
}

// What the reader does with a found frame (the frame reader copies the
// frame, its end byte and a NUL; the text reader the line and a NUL) and
// what the logging screen does with its message.
void HandOver(const unsigned char* frame, int count) {
  std::memcpy(gRecordBuf, frame, static_cast<size_t>(count));
  PlatAdvanceClock(gFramePeriodMs);
  gLastDataTick = GetTickCount();
  if (gSensorCount != 0)
    OnRI61RE2DualReading(nullptr, WM_RI61RE2_DUAL_READING, 0, 0);
  else
    OnRI61RE2Reading(nullptr, WM_RI61RE2_READING, 0, 0);
  FUZZ_EXPECT(gFilterFactorLeft >= 125.0 && gFilterFactorLeft <= 1000.0);
  FUZZ_EXPECT(gFilterFactorRight >= 125.0 && gFilterFactorRight <= 1000.0);
  FUZZ_EXPECT(gRI61Phase >= RI61_PHASE_FILTER_FACTOR && gRI61Phase <= RI61_PHASE_MEASURING);
}

// Whole records, each ended by its LF; a reading record keeps no byte of the
// reader's buffer beyond the frame.
void CheckFile() {
  DWORD size = 0;
  FUZZ_EXPECT(DataFileSync() && DataFileSize(&size));
  FUZZ_EXPECT(size % kRecordLength == 0);
  char record[kRecordLength];
  for (DWORD at = 0; at < size; at += kRecordLength) {
    FUZZ_EXPECT(DataFileReadAt(at, record, kRecordLength) == kRecordLength);
    FUZZ_EXPECT(record[kRecordLength - 1] == '\n');
    if (IsRI61FrameLetter(static_cast<unsigned char>(record[0]), RI61_LETTERS_PLAIN))
      FUZZ_EXPECT(record[13] == 0 && record[14] == 0 && record[15] == 0);
  }
}

// The sound that is still playing stops and what was asked of the player is
// forgotten, within the input that asked for it.
void EndSounds() {
  PlaySoundW(nullptr, nullptr, 0);
  AutomationClearSoundRecords();
}

}  // namespace

// The data file stays open over the run and is emptied for each input. It is
// opened without the writer's background sync (each input syncs it itself):
// a thread waking on its own would make an input's allocations depend on
// when it ran.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateDriveC();
  PlatUseManualClock();
  gMessageBoxHook = Answer;
  static const uint8_t kNothing = 0;
  fuzz::WriteDriveFile("DATA/FUZZ.R61", &kNothing, 0);
  if (!DataFileOpenForAppendChecks(kFilePath)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartLine(data, size);
  FUZZ_EXPECT(DataFileTruncate());
  RI61FrameScan frames;
  ResetRI61FrameScan(&frames);
  RA31LineScan lines;
  ResetRA31LineScan(&lines);
  for (size_t i = 0; i < size; ++i) {
    unsigned char frame[RI61_FRAME_BYTES + 2];
    if (FeedRI61FrameByte(&frames, data[i], RI61_LETTERS_PLAIN, frame) == RI61_SCAN_FRAME)
      HandOver(frame, RI61_FRAME_BYTES + 2);
    // The text-input build: 'T' and eleven bytes before a CR, a NUL behind.
    unsigned char line[RA31_RECORD_BYTES + 1];
    if (FeedRA31LineByte(&lines, data[i], RA31_RECORD_BYTES, line) == RA31_SCAN_RECORD)
      HandOver(line, RA31_RECORD_BYTES + 1);
  }
  CheckFile();
  EndSounds();
  return 0;
}
