// Assembling "$" sentences from a byte stream: what is handed over, what is
// dropped whole, and the bound that keeps a long line out of gRecordBuf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/sentence/mg601.h"
#include "instruments/sentence/sentence_reader.h"

namespace {

struct Fed {
  std::vector<std::string> accepted;
  int dropped = 0;
};

Fed Feed(const std::string& bytes, const SentenceFormat& format) {
  SentenceLine a;
  ResetSentenceLine(&a);
  Fed fed;
  char out[SENTENCE_MAX_BYTES];
  for (char c : bytes) {
    int r = FeedSentenceLine(&a, static_cast<unsigned char>(c), format, out);
    if (r == SENTENCE_ACCEPTED) fed.accepted.emplace_back(out);
    if (r == SENTENCE_DROPPED) ++fed.dropped;
  }
  return fed;
}

SentenceFormat Format(const char* tag, int minBytes = SENTENCE_MIN_BYTES, bool checksum = true) {
  SentenceFormat f = MakeSentenceFormat(tag, checksum);
  f.minBytes = minBytes;
  return f;
}

// "$<body>*hh" with the XOR of the body.
std::string WithChecksum(const std::string& body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[4];
  std::snprintf(hex, sizeof hex, "*%02X", sum);
  return "$" + body + hex;
}

TEST(SentenceLine, SentenceTable) {
  const std::string checked = WithChecksum("PBAR,12.5,-3.1");
  std::string badSum = checked;
  badSum[badSum.size() - 1] = badSum.back() == '0' ? '1' : '0';
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> accepted;
  };
  const Case cases[] = {
      {"good", "$PBAR,12.5,-3.1\r\n", {"$PBAR,12.5,-3.1"}},
      {"8 bytes through the CR", "$PBAR,1\r\n", {}},
      {"9 bytes through the CR", "$PBAR,1,\r\n", {"$PBAR,1,"}},
      {"LF alone", "$PBAR,1.0,2.0\n", {}},
      {"GPS sentence", "$GPGGA,1,2,3\r\n", {}},
      {"garbage before", "x\x01zz,PBAR9$PBAR,1.0,2.0\r\n", {"$PBAR,1.0,2.0"}},
      {"tag without dollar", "XPBAR,1.0,2.0\r\n", {}},
      {"cut by the next sentence", "$PBAR,1.0,2$PBAR,3.0,4.0\r\n", {"$PBAR,3.0,4.0"}},
      {"good checksum", checked + "\r\n", {checked}},
      {"lower-case checksum", "$PBAR,1*1c\r\n", {"$PBAR,1*1c"}},
      {"bad checksum", badSum + "\r\n", {}},
      {"malformed checksum", "$PBAR,1,2*4\r\n", {}},
      {"control byte inside", "$PBAR,1.\x00" "5,2\r\n", {}},
      {"CR inside", "$PBAR,1\r,2\r\n", {}},
      {"missing fields", "$PBAR,,,\r\n", {"$PBAR,,,"}},
      {"the next good line after a drop", "$PBAR,1\n$PBAR,2.0,3.0\r\n", {"$PBAR,2.0,3.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Feed(c.bytes, Format("PBAR")).accepted, c.accepted);
  }
}

TEST(SentenceLine, TheTagAndShortestLengthAreTheFormatsOwn) {
  EXPECT_EQ(Feed("$PDLM1,2\r\n$PBAR,1,2\r\n", Format("PDLM")).accepted, std::vector<std::string>{"$PDLM1,2"});
  EXPECT_EQ(Feed("$PBAR,\r\n", Format("PBAR", SENTENCE_MIN_BYTES_SHORT)).accepted,
            std::vector<std::string>{"$PBAR,"});
  // A format that leaves checksums alone takes a sentence whatever its "*hh".
  EXPECT_EQ(Feed("$PDLMA,+70.00,+30.0*29\r\n", Format("PDLM", SENTENCE_MIN_BYTES, false)).accepted.size(), 1u);
}

// The text must fit gRecordBuf with its NUL: 127 characters are the most.
// Longer lines are dropped whole, even one with the tag planted where a
// wrapped line buffer would have put it.
TEST(SentenceLine, OverlongLinesAreDroppedWhole) {
  auto line = [](size_t textLength) {
    std::string s = "$PBAR,1.0,2.0,";
    s += std::string(textLength - s.size(), '9');
    return s;
  };
  const Fed fits = Feed(line(127) + "\r\n", Format("PBAR"));
  ASSERT_EQ(fits.accepted.size(), 1u);
  EXPECT_EQ(fits.accepted[0].size(), 127u);

  for (size_t length : {128u, 181u, 400u}) {
    SCOPED_TRACE(length);
    const Fed fed = Feed(line(length) + "\r\n" + "$PBAR,5.0\r\n", Format("PBAR"));
    EXPECT_EQ(fed.accepted, std::vector<std::string>{"$PBAR,5.0"});
    EXPECT_GE(fed.dropped, 1);
  }
  std::string planted = "$" + std::string(181, '1') + "PBAR,1.0,2.0";
  EXPECT_TRUE(Feed(planted + "\r\n", Format("PBAR")).accepted.empty());
}

TEST(MG601RawLine, TakesMarkedLinesAndDropsOthersAtTheLimit) {
  MG601RawLine raw;
  ResetMG601RawLine(&raw);
  char out[MG601_RAW_TEXT + 1];
  std::vector<std::string> taken;
  auto feed = [&](const std::string& bytes) {
    for (char c : bytes)
      if (FeedMG601RawByte(&raw, static_cast<unsigned char>(c), out)) taken.emplace_back(out);
  };
  feed("T 12.50-3.10\r");
  EXPECT_EQ(taken, std::vector<std::string>{"$PBAR,12.50,-3.10"});
  // An unmarked line keeps growing until the limit empties it; the next
  // marked line after that is taken.
  feed("X 12.50-3.10\r" + std::string(200, ' ') + "T 00001 0002\r");
  EXPECT_EQ(taken.back(), "$PBAR,00001, 0002");
  // Line noise inside the numbers: the line is dropped, the next one taken.
  feed(std::string("T 1\x00" "2.5-3.10\r", 13) + "T 00003 0004\r");
  EXPECT_EQ(taken.back(), "$PBAR,00003, 0004");
  EXPECT_EQ(taken.size(), 3u);
}

TEST(MG601Simulator, SentencesPassTheReadersOwnTest) {
  static int draws[] = {0, 32767, 16384, 100};
  static int next = 0;
  auto r = [] { return draws[next++ % 4]; };
  char sentence[20];
  BuildMG601SimulatorSentence(sentence, r);
  EXPECT_STREQ(sentence, "$PBAR,+60.0,+90.0\r\n");
  BuildMG601SimulatorSentence(sentence, r);
  EXPECT_STREQ(sentence, "$PBAR,+90.0,+40.0\r\n");
  EXPECT_EQ(Feed(sentence, MG601SentenceFormat()).accepted, std::vector<std::string>{"$PBAR,+90.0,+40.0"});
}

}  // namespace
