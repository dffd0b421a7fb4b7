// Readable names for parameterised tests. Without them a test is listed as
// ".../3", and CTest's listing shows its parameter as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A name generator: the parameter as its PrintTo prints it, with letters and
// digits kept and every other run of characters made one '_' (test names
// take nothing else).
struct PrintedParamName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    std::string name;
    for (char c : ::testing::PrintToString(info.param)) {
      if (std::isalnum(static_cast<unsigned char>(c)))
        name += c;
      else if (!name.empty() && name.back() != '_')
        name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? std::to_string(info.index) : name;
  }
};

// The program name of a product and edition: "Zozoz61DI2", "Zar601".
std::string ProductTitle(int product, int navEdition = 0);
