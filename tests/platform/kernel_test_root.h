// A private $ZOZOZ_ROOT for one test case, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class KernelRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zozoz-kernel-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    std::filesystem::create_directories(root_ + "/C");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Writes a host file under the root (path relative to it, with slashes).
  void PutFile(const std::string& relative, const std::string& content) {
    std::filesystem::path p = root_ + "/" + relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  std::string GetFile(const std::string& relative) {
    std::ifstream in(root_ + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string root_;
};
