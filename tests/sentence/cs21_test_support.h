// State and the data-file fixture of the CS-21 tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "common/app_globals.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "instruments/sentence/cs21.h"
#include "map/map_services.h"
#include "message_box_recorder.h"
#include "settings/settings.h"

// The cycle the instrument sends, as a user's manual shows it.
inline const char* const kCS21Cycle[3] = {
    "$PDLM1,112345.234,+1060.0,+730.00,+1440.0,+820.00*23",
    "$PDLM2,112345.234,+1260.0,+830.00,+1640.0,+20.00*78",
    "$PDLMA,+70.00,+30.0,-23.0,+30.0*29",
};

// Ranges 0..2000 (conductivity) and 0..1000 (in-phase) over 100 pixels.
inline void SetCS21Scales() {
  gScaleMin1 = 0.0;
  gScaleMax1 = 2000.0;
  gScaleMin2 = 0.0;
  gScaleMax2 = 1000.0;
  gProfilePixelsPerUnit1 = gBarPixelsPerUnit1 = 100.0 / 2000.0;
  gProfilePixelsPerUnit2 = gBarPixelsPerUnit2 = 100.0 / 1000.0;
  gLastColorIndex = 49;
}

// A fresh program root per test, with a CS-21 data file open.
class CS21DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz-cs21-XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/DATA").c_str()));
    gProduct = PRODUCT_CS21;
    gRecordLength = CS21_RECORD_BYTES;
    gRecordLastIndex = CS21_RECORD_BYTES - 1;
    gInversionPanel = 0;
    gSimulatedInputMode = 0;
    SetCS21Scales();
    InstallMessageBoxRecorder();
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\LINE1.R21"));
  }
  void TearDown() override {
    DataFileClose();
    ASSERT_EQ(0, system(("rm -rf " + root_).c_str()));
  }
  std::string Written() const {
    DataFileSync();
    std::ifstream in(root_ + "/C/DATA/LINE1.R21", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  int Records() const { return static_cast<int>(Written().size() / CS21_RECORD_BYTES); }
  std::string Record(int n) const { return Written().substr(CS21_RECORD_BYTES * n, CS21_RECORD_BYTES); }
  // Hands a sentence over as the reader does and runs the handler.
  static void Hand(const std::string& sentence, DWORD tick) {
    std::snprintf(gRecordBuf, sizeof gRecordBuf, "%s", sentence.c_str());
    gLastDataTick = tick;
    OnCS21Reading(nullptr, WM_CS21_READING, 0, 0);
  }
  std::string root_;
};
