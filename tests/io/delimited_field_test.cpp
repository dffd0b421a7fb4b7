#include <gtest/gtest.h>

#include <cstring>

#include "io/delimited_field.h"
#include "io/gps_sentence_assembly.h"
#include "io/sentence_checksum.h"

namespace {

const char kGGA[] = "$GPGGA,133524,4336.5940,N,07936.6403,W,8,11,2.0,142.5,M,-35.4,M,,*70";
const char kGSA[] = "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,3.6,2.0,3.0*30";

struct FieldCase {
  const char* line;
  int n;
  int result;
  const char* text;  // expected text, or the untouched buffer when result is 0
};

TEST(GetDelimitedField, TakesFieldsAsTheSplitterCountsThem) {
  const FieldCase cases[] = {
      {kGGA, 1, 1, "$GPGGA"},   {kGGA, 2, 1, "133524"},  {kGGA, 4, 1, "N"},
      {kGGA, 14, 1, ""},        {kGGA, 15, 1, "*70"},    {kGGA, 16, 0, "untouched"},
      {kGSA, 16, 1, "3.6"},     {kGSA, 18, 1, "3.0*30"}, {"a,b,", 3, 1, ""},
      {"a,b,", 4, 0, "untouched"}, {"", 1, 1, ""},       {"abc", 1, 1, "abc"},
      {"abc", 2, 0, "untouched"}, {",,", 0, 0, "untouched"},
  };
  for (const FieldCase& c : cases) {
    char out[256] = "untouched";
    EXPECT_EQ(GetDelimitedField(c.line, c.n, ',', out), c.result) << c.line << " field " << c.n;
    EXPECT_STREQ(out, c.text) << c.line << " field " << c.n;
  }
}

TEST(GetDelimitedField, NeverWritesPastItsBuffer) {
  char line[600];
  std::memset(line, 'x', sizeof line - 1);
  line[sizeof line - 1] = '\0';
  line[3] = ',';
  struct {
    char out[16];
    char guard[16];
  } buffers;
  std::memset(&buffers, '#', sizeof buffers);
  std::strcpy(buffers.out, "untouched");
  EXPECT_EQ(GetDelimitedField(line, 2, ',', buffers.out), 0);
  EXPECT_STREQ(buffers.out, "untouched");
  EXPECT_EQ(GetDelimitedField(line, 1, ',', buffers.out), 1);
  EXPECT_STREQ(buffers.out, "xxx");
  for (char c : buffers.guard) EXPECT_EQ(c, '#');
  char wide[256];
  EXPECT_EQ(GetDelimitedField("a,0123456789012345678901234567890123456789,b", 2, ',', wide), 1);
  EXPECT_EQ(std::strlen(wide), 40u);
}

// A line cut once gives every field the splitter gives: past the indexed
// fields, empty ones, the last one, ones too long for the buffer.
TEST(TakeDelimitedField, GivesWhatGetDelimitedFieldGives) {
  std::string many;
  for (int i = 0; i < 40; ++i) many += std::to_string(i) + ",";
  const std::string longField = "a," + std::string(300, 'x') + ",b";
  const char* lines[] = {kGGA, kGSA, "a,b,", "", "abc", ",,", many.c_str(), longField.c_str()};
  for (const char* line : lines) {
    DelimitedFields fields;
    IndexDelimitedFields(line, ',', &fields);
    for (int size : {256, 4}) {
      for (int n = 0; n <= 43; ++n) {
        char expected[256] = "untouched", got[256] = "untouched";
        EXPECT_EQ(TakeDelimitedField(&fields, n, got, size), GetDelimitedField(line, n, ',', expected, size))
            << line << " field " << n << " size " << size;
        EXPECT_STREQ(got, expected) << line << " field " << n << " size " << size;
      }
    }
  }
}

TEST(SentenceChecksum, AcceptsOnlyAMatchingSum) {
  const struct {
    const char* line;
    int matches;
  } cases[] = {
      {"$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,3.6,2.0,3.0*30", 1},
      {"$GPGGA,133524,4336.5940,N,07936.6403,W,8,11,2.0,142.5,M,-35.4,M,,*74", 1},
      {"$GPGGA,133524,4336.5940,N,07936.6403,W,8,11,2.0,142.5,M,-35.4,M,,*70", 0},
      {"$GPVTG,,T,,M,0.048,N,0.089,K,D*2b", 1},  // lower-case digits
      {"$GPVTG,,T,,M,0.048,N,0.089,K,D*2B", 1},
      {"$GPVTG,,T,,M,0.048,N,0.089,K,D", 0},     // no '*'
      {"$*", 1},                                  // empty body sums to 0; no digits read as 0
      {"$GPVTG,,T,,M,0.048,N,0.089,K,D*12B", 0},  // a number past one byte never matches
      {"$A*B*41", 1},  // summed up to the first '*', compared with the digits after the last
      {"$A*B*03", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SentenceChecksumMatches(c.line), c.matches) << c.line;
}

// Feeds bytes and returns the completed lines with their verdicts.
std::string Assemble(const std::string& bytes, int checksumRequired) {
  GPSAssembly assembly;
  ResetSentenceAssembly(&assembly);
  std::string out;
  for (unsigned char byte : bytes) {
    if (FeedGPSByte(&assembly, byte, 0)) {
      out += std::to_string(JudgeGPSLine(assembly.text, checksumRequired)) + ":" + assembly.text + "\n";
      ResetSentenceAssembly(&assembly);
    }
  }
  return out;
}

TEST(GPSSentenceAssembly, KeepsLinesBoundedAndDropsWhatDoesNotBelong) {
  std::string line200 = "$" + std::string(199, 'A');
  std::string line201 = "$" + std::string(200, 'A');
  EXPECT_EQ(Assemble(line200 + "\r\n", 1), "0:" + line200 + "\n");  // processed (no checksum)
  EXPECT_EQ(Assemble(line201 + "\r\n", 1), "");                       // reset by the CR, LF ignored
  // 5000 bytes without a '$' or a line end: the held text restarts every 201.
  EXPECT_EQ(Assemble(std::string(5000, 'B') + "\n", 1), "0:" + std::string(5000 % 201, 'B') + "\n");
  // Spaces vanish before the checksum is computed, so a sentence with spaces fails.
  EXPECT_EQ(Assemble("$GPVTG,,T,,M,0.048,N,0.089,K,D*2B\r\n", 1), "1:$GPVTG,,T,,M,0.048,N,0.089,K,D*2B\n");
  EXPECT_EQ(Assemble("$GPVTG, ,T,,M,0.048,N,0.089,K,D*0B\r\n", 1), "0:$GPVTG,,T,,M,0.048,N,0.089,K,D*0B\n");
  EXPECT_EQ(Assemble("$GPVTG,,T,,M,0.048,N,0.089,K,D*2B\r\n", 0), "2:$GPVTG,,T,,M,0.048,N,0.089,K,D*2B\n");
  EXPECT_EQ(Assemble("GPVTG,,T*00\r\n\n\n", 1), "0:GPVTG,,T*00\n");
  EXPECT_EQ(Assemble("$GPGSA,A,1*1E$GPVTG,,T,,M,0.048,N,0.089,K,D*2B\r\n", 1),
            "1:$GPVTG,,T,,M,0.048,N,0.089,K,D*2B\n");
}

}  // namespace
