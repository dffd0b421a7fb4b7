// The MG601's port: the byte stream through the "$" sentence assembly (with
// and without checksums, with the short-sentence length) and through the
// raw-line assembly of the test build; every sentence taken has its values
// read, its 27-byte record built, and the record read back and classed on
// the colour map as a replay would.
#include <cmath>
#include <cstring>

#include "common/app_globals.h"
#include "common/product.h"
#include "fuzz_support.h"
#include "instruments/sentence/mg601.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

void TakeSentence(const char* sentence, unsigned count) {
  FUZZ_EXPECT(std::strlen(sentence) < SENTENCE_MAX_BYTES);
  FUZZ_EXPECT(std::strncmp(sentence, "$PBAR", 5) == 0);
  const bool two = count % 2 == 0;
  double s1, s2;
  if (!ParseMG601Values(sentence, two, &s1, &s2)) return;
  FUZZ_EXPECT(std::isfinite(s1) && std::isfinite(s2));
  char record[MG601_RECORD_BYTES];
  BuildMG601Record(sentence, count, record);
  FUZZ_EXPECT(record[0] == 'T' && record[MG601_RECORD_BYTES - 1] == '\n');
  for (int i = 0; i < MG601_RECORD_BYTES - 1; ++i) FUZZ_EXPECT(record[i] >= 0x20 && record[i] < 0x7F);
  gSensorCount = two ? 1 : 0;
  double r1, r2;
  if (!MG601StoredValues(record, MG601_RECORD_BYTES, &r1, &r2)) return;
  const int live = MG601ColorEntry(s1, s2, two), stored = MG601ColorEntry(r1, r2, two);
  FUZZ_EXPECT(live >= 0 && live <= 64 * gLastColorIndex + gLastColorIndex);
  FUZZ_EXPECT(stored >= 0 && stored <= 64 * gLastColorIndex + gLastColorIndex);
  int32_t rows[4] = {};
  ComputeMG601Pixels(s1, s2, &rows[0], &rows[1], &rows[2], &rows[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gProduct = PRODUCT_MG601;
  gSimulatedInputMode = 0;
  gScaleMin1 = -50.0;
  gScaleMax1 = 50.0;
  gColorStep = 2.0;
  SentenceFormat formats[2] = {MakeSentenceFormat("PBAR", true), MakeSentenceFormat("PBAR", false)};
  formats[1].minBytes = SENTENCE_MIN_BYTES_SHORT;
  SentenceLine lines[2];
  for (SentenceLine& line : lines) ResetSentenceLine(&line);
  MG601RawLine raw;
  ResetMG601RawLine(&raw);
  unsigned count = 0;
  for (size_t i = 0; i < size; ++i) {
    char sentence[SENTENCE_MAX_BYTES];
    for (int f = 0; f < 2; ++f)
      if (FeedSentenceLine(&lines[f], data[i], formats[f], sentence) == SENTENCE_ACCEPTED)
        TakeSentence(sentence, count++);
    char text[MG601_RAW_TEXT + 1];
    if (FeedMG601RawByte(&raw, data[i], text)) {
      FUZZ_EXPECT(std::strlen(text) == MG601_RAW_TEXT);
      gSimulatedInputMode = 1;
      char record[MG601_RECORD_BYTES];
      BuildMG601Record(text, count, record);
      double r1, r2;
      MG601StoredValues(record, MG601_RECORD_BYTES, &r1, &r2);
      gSimulatedInputMode = 0;
    }
  }
  return 0;
}
