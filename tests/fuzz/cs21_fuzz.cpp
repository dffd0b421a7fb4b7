// The CS-21's port: the byte stream through the "$PDLM" sentence assembly
// (with the short-sentence length too); every sentence taken has its values
// read, its 65-byte record built, and the record read back as the strip
// chart reload and the map replay read it.
#include <cctype>
#include <cmath>
#include <cstring>

#include "common/app_globals.h"
#include "common/product.h"
#include "displays/displays.h"
#include "fuzz_support.h"
#include "instruments/sentence/cs21.h"
#include "instruments/sentence/sentence_reader.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

void TakeSentence(const char* sentence, unsigned count) {
  FUZZ_EXPECT(std::strlen(sentence) < SENTENCE_MAX_BYTES);
  FUZZ_EXPECT(std::strncmp(sentence, "$PDLM", 5) == 0);
  const CS21Sentence s = ParseCS21Sentence(sentence);
  for (double v : s.val) FUZZ_EXPECT(std::isfinite(v));
  int32_t rows[CS21_SLOTS] = {}, barsQ[CS21_BARS] = {}, barsI[CS21_BARS] = {};
  ComputeCS21Pixels(s.type, s.val[0], s.val[1], s.val[2], s.val[3], rows, barsQ, barsI);
  const AttitudeHorizon h = ComputeAttitudeHorizon(100, 100, 50, s.val[2] / 5.0, s.val[3] / 5.0);
  FUZZ_EXPECT(std::isfinite(h.hx) && std::isfinite(h.hy) && std::isfinite(h.x1) && std::isfinite(h.y2));

  char record[CS21_RECORD_BYTES + 1];
  BuildCS21Record(sentence, count, record);
  FUZZ_EXPECT(record[0] == 'T' && record[CS21_RECORD_BYTES - 1] == '\n');
  for (int i = 0; i < CS21_RECORD_BYTES - 1; ++i) FUZZ_EXPECT(record[i] >= 0x20 && record[i] < 0x7F);
  // A sentence that fits its columns reads back with the values it had.
  record[CS21_RECORD_TEXT + 1] = 0;
  const CS21Sentence stored = ParseCS21Sentence(record + 1);
  FUZZ_EXPECT(stored.type == s.type);
  size_t kept = std::strlen(sentence);
  if (kept > CS21_RECORD_TEXT && sentence[kept - 3] == '*' && std::isxdigit(static_cast<unsigned char>(sentence[kept - 2])) &&
      std::isxdigit(static_cast<unsigned char>(sentence[kept - 1])))
    kept -= 3;  // the trailing checksum
  if (kept <= CS21_RECORD_TEXT)
    for (int k = 0; k < 4; ++k) FUZZ_EXPECT(stored.val[k] == s.val[k]);
  for (int view = 0; view <= CS21_SLOTS + 1; ++view) {
    gColorMapView = view;
    const int entry = CS21StoredColorEntry(record, CS21_RECORD_BYTES);
    FUZZ_EXPECT(entry >= -1 && entry <= gLastColorIndex);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gProduct = PRODUCT_CS21;
  gScaleMin1 = 0.0;
  gScaleMax1 = 500.0;
  gScaleMin2 = -25.0;
  gScaleMax2 = 25.0;
  gColorStep = 10.0;
  gProfilePixelsPerUnit1 = gBarPixelsPerUnit1 = 0.3;
  gProfilePixelsPerUnit2 = gBarPixelsPerUnit2 = 5.0;
  SentenceFormat formats[2] = {CS21SentenceFormat(), CS21SentenceFormat()};
  formats[1].minBytes = SENTENCE_MIN_BYTES_SHORT;
  formats[1].checksum = false;
  SentenceLine lines[2];
  for (SentenceLine& line : lines) ResetSentenceLine(&line);
  unsigned count = 0;
  for (size_t i = 0; i < size; ++i) {
    char sentence[SENTENCE_MAX_BYTES];
    for (int f = 0; f < 2; ++f)
      if (FeedSentenceLine(&lines[f], data[i], formats[f], sentence) == SENTENCE_ACCEPTED)
        TakeSentence(sentence, count++);
  }
  return 0;
}
