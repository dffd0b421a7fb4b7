// Frames and acquisition state shared by the RI61 tests and benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"

// A 13-byte frame: letter, decade byte, four channel words, reference, status.
inline std::array<unsigned char, 13> MakeRI61Frame(unsigned char letter, unsigned char decade, int16_t c1, int16_t c2,
                                                   int16_t c3, int16_t c4, int16_t reference, unsigned char status) {
  std::array<unsigned char, 13> f{};
  f[0] = letter;
  f[1] = decade;
  const int16_t words[5] = {c1, c2, c3, c4, reference};
  for (int i = 0; i < 5; ++i) {
    f[2 + 2 * i] = static_cast<unsigned char>(static_cast<uint16_t>(words[i]) >> 8);
    f[3 + 2 * i] = static_cast<unsigned char>(words[i] & 0xFF);
  }
  f[12] = status;
  return f;
}

// Fills the normalization ring so that its mean is `mean`.
inline void FillRI61Ring(double mean, int samples = 98) {
  gRI61NormSamples = samples;
  for (int i = 0; i < samples; ++i) gNormRing[i] = mean;
  gNormRingSum = mean * samples;
  gNormRingIndex = 0;
  gNormRingFull = 1;
}

// A Standard instrument, coil size 0, polled mode, no null values.
inline void UseStandardPolledInstrument() {
  gRI61Type = 0;
  gRI61TypeNCC = 0;
  gSensorSize = 0;
  gRI61Handshake = 1;
  for (double& v : gNullValues) v = 0.0;
}

// Measuring and logging in Auto, with a data file open and colours collected
// on channel 1.
inline void UseRI61Logging() {
  UseStandardPolledInstrument();
  FillRI61Ring(1500);
  gRI61Phase = RI61_PHASE_MEASURING;
  gLoggingState = LOG_LOGGING;
  gSurveyMode = SURVEY_AUTO;
  gRecordLength = 27;
  gRecordLastIndex = 26;
  gColorMapView = 1;
  gCollectColors = 1;
}

// A top-level window of its own class, standing in for the logging screen.
inline HWND CreateRI61TestWindow(const WCHAR* className, WNDPROC proc, int width, int height) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  return CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                         nullptr);
}
