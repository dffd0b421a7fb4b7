// Records of the RA31 family and the RI38-VI2 as the instruments send them,
// for the tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>

#include "instruments/ra31/ra31_family.h"
#include "instruments/ri61/ri61_externals.h"
#include "instruments/shared/calibration_block.h"

// 'T', status, two five-character values (12 bytes, no CR).
inline std::string RA31Line(int status, const char* first, const char* second) {
  return std::string("T") + static_cast<char>(status) + std::string(first, 5) + std::string(second, 5);
}
// 'T', status, one five-character value (7 bytes).
inline std::string RI38Line(int status, const char* value) {
  return std::string("T") + static_cast<char>(status) + std::string(value, 5);
}
// Letter, status and six big-endian words: A-D and the raw E and F (14 bytes).
inline std::string VI2Frame(char letter, int status, uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t e,
                            uint16_t f) {
  std::string frame(1, letter);
  frame += static_cast<char>(status);
  for (uint16_t w : {a, b, c, d, e, f}) {
    frame += static_cast<char>(w >> 8);
    frame += static_cast<char>(w & 0xFF);
  }
  return frame;
}
// A line recording 27-byte records in Auto mode with colours collected, the
// record queue empty: the state the RA31-family handlers log in.
inline void UseRA31Logging() {
  gRecordLength = 27;
  gRecordLastIndex = 26;
  gLoggingState = LOG_LOGGING;
  gLoggingStartTick = 0;
  gSurveyMode = gTriggerMode = SURVEY_AUTO;
  gCollectColors = 1;
  gColorMapView = 1;
  gColorStep = 1;
  gReplaceRecordValues = 0;
  ClearRA31RecordQueue();
}
inline const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
