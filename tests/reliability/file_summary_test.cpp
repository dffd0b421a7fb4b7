// The recorder finds the frames devsim --numbered sent in each product's
// reading records as the program builds them: every number read back, and a
// frame left out counted as missing, also where the number is carried only
// modulo what the record has room for.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/product.h"
#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/ri61/ri61_re2.h"
#include "instruments/sentence/cs21.h"
#include "instruments/sentence/mg601.h"
#include "instruments/ri38_4/ri384.h"
#include "recorder/file_summary.h"
#include "tools/devsim/cs21.h"
#include "tools/devsim/mg601.h"
#include "tools/devsim/ra31_family.h"
#include "tools/devsim/ri384.h"
#include "tools/devsim/ri61.h"

namespace {

struct Layout {
  const char* name;
  int product;
  int recordLength;
  std::function<std::string(long)> record;  // the program's reading record of numbered frame n
};

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string RE2Record(long n) {
  devsim::RI61Frame f = devsim::RI61NumberedFrame(n);
  unsigned char frame[RI61RE2_RECORD_BYTES] = {};
  std::memcpy(frame, f.data(), f.size());
  char out[27];
  std::memset(out, ' ', sizeof out);
  BuildRI61RE2ReadingRecord(frame, 1234, 26, out);
  return std::string(out, sizeof out);
}

// An RA31-family record as the instrument sends it, numbered, recorded.
std::string RA31Record(std::string sent, long n) {
  devsim::NumberRA31FamilyRecord(&sent, n);
  sent.resize(12, ' ');  // the queue's record buffer
  char out[DATAFILE_MAX_RECORD];
  return std::string(out, static_cast<size_t>(BuildRA31FamilyReadingRecord(Bytes(sent), 1234, out)));
}

std::string VI2Record(long n) {
  std::string sent("T\x06\x82\x00\x81\x00\x84\x00\x82\x00\xFF\xFF\x00\x00", 14);
  devsim::NumberRA31FamilyRecord(&sent, n);
  char out[DATAFILE_MAX_RECORD];
  return std::string(out, static_cast<size_t>(BuildRI38VI2ReadingRecord(Bytes(sent), 1234, out)));
}

// The frame decoded and its words encoded again, as a record of one frame.
std::string RI384Record(long n) {
  devsim::RI384Frame f = devsim::RI384PositionFrame("vertical");
  devsim::NumberRI384Frame(&f, n);
  RI384Offsets none = {};
  RI384Values v;
  DecodeRI384Words(f.data(), none, 0, &v);
  unsigned char head[RI384_RECORD_HEAD] = {};
  head[0] = f[0];
  head[1] = f[1];
  EncodeRI384Words(v, none, 0, head + 2);
  char line[DATAFILE_MAX_RECORD];
  BuildRI384Record(head, 1234, line);
  return std::string(line, RI384_RECORD_BYTES);
}

std::string MG601Record(long n) {
  char out[MG601_RECORD_BYTES];
  BuildMG601Record(devsim::NumberMG601Sentence(devsim::MG601SentenceText(n, 2), n).c_str(), 1234, out);
  return std::string(out, sizeof out);
}

// The CS-21 cycle: '1', '2', then 'A', which carries no number.
std::string CS21Record(long n) {
  static const char* kBodies[3] = {"$PDLM1,112345.000,+100.0,+15.00,+200.0,+5.00",
                                   "$PDLM2,112345.050,+300.0,-5.00,+400.0,-15.00",
                                   "$PDLMA,+12.60,+24.0,-2.0,+4.0"};
  std::string sentence = devsim::NumberCS21Sentence(kBodies[n % 3], n) + "*00";
  char out[CS21_RECORD_BYTES];
  BuildCS21Record(sentence.c_str(), 1234, out);
  return std::string(out, sizeof out);
}

const Layout kLayouts[] = {
    {"RI61-RE2", PRODUCT_RI61RE2, 27, RE2Record},
    {"RA31-VE2", PRODUCT_RA31, 27, [](long n) { return RA31Record("T$-042000220", n); }},
    {"RI38 7-byte", PRODUCT_RI38, 27, [](long n) { return RA31Record("T$-0420", n); }},
    {"RI38-VI2", PRODUCT_RI38VI2, 27, VI2Record},
    {"RI38-4", PRODUCT_RI384, RI384_RECORD_BYTES, RI384Record},
    {"MG601", PRODUCT_MG601, MG601_RECORD_BYTES, MG601Record},
    {"CS-21", PRODUCT_CS21, CS21_RECORD_BYTES, CS21Record},
};

std::string Comment(int length) {
  std::string c(static_cast<size_t>(length), ' ');
  c[0] = '*';
  c.back() = '\n';
  return c;
}

// In a list of frame numbers: the marker a PAUSE writes, or the one it
// writes when the map is full.
const long kPaused = -1;
const long kPausedBmp = -2;

std::string PausedMarker(long which) {
  char out[DATAFILE_MAX_RECORD];
  return std::string(out, static_cast<size_t>(BuildCommentRecord(out, which == kPaused ? L"PAUSED" : L"PAUSED BMP",
                                                                 'X', 1234)));
}

FileSummary Summarize(const Layout& layout, const std::vector<long>& numbers) {
  gRecordLength = layout.recordLength;  // as the product's file has it
  std::string file = Comment(layout.recordLength);
  for (long n : numbers) file += n < 0 ? PausedMarker(n) : layout.record(n);
  EXPECT_EQ(file.size() % static_cast<size_t>(layout.recordLength), 0u) << layout.name;
  return SummarizeDataFile(file, 0, layout.recordLength, RecordNumberOf(layout.product));
}

}  // namespace

