// The instruments as scripts/run plays them for the demo: each product's
// readings, taken through the program's own decoders, lie inside the
// display scales the program starts with (the settings file it writes at
// its first start) and move within them, and the RI61-RE2's two coils pass
// over a buried target whenever the operator presses Go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/product.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "instruments/sentence/cs21.h"
#include "instruments/sentence/mg601.h"
#include "instruments/ri38_4/ri384.h"
#include "settings/settings.h"
#include "tests/e2e/program_fixture.h"
#include "tools/devsim/cs21.h"
#include "tools/devsim/mg601.h"
#include "tools/devsim/ra31_family.h"
#include "tools/devsim/ri384.h"
#include "tools/devsim/ri61.h"

namespace {

// What scripts/run starts devsim with for an instrument.
struct Player {
  std::string kind;  // ri61, ra31, ri384, mg601, cs21
  devsim::RI61Options ri61;
  devsim::RA31FamilyOptions ra31;
  devsim::RI384Options ri384;
  devsim::MG601Options mg601;
  devsim::CS21Options cs21;
};

bool ApplyPlayerOption(const std::string& option, const std::string& value, Player* p) {
  if (option == "--port") return true;
  if (p->kind == "ri61") return devsim::ParseRI61Option(option, value, &p->ri61);
  if (p->kind == "ra31") return devsim::ParseRA31FamilyOption(option, value, &p->ra31);
  if (p->kind == "ri384") return devsim::ParseRI384Option(option, value, &p->ri384);
  if (p->kind == "mg601") return devsim::ParseMG601Option(option, value, &p->mg601);
  if (p->kind == "cs21") return devsim::ParseCS21Option(option, value, &p->cs21);
  return false;
}

// The player of an instrument as scripts/run's table names it (e.g.
// `RI61-RE2) echo "ri61 --port 4 ..." ;;`), read from the script itself so
// that what is checked here is what the demo plays.
::testing::AssertionResult PlayerOf(const std::string& instrument, Player* p) {
  std::ifstream script(std::string(ZOZOZ_TEST_SOURCE_DIR) + "/scripts/run");
  const std::string head = instrument + ") echo \"";
  std::string line;
  while (std::getline(script, line)) {
    const size_t at = line.find(head);
    if (at == std::string::npos) continue;
    std::string text = line.substr(at + head.size());
    std::istringstream words(text.substr(0, text.find('"')));
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w.size() % 2 == 0) return ::testing::AssertionFailure() << "odd player: " << text;
    p->kind = w[0];
    for (size_t i = 1; i < w.size(); i += 2)
      if (!ApplyPlayerOption(w[i], w[i + 1], p))
        return ::testing::AssertionFailure() << "devsim " << p->kind << " refuses " << w[i] << " " << w[i + 1];
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "scripts/run plays no " << instrument;
}

// Each value a display shows, by channel, with the range (1 or 2) whose
// scale its bars and profile use.
struct Series {
  int range = 1;
  std::vector<double> values;
};
using Channels = std::map<std::string, Series>;

// A channel's name: the format with the number in it.
std::string Named(const char* format, int number) {
  char name[32];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

void Add(Channels* out, const std::string& channel, int range, double value) {
  Series& s = (*out)[channel];
  s.range = range;
  s.values.push_back(value);
}

// The RI61 frames the player makes, decoded as the program decodes them
// once the normalization that opens every run has filled its ring. Calls
// `take` with each frame's channels (left early, late, right early, late
// for two RI61-RE2 coils) and the metres walked.
template <class Take>
void DecodeRI61(const devsim::RI61Options& o, long count, Take take) {
  gRI61Handshake = o.mode == "polled" ? 1 : 0;
  ClearRI61NormalizationRing();
  auto frame = [&](long n) { return devsim::RI61PlayedFrame(o, n / o.streamHz, n); };
  long n = 0;
  for (; gNormRingFull != 1; ++n) {
    const devsim::RI61Frame f = frame(n);
    std::memcpy(gRecordBuf, f.data(), f.size());
    AccumulateNormalizationSample();
  }
  for (const long end = n + count; n < end; ++n) {
    const devsim::RI61Frame f = frame(n);
    unsigned char record[32] = {};
    std::memcpy(record, f.data(), f.size());
    double c[4] = {}, reference;
    uint32_t status, letter, range;
    uint16_t decade;
    if (o.product != "re2")
      DecodeRI61DI2Record(record, c, &reference, &status, &decade, &letter, &range);
    else if (o.coils == 2)
      DecodeRI61RE2ReadingDual(record, &c[0], &c[1], &c[2], &c[3], &reference, &status, &decade, &letter);
    else
      DecodeRI61RE2Reading(record, &c[0], &c[1], &reference, &status, &decade, &letter);
    take(c, o.speed * n / o.streamHz);
  }
}

void RI61Readings(const devsim::RI61Options& o, long count, Channels* out) {
  DecodeRI61(o, count, [&](const double c[4], double) {
    if (o.product != "re2") {
      for (int k = 0; k < 4; ++k) Add(out, Named("channel %d", k + 1), 1, c[k]);
      return;
    }
    // Early, late and filtered of each coil.
    Add(out, "left early", 1, c[0]);
    Add(out, "left late", 1, c[1]);
    Add(out, "left filtered", 1, c[0] - gFilterCoefLeft * c[1]);
    if (o.coils != 2) return;
    Add(out, "right early", 1, c[2]);
    Add(out, "right late", 1, c[3]);
    Add(out, "right filtered", 1, c[2] - gFilterCoefRight * c[3]);
  });
}

void RA31FamilyReadings(const devsim::RA31FamilyOptions& o, long count, Channels* out) {
  double offsets[6];
  RI38VI2OffsetsInForce(offsets);
  for (long n = 0; n < count; ++n) {
    const std::string r = devsim::RA31FamilyPlayedRecord(o, o.dipole, n, false);
    const auto* bytes = reinterpret_cast<const unsigned char*>(r.data());
    int valid[8];
    double values[8];
    if (o.instrument == "ri38vi2") {
      RI38VI2Decoded d;
      DecodeRI38VI2Bytes(bytes, offsets, gRI38VI2Type == 0, &d, valid, values);
    } else {
      RA31Decoded d;
      DecodeRA31FamilyBytes(bytes, static_cast<int>(r.size()), 1, &d, valid, values);
    }
    // Slots 0, 1, 4 and 5 take the first scale, the others the second;
    // the DI34-3's six configurations all the first.
    for (int s = 0; s < 8; ++s)
      if (valid[s]) Add(out, Named("slot %d", s), o.instrument == "di34" || s % 4 < 2 ? 1 : 2, values[s]);
  }
}

void RI384Readings(const devsim::RI384Options& o, long count, Channels* out) {
  for (long n = 0; n < count; ++n) {
    const devsim::RI384Frame f = devsim::RI384PlayedFrame(o.frames, o.numbered, n);
    RI384Values v;
    DecodeRI384Words(f.data(), LiveRI384Offsets(), gInphaseUnits, &v);
    for (int k = 0; k < 4; ++k) {
      Add(out, Named("C%d", k + 1), 1, v.c[k]);
      Add(out, Named("I%d", k + 1), 2, v.i[k]);
    }
  }
}

void MG601Readings(const devsim::MG601Options& o, long count, Channels* out) {
  for (long n = 0; n < count; ++n) {
    double s1 = 0.0, s2 = 0.0;
    ASSERT_TRUE(ParseMG601Values(devsim::MG601SentenceText(n, o.sensors).c_str(), o.sensors == 2, &s1, &s2));
    Add(out, "sensor 1", 1, s1);
    if (o.sensors == 2) Add(out, "sensor 2", 1, s2);
  }
}

void CS21Readings(const devsim::CS21Options& o, long count, Channels* out) {
  for (long n = 0; n < count; ++n) {
    const CS21Sentence s = ParseCS21Sentence(devsim::CS21SentenceBody(o, n).c_str());
    if (s.type != '1' && s.type != '2') continue;  // battery, temperature and attitude
    // Conductivity then in-phase, twice.
    for (int k = 0; k < 4; ++k) Add(out, Named(s.type == '1' ? "1: value %d" : "2: value %d", k + 1), k % 2 ? 2 : 1, s.val[k]);
  }
}

Channels Readings(const Player& p, long count) {
  Channels out;
  if (p.kind == "ri61") RI61Readings(p.ri61, count, &out);
  if (p.kind == "ra31") RA31FamilyReadings(p.ra31, count, &out);
  if (p.kind == "ri384") RI384Readings(p.ri384, count, &out);
  if (p.kind == "mg601") MG601Readings(p.mg601, count, &out);
  if (p.kind == "cs21") CS21Readings(p.cs21, count, &out);
  return out;
}

struct ProductCase {
  int product;
  const char* instrument;  // as scripts/run names it
};

void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.instrument; }

class DemoReadings : public ProgramTest, public ::testing::WithParamInterface<ProductCase> {};

// A first start writes the settings file from the defaults and the logging
// screen reads it back: the scales of its bars and profiles are those.
TEST_P(DemoReadings, LieInsideTheDefaultScalesAndMove) {
  const ProductCase& c = GetParam();
  Player player;
  ASSERT_TRUE(PlayerOf(c.instrument, &player));
  ASSERT_NO_FATAL_FAILURE(Start("1280x800", c.product));
  double scale[2][2];
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    scale[0][0] = gScaleMin1;
    scale[0][1] = gScaleMax1;
    scale[1][0] = gScaleMin2;
    scale[1][1] = gScaleMax2;
  }));
  // The program stops so that the decoders below run alone, with the
  // settings it read.
  AutomationStopProgram();

  // Some minutes of readings: every swell of the ground and more.
  const Channels channels = Readings(player, 2000);
  ASSERT_FALSE(channels.empty());
  for (const auto& [name, series] : channels) {
    const double low = scale[series.range - 1][0], high = scale[series.range - 1][1];
    const auto [least, most] = std::minmax_element(series.values.begin(), series.values.end());
    const auto inside = std::count_if(series.values.begin(), series.values.end(),
                                      [&](double v) { return v >= low && v <= high; });
    EXPECT_GE(inside, 0.9 * series.values.size())
        << name << " reads " << *least << " to " << *most << " against a scale of " << low << " to " << high;
    EXPECT_GE(*most - *least, 0.05 * (high - low))
        << name << " reads " << *least << " to " << *most << ": its bar hardly moves on a scale of " << low << " to "
        << high;
  }
}

