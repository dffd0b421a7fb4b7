// An instrument's program run as the operator runs it, with the instrument
// played on COM4 and a GPS receiver walking a zig-zag on COM6: starting it,
// reading the fixed-size records of a logged line, and the check every
// instrument's line must pass: its records are what the instrument sent (the
// map rebuilt from its file is held to the live one by map_tiles.h).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "map_tiles.h"
#include "program_with_devices.h"

// The map and scale an instrument's survey is looked at with: the first
// channel's colours over [scaleMin, scaleMax] on a small map.
struct SurveyView {
  double scaleMin;
  double scaleMax;
};

class InstrumentSurveyTest : public SurveyProgramTest {
 protected:
  // The program of `product` on a screen of this size, its instrument
  // started on COM4 by `start` (nullptr and a reason when it cannot be), the
  // zig-zag receiver, and the view; `settings` then runs on the program's
  // thread for what the instrument needs besides.
  void StartOnZigZag(int product, size_t recordBytes,
                     const std::function<devsim::Device*(std::string* error)>& start, SurveyView view,
                     const std::function<void()>& settings = {}, const char* screen = "1280x800") {
    ASSERT_NO_FATAL_FAILURE(Start(screen, product));
    std::filesystem::create_directories(root_ + "/C/DATA");
    recordBytes_ = recordBytes;
    std::string error;
    instrument_ = start(&error);
    ASSERT_NE(instrument_, nullptr) << error;
    gps_ = devsim::StartGPS(ZigZagGPS(), &error);
    ASSERT_NE(gps_, nullptr) << error;
    ASSERT_TRUE(AutomationRunOnUiThread([&] {
      gColorMapView = 1;
      gScaleMin1 = view.scaleMin;
      gScaleMax1 = view.scaleMax;
      gMapSize = 40;
      if (settings) settings();
    }));
  }

  // The whole records of a data file that begin with `start`.
  std::vector<std::string> Records(const char* name, const char* start) {
    std::string bytes = DataFile(name);
    std::vector<std::string> out;
    for (size_t at = 0; at + recordBytes_ <= bytes.size(); at += recordBytes_)
      if (bytes.compare(at, std::strlen(start), start) == 0) out.push_back(bytes.substr(at, recordBytes_));
    return out;
  }
  size_t Count(const char* name, const char* start) { return Records(name, start).size(); }

  // Logging into `name` goes on until the line holds `positions` GPS
  // records; the screen is kept as `screenshot`, then the line is paused.
  void LogUntilPositions(const char* name, size_t positions, const char* screenshot) {
    ASSERT_TRUE(AutomationWaitUntil([&] { return Count(name, "{h") >= positions; }, 30000))
        << "positions: " << Count(name, "{h") << " readings: " << Count(name, "T");
    SaveSurveyScreen(screenshot);
    ASSERT_TRUE(Press(L"P A U S E"));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }

  // Every record holds one of the things the instrument sent, in the order
  // sent, none left out between the first record and the last; `same` says
  // whether a record holds a thing sent.
  template <class Sent, class Same>
  static ::testing::AssertionResult RecordsFollowSent(const std::vector<std::string>& records,
                                                      const std::vector<Sent>& sent, Same same) {
    if (records.empty()) return ::testing::AssertionFailure() << "no records";
    size_t at = 0;
    while (at < sent.size() && !same(records[0], sent[at])) ++at;
    if (at == sent.size()) return ::testing::AssertionFailure() << "the first record is nothing sent";
    for (size_t i = 0; i < records.size(); ++i, ++at) {
      if (at == sent.size()) return ::testing::AssertionFailure() << "record " << i << " comes after the last sent";
      if (!same(records[i], sent[at]))
        return ::testing::AssertionFailure() << "record " << i << " is not the next thing sent";
    }
    return ::testing::AssertionSuccess();
  }

  size_t recordBytes_ = 0;
};
