// The data-file fixture of the RI61 tests, with the shared frames and state.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ri61_test_state.h"

// A fresh program root per test with the data file the handler writes into.
class RI61DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz-ri61-XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/DATA").c_str()));
    gProduct = PRODUCT_RI61DI2;
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\LINE1.T61"));
  }
  void TearDown() override {
    DataFileClose();
    ASSERT_EQ(0, system(("rm -rf " + root_).c_str()));
  }
  // Every byte written into the data file so far.
  std::string Written() const {
    DataFileSync();
    std::ifstream in(root_ + "/C/DATA/LINE1.T61", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string root_;
};
