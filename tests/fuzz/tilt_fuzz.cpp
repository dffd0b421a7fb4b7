// The tilt meter's port: bytes assembled into lines, judged by their
// checksum, the angles of every field read, the antenna offsets they cause
// and the records written of good and bad lines, as the reader and its
// handler do; and the reply to the output-rate command.
#include <cmath>
#include <cstring>

#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "fuzz_support.h"
#include "io/tilt_sentence.h"

namespace {

void TakeLine(const char* line, DWORD tick) {
  char record[DATAFILE_MAX_RECORD];
  if (!TiltLineGood(line)) {
    FUZZ_EXPECT(BuildRawLineRecord(record, '\\', line) == gRecordLength);
    FUZZ_EXPECT(record[gRecordLength - 1] == '\n');
    return;
  }
  // The tilt setup chooses the fields of roll and pitch (2 to 9).
  for (int field = 1; field <= 10; ++field) {
    double roll = TiltAngle(line, field), pitch = TiltAngle(line, field + 1);
    FUZZ_EXPECT(std::fabs(roll) <= 75.0 && std::fabs(pitch) <= 75.0);
    double x = 0.0, y = 0.0;
    TiltAntennaOffsets(roll, pitch, 2.0, 1.0, &x, &y);
    FUZZ_EXPECT(std::isfinite(x) && std::isfinite(y));
    FUZZ_EXPECT(BuildTiltRecord(record, roll, pitch, tick) == gRecordLength);
    FUZZ_EXPECT(record[gRecordLength - 1] == '\n');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gRecordLength = 27;
  // The reply to the rate command: at most 47 bytes up to an LF.
  char reply[48];
  size_t replyLength = 0;
  while (replyLength < size && replyLength < sizeof reply - 1 && data[replyLength] != '\n') ++replyLength;
  std::memcpy(reply, data, replyLength);
  reply[replyLength] = '\0';
  TiltRateConfirmed(reply);

  TiltAssembly assembly;
  ResetSentenceAssembly(&assembly);
  for (size_t i = 0; i < size; ++i) {
    if (!FeedTiltByte(&assembly, data[i], static_cast<DWORD>(i))) continue;
    FUZZ_EXPECT(std::strlen(assembly.text) < TILT_SENTENCE_SIZE);
    TakeLine(assembly.text, assembly.startTick);
    ResetSentenceAssembly(&assembly);
  }
  return 0;
}
