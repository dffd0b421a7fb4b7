// Real receiver captures, fed byte by byte through the sentence assembly and
// the field map, checked against a plain reading of the same files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "io/gps_fix.h"
#include "io/gps_sentence_assembly.h"
#include "io/nmea_field_map.h"
#include "sentence_helpers.h"
#include "param_names.h"

namespace {

std::string CaptureDir() { return TestDataDir() + "/nmea/"; }

std::string ReadCapture(const std::string& name) {
  std::ifstream in(CaptureDir() + name, std::ios::binary);
  // A missing file gives an empty string, which the test's first assertion reports together with
  // the path.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Header comment lines are the recorder's, not the receiver's.
  std::string kept;
  std::istringstream lines(bytes);
  std::string line;
  while (std::getline(lines, line))
    if (line.empty() || line[0] != '#') kept += line + "\n";
  return kept;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(text);
  while (std::getline(in, field, ',')) fields.push_back(field);
  // getline drops an empty last field, so "a,b," would give only two fields; this adds the third,
  // empty one.
  if (!text.empty() && text.back() == ',') fields.push_back("");
  return fields;
}

// What a careful reader of the capture expects: the text from the last '$'
// of each line, with the bytes a receiver never sends inside a sentence
// removed, accepted when its checksum holds.
std::vector<std::string> ExpectedSentences(const std::string& capture) {
  std::vector<std::string> out;
  std::istringstream lines(capture);
  std::string line;
  while (std::getline(lines, line)) {
    // Only the text from the last '$' counts, so a sentence cut off by a new one starting is
    // dropped.
    std::size_t dollar = line.rfind('$');
    if (dollar == std::string::npos) continue;
    std::string text = "$";
    for (char c : line.substr(dollar + 1))
      if (c >= '%' && c <= '~') text += c;
    // Sentences longer than 200 characters are not expected to be accepted.
    if (text.size() > 200) continue;
    std::size_t star = text.rfind('*');
    if (star == std::string::npos) continue;
    unsigned sum = 0;
    // The checksum is the XOR of every byte after '$' up to the first '*', compared with the hex
    // after the last '*'.
    for (std::size_t i = 1; i < text.size() && text[i] != '*'; ++i) sum ^= static_cast<unsigned char>(text[i]);
    if (std::strtoul(text.c_str() + star + 1, nullptr, 16) == sum) out.push_back(text);
  }
  return out;
}

// The position a plain reading of a GGA or GLL sentence gives, or nothing.
bool ExpectedPosition(const std::vector<std::string>& f, int latField, double* latitude,
                      double* longitude) {
  auto angle = [](const std::string& text, int degreeDigits, double* value) {
    // The point must follow the degrees and two minute digits: latitude "4336.5940" has it at
    // index 4.
    if (text.find('.') != static_cast<std::size_t>(degreeDigits + 2)) return false;
    // Minutes are read from at most eight characters, so "36.59401234" counts as 36.59401.
    double minutes = std::atof(text.substr(degreeDigits, 8).c_str());
    *value = std::atoi(text.substr(0, degreeDigits).c_str()) + minutes / 60.0;
    return minutes < 60.0;
  };
  // Needs the latitude, its hemisphere, the longitude and its hemisphere, starting at latField.
  if (static_cast<int>(f.size()) <= latField + 3) return false;
  if (!angle(f[latField], 2, latitude) || !angle(f[latField + 2], 3, longitude)) return false;
  if (f[latField + 1] != "N" && f[latField + 1] != "S") return false;
  if (f[latField + 3] != "E" && f[latField + 3] != "W") return false;
  if (f[latField + 1] == "S") *latitude = -*latitude;
  if (f[latField + 3] == "W") *longitude = -*longitude;
  return std::fabs(*latitude) <= 90.0 && std::fabs(*longitude) <= 180.0;
}

class Capture : public ::testing::TestWithParam<const char*> {};

TEST_P(Capture, AcceptsEveryGoodSentenceAndReadsItsPosition) {
  std::string capture = ReadCapture(GetParam());
  ASSERT_FALSE(capture.empty()) << CaptureDir() << GetParam();
  std::vector<std::string> accepted;
  int rejected = 0;
  GPSAssembly assembly;
  ResetSentenceAssembly(&assembly);
  for (unsigned char byte : capture) {
    // FeedGPSByte reports a completed line; the assembly is reset after every line so that the
    // next one starts empty.
    if (!FeedGPSByte(&assembly, byte, 0)) continue;
    if (JudgeGPSLine(assembly.text, 1) == GPS_LINE_ACCEPTED)
      accepted.push_back(assembly.text);
    else
      ++rejected;
    ResetSentenceAssembly(&assembly);
  }
  // The accepted lines must match the expected ones exactly and in the same order.
  EXPECT_EQ(accepted, ExpectedSentences(capture));

  int positions = 0;
  for (const std::string& sentence : accepted) {
    int type = sentence.find("GGA") != std::string::npos   ? NMEA_GGA
               : sentence.find("GLL") != std::string::npos ? NMEA_GLL
                                                           : -1;
    if (type < 0) continue;
    SCOPED_TRACE(sentence);
    std::vector<std::string> f = Split(sentence);
    SelectGPSSentenceFieldsForType(type, 0);
    GPSWalkUnits units{type, 0, 0, 0};
    GPSFixWalk walk;
    WalkGPSFieldMap(sentence.c_str(), &units, &walk);
    double latitude = 0.0, longitude = 0.0;
    // GGA has the time before the latitude, so the latitude is field 2; GLL starts with it at
    // field 1.
    bool expected = ExpectedPosition(f, type == NMEA_GGA ? 2 : 1, &latitude, &longitude);
    if (type == NMEA_GGA)
      expected = expected && f.size() > 7 && std::atoi(f[6].c_str()) != 0 && std::atoi(f[7].c_str()) > 1;
    ASSERT_EQ(walk.valid, expected ? 1 : 0);
    if (!expected) continue;
    ++positions;
    EXPECT_NEAR(walk.latitude, latitude, 1e-12);
    EXPECT_NEAR(walk.longitude, longitude, 1e-12);
  }
  // The counts go into the test report for each capture.
  RecordProperty("positions", positions);
  RecordProperty("rejected", rejected);
}

INSTANTIATE_TEST_SUITE_P(Recorded, Capture,
                         ::testing::Values("gp-320fw-2019-04-07-coldboot.log", "gr8013-w.log", "isync.log",
                                           "nmea-rtk.log", "skytraq-fix.log", "st-teseo-liv4f.log",
                                           "ublox-neo-m9n-nmea.log"),
                         PrintedParamName());

}  // namespace