INSTANTIATE_TEST_SUITE_P(Products, DemoReadings,
                         ::testing::Values(ProductCase{PRODUCT_RI61DI2, "RI61-DI2"}, ProductCase{PRODUCT_RI61RE2, "RI61-RE2"},
                                           ProductCase{PRODUCT_RA31, "RA31-VE2"}, ProductCase{PRODUCT_RI38, "RI38"},
                                           ProductCase{PRODUCT_DI34, "DI34-3"}, ProductCase{PRODUCT_RI38VI2, "RI38-VI2"},
                                           ProductCase{PRODUCT_RI384, "RI38-4"}, ProductCase{PRODUCT_MG601, "MG601"},
                                           ProductCase{PRODUCT_CS21, "CS-21"}),
                         [](const ::testing::TestParamInfo<ProductCase>& info) {
                           std::string name;
                           for (const char* c = info.param.instrument; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Wherever along the line Go is pressed, the 20 s headless demo's logging
// screenshot (taken 10 s in, 12 m of walking) shows both coils passing over
// a target: every 12 m stretch of the route holds a pass that lifts each
// coil's early channel over the default alarm level of 100 mV.
TEST(DemoRE2, BothCoilsPassOverATargetInEveryTwelveMetres) {
  Player player;
  ASSERT_TRUE(PlayerOf("RI61-RE2", &player));
  ASSERT_EQ(player.ri61.coils, 2);
  const double stretch = 12.0;
  std::vector<double> left, right;  // the highest early reading of each stretch
  DecodeRI61(player.ri61, static_cast<long>(120.0 / player.ri61.speed * player.ri61.streamHz),
             [&](const double c[4], double metres) {
               const size_t k = static_cast<size_t>(metres / stretch);
               if (left.size() <= k) {
                 left.resize(k + 1, 0.0);
                 right.resize(k + 1, 0.0);
               }
               left[k] = std::max(left[k], c[0]);
               right[k] = std::max(right[k], c[2]);
             });
  ASSERT_GE(left.size(), 9u);
  left.pop_back();  // the last stretch is walked only in part
  right.pop_back();
  for (size_t k = 0; k < left.size(); ++k) {
    EXPECT_GT(left[k], 100.0) << "left coil, metres " << k * stretch << " to " << (k + 1) * stretch;
    EXPECT_GT(right[k], 100.0) << "right coil, metres " << k * stretch << " to " << (k + 1) * stretch;
  }
}

}  // namespace
