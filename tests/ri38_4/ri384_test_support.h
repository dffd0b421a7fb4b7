// Frames, state and the data-file fixture of the RI38-4 tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "common/app_globals.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "instruments/ri38_4/ri384.h"
#include "instruments/ri61/ri61.h"
#include "instruments/shared/calibration_block.h"
#include "instruments/shared/channel_values.h"
#include "instruments/shared/update_rates.h"
#include "map/map_services.h"
#include "message_box_recorder.h"
#include "settings/settings.h"

using RI384TestFrame = std::array<unsigned char, 26>;

// Words in frame order: C4 I4 C3 I3 C1 I1 C2 I2 A1 A2 T1 T2.
inline RI384TestFrame MakeRI384Frame(unsigned char letter, unsigned char status, const std::array<uint16_t, 12>& words) {
  RI384TestFrame f{};
  f[0] = letter;
  f[1] = status;
  for (int i = 0; i < 12; ++i) {
    f[2 + 2 * i] = static_cast<unsigned char>(words[i] >> 8);
    f[3 + 2 * i] = static_cast<unsigned char>(words[i] & 0xFF);
  }
  return f;
}

// The word of a conductivity value: ((c / 8) + 160) x 1024 / 5.
inline uint16_t CWord(double c) { return static_cast<uint16_t>((c / 8.0 + 160.0) * 1024.0 / 5.0 + 0.5); }

// A steady frame: C1..C4 and I1..I4 by the given words, A and T words of
// the instrument at rest.
inline RI384TestFrame SteadyFrame(unsigned char status = 6, uint16_t c = 0x8100, uint16_t i = 0x8000) {
  return MakeRI384Frame('T', status, {c, i, c, i, c, i, c, i, 0x0038, 0x0039, 0x00E6, 0x00E6});
}

inline void ClearRI384Offsets() {
  for (double& v : gCalibOffsets) v = 0.0;
  for (double& v : gRI384CarrierOffsets) v = 0.0;
  for (double& v : gRI384CarrierOffsetsSaved) v = 0.0;
  for (double& v : gRI384CalExtraA) v = 0.0;
  for (double& v : gRI384CalExtraB) v = 0.0;
}

// A fresh program root per test, with the RI38-4 data file open.
class RI384DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz-ri384-XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/DATA").c_str()));
    gProduct = PRODUCT_RI384;
    gRecordLength = 47;
    gRecordLastIndex = 46;
    gInphaseUnits = 0;
    gInversionPanel = 0;
    ClearRI384Offsets();
    InstallMessageBoxRecorder();
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\LINE1.R84"));
  }
  void TearDown() override {
    DataFileClose();
    ASSERT_EQ(0, system(("rm -rf " + root_).c_str()));
  }
  std::string Written() const {
    DataFileSync();
    std::ifstream in(root_ + "/C/DATA/LINE1.R84", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Hands a frame over as the reader does and runs the handler.
  static void Hand(const RI384TestFrame& f, DWORD tick) {
    std::memcpy(gRecordBuf, f.data(), 26);
    gRecordBuf[26] = 0;
    gLastRecordTick = tick;
    OnRI384Reading(nullptr, WM_RI384_READING, 0, 0);
  }
  std::string root_;
};
