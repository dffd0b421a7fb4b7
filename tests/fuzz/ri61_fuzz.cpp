// The RI61's port: the byte stream through the frame detectors of the
// polled and stream readers and of the wheel reader, and through the
// handshake answer detector; every frame found decoded live for each
// instrument type and coil size, its reading record built, and the record
// decoded again and classed on the colour map as a replay would.
#include <cstring>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "fuzz_support.h"
#include "instruments/ri61/ri61.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

void TakeFrame(const unsigned char frame[15], unsigned count) {
  // The instrument type, the coil size and the handshake (stream readings
  // are scaled) change from frame to frame.
  gRI61Type = static_cast<int>(count % 5);
  gSensorSize = static_cast<int>(count / 5 % 5);
  gRI61Handshake = static_cast<int>(count / 25 % 2);
  gAmplitudeMode = static_cast<int>(count / 2 % 2);
  std::memcpy(gRecordBuf, frame, 15);
  AccumulateNormalizationSample();

  // As the handler takes it: the stored bytes from the hand-over buffer.
  unsigned char record[64] = {};
  std::memcpy(record, gRecordBuf, RI61_STORED_BYTES);
  double channels[4], compressed[4], reference;
  uint32_t status, letter, rangeFlag;
  uint16_t decade;
  DecodeRI61DI2Record(record, channels, &reference, &status, &decade, &letter, &rangeFlag);
  AccumulateRI61DI2Nulling(channels);
  ApplyAmplitudeCompression(channels, compressed);
  int32_t profileY[4], barY[4];
  MapFourChannelsToPixels(compressed, profileY, barY);
  int recordSwitch = static_cast<int>(count % 2);
  RI61RecordSwitch(letter, static_cast<int>(count % 3), &recordSwitch);
  char text[32];
  FormatRI61Battery(status, text, sizeof text);

  char out[64];
  std::memset(out, ' ', sizeof out);
  BuildRI61DI2ReadingRecord(record, count, 26, out);
  FUZZ_EXPECT(out[26] == '\n');
  const double nulls[4] = {RI61RecordedNullValue(channels[0]), RI61RecordedNullValue(channels[1]), 0.0, -1e9};
  for (int view = 0; view <= 4; ++view) {
    gColorMapView = view;
    int entry = RI61DI2StoredColorEntry(reinterpret_cast<const unsigned char*>(out), nulls);
    FUZZ_EXPECT(view == 0 ? entry == -1 : entry >= 0 && entry <= gLastColorIndex);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gColorStep = 0.5;
  ClearRI61NormalizationRing();
  RI61FrameScan plain, wheel;
  ResetRI61FrameScan(&plain);
  ResetRI61FrameScan(&wheel);
  int armed = 0;
  unsigned count = 0;
  for (size_t i = 0; i < size; ++i) {
    FeedRI61HandshakeByte(&armed, data[i]);
    unsigned char frame[15];
    if (FeedRI61FrameByte(&plain, data[i], RI61_LETTERS_PLAIN, frame) == RI61_SCAN_FRAME) {
      FUZZ_EXPECT(IsRI61FrameLetter(frame[0], RI61_LETTERS_PLAIN) && frame[13] == RI61_FRAME_END);
      TakeFrame(frame, count++);
    }
    if (FeedRI61FrameByte(&wheel, data[i], RI61_LETTERS_WHEEL, frame) == RI61_SCAN_FRAME)
      TakeFrame(frame, count++);
  }
  return 0;
}