TEST(FileSummaryTest, EveryProductsRecordsGiveBackTheirFramesAndAGapIsCounted) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    FileSummary whole = Summarize(layout, {3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(whole.whole);
    EXPECT_EQ(whole.readings, 6);
    EXPECT_EQ(whole.firstFrame, 3);
    EXPECT_EQ(whole.lastFrame, 8);
    EXPECT_EQ(whole.missing, 0);
    EXPECT_EQ(whole.disordered, 0);

    FileSummary gap = Summarize(layout, {3, 4, 5, 7, 8});
    EXPECT_EQ(gap.missing, 1);
    EXPECT_EQ(gap.lastFrame, 8);
    FileSummary twice = Summarize(layout, {3, 4, 4, 5});
    EXPECT_GT(twice.missing + twice.disordered, 0);
  }
}

TEST(FileSummaryTest, NumbersCarriedModuloTheRoomTheRecordHasAreMadeWholeAcrossTheWrap) {
  // The RI38's 7-byte records and the RI38-VI2's word F carry four digits.
  for (const Layout& layout : {kLayouts[2], kLayouts[3]}) {
    SCOPED_TRACE(layout.name);
    FileSummary s = Summarize(layout, {9998, 9999, 10000, 10002, 10003});
    EXPECT_EQ(s.firstFrame, 9998);
    EXPECT_EQ(s.lastFrame, 10003);
    EXPECT_EQ(s.missing, 1);
  }
  // Numbers that fit are read whole.
  EXPECT_EQ(Summarize(kLayouts[1], {123456789}).firstFrame, 123456789);
  EXPECT_EQ(Summarize(kLayouts[4], {98765432}).firstFrame, 98765432);
}

TEST(FileSummaryTest, WithoutNumberingOnlyTheRecordsAreCounted) {
  std::string file = Comment(27) + RE2Record(5) + RE2Record(9);
  FileSummary s = SummarizeDataFile(file, 0, 27, nullptr);
  EXPECT_EQ(s.records, 3);
  EXPECT_EQ(s.kinds['T'], 2);
  EXPECT_EQ(s.readings, 0);
  EXPECT_EQ(DescribeSummary(s).find("numbered-frames"), std::string::npos);
}

// The frames sent between Go and PAUSE against those the file holds before
// its PAUSED record: a run whose readings stopped reaching the file shows no
// gap between the frames it recorded, only against what was sent.
TEST(FileSummaryTest, FramesSentButNotInTheFileAreCountedTheLastOnesIncluded) {
  struct Case {
    const char* what;
    std::vector<long> recorded;
    long sentFirst, sentLast, missing;
  } cases[] = {
      {"all of them", {3, 4, 5, 6, 7, 8}, 3, 8, 0},
      {"recorded before Go and after PAUSE too", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 8, 0},
      {"the last ones never reached the file", {3, 4, 5, 6, 7, 8}, 3, 12, 4},
      {"the first ones", {5, 6, 7, 8}, 3, 8, 2},
      {"one in between", {3, 4, 6, 7, 8}, 3, 8, 1},
      {"one recorded twice is still one", {3, 4, 4, 5}, 3, 6, 1},
      {"nothing recorded", {}, 3, 8, 6},
      {"one written after the PAUSED record", {3, 4, 5, 6, 7, kPaused, 8}, 3, 8, 1},
      {"after the map-full PAUSED BMP", {3, 4, kPausedBmp, 5, 6}, 3, 6, 2},
      {"all before the PAUSED record", {3, 4, 5, kPaused}, 3, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileSummary s = Summarize(kLayouts[0], c.recorded);
    CompareWithSent(&s, c.sentFirst, c.sentLast);
    EXPECT_EQ(s.sentMissing, c.missing);
    EXPECT_NE(DescribeSummary(s).find("sent-frames first " + std::to_string(c.sentFirst) + " last " +
                                      std::to_string(c.sentLast) + " missing " + std::to_string(c.missing) + "\n"),
              std::string::npos);
  }
  // The file that stops part-way through has no gap between its frames.
  EXPECT_EQ(Summarize(kLayouts[0], {3, 4, 5, 6, 7, 8}).missing, 0);
  // The CS-21's third sentence is numbered by the one before it: recorded
  // first, it is the frame before the first numbered one.
  FileSummary cs21 = Summarize(kLayouts[6], {5, 6, 7, 8});
  CompareWithSent(&cs21, 5, 8);
  EXPECT_EQ(cs21.firstFrame, 5);
  EXPECT_EQ(cs21.readings, 4);
  EXPECT_EQ(cs21.missing, 0);
  EXPECT_EQ(cs21.sentMissing, 0);
}
