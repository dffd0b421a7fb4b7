// The map replay of an RI61-DI2 data file: readings colour the swath between
// the sensor lines that follow them, the file's null values apply from where
// they stand, damaged and unknown records are passed over, and the live
// colour rows and the file's end are left as they were. The readings of the
// other instruments take the colour steps of their own quantity's range.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "instruments/ra31/ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "io/gps_fix_projection.h"
#include "map_fixture.h"

namespace {

const wchar_t kPath[] = L"C:\\DATA\\REPLAY.T61";

// A record of `length` bytes, LF last.
std::string Text(const char* kind, const std::string& body, size_t length = 27) {
  std::string r = kind + body;
  r.resize(length - 1, ' ');
  return r + "\n";
}

// An RI61-DI2 reading record: channel 1 raw, reference 1500, nothing else.
std::string Reading(int16_t channel1) {
  unsigned char frame[16] = {'T', 0};
  frame[2] = static_cast<unsigned char>(channel1 >> 8);
  frame[3] = static_cast<unsigned char>(channel1 & 0xFF);
  frame[10] = 1500 >> 8;
  frame[11] = 1500 & 0xFF;
  char out[27];
  BuildRI61DI2ReadingRecord(frame, 1234, 26, out);
  return std::string(out, 27);
}

// The four records of a sensor line across the track at easting e (map
// units), edge 1 north.
std::string Line(char first, double e, size_t length = 27) {
  std::string out;
  const double v[4] = {e, 0.5, e, -0.5};
  for (int i = 0; i < 4; ++i) {
    char field[32];
    std::snprintf(field, sizeof field, "%14.3f", v[i]);
    out += Text("{", std::string(1, static_cast<char>(first + i)) + field, length);
  }
  return out;
}

std::string NullGroup(double channel1) {
  char field[16];
  std::snprintf(field, sizeof field, "%9.2f", channel1);
  return Text("O", field) + Text("O", "     0.00") + Text("O", "     0.00") + Text("O", "     0.00");
}

class MapReplay : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    gRI61Type = 0;
    gRI61TypeNCC = 0;
    gAmplitudeMode = 0;
    gColorMapView = 1;
    gScaleMin1 = 0.0;
    gScaleMax1 = 5000.0;  // 100 a colour step; raw 50, 151, 250 give steps 9, 29, 48
    gSwathEdge1 = gSwathEdge2 = 0.5;
  }
  void Replay(const std::string& records, const wchar_t* path = kPath) {
    ASSERT_TRUE(DataFileOpen(path));
    ASSERT_TRUE(DataFileWrite(records.data(), static_cast<DWORD>(records.size())));
    ReplayDataFileByProduct();
  }
  // The swath colour between the lines at x = 0, 10 and 20 pixels.
  static COLORREF At(int x) { return TrackAt(x, 0); }
  const std::string kStart = Text("X", "$STARTED") + Text("{", "0            0.000");
};

TEST_F(MapReplay, ReadingsColourTheSwathUpToTheNextLine) {
  std::string file = Text("K", "VRDI2  W230GPS0000  1") + kStart;
  file += Reading(50) + Text("C", "a comment") + Text("%", "unknown kind") + Text("k", "VRDI2  W230GPS0000  1");
  file += Reading(151);
  file += Line('a', 0.0) + Line('e', 1.0);
  file += Reading(250) + Line('e', 2.0);
  file += Line('e', 3.0);                 // no readings: nothing painted
  file += std::string("{e    4", 7);     // cut short by the disk
  Replay(file);
  EXPECT_EQ(At(2), gPaletteColors[9]);
  EXPECT_EQ(At(8), gPaletteColors[29]);
  EXPECT_EQ(At(12), gPaletteColors[48]);
  EXPECT_EQ(At(18), gPaletteColors[48]);
  EXPECT_EQ(At(25), RGB(255, 255, 255));
  // The file stays where appending continues.
  EXPECT_EQ(SetFilePointer(gDataFile.load(), 0, nullptr, FILE_CURRENT),
            static_cast<DWORD>(file.size()));
}

TEST_F(MapReplay, NullValuesApplyFromWhereTheFileRecordsThem) {
  std::string file = NullGroup(0.0) + kStart;
  file += Reading(50) + Reading(151) + Line('a', 0.0) + Line('e', 1.0);
  file += NullGroup(966.66) + Reading(250) + Line('e', 2.0);
  Replay(file);
  EXPECT_EQ(At(2), gPaletteColors[9]);
  EXPECT_EQ(At(8), gPaletteColors[29]);
  EXPECT_EQ(At(15), gPaletteColors[38]);  // 4833 - 967
}

TEST_F(MapReplay, ReadingsBeforeATrackStartsAndBeyondARowAreLeftOut) {
  // Readings before the first '{0' have no colour; an interval of 700
  // readings colours with the first 500 of them.
  std::string file = Text("X", "$STARTED") + Reading(250) + Line('a', -1.0) + Line('e', 0.0);
  file += Text("{", "0            0.000");
  for (int i = 0; i < 500; ++i) file += Reading(50);
  for (int i = 0; i < 200; ++i) file += Reading(250);
  file += Line('a', 0.0) + Line('e', 1.0);
  gReadingColors[0][0] = 7;  // the live rows, kept through the replay
  gSwathRow = 1;
  gSwathActive = 0;
  Replay(file);
  EXPECT_EQ(At(-5), RGB(255, 255, 255));
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(x), gPaletteColors[9]) << x;
  EXPECT_EQ(gReadingColors[0][0], 7);
  EXPECT_EQ(gSwathRow, 1);
  EXPECT_EQ(gSwathActive, 0);
}

// A survey painted live over more tiles than the store keeps live, with its
// readings classed as the reading handler classes them, and the map rebuilt
// from its file: tile for tile, pixel for pixel the same, and again after a
// second rebuild into the first one's memory.
TEST_F(MapReplay, TheRebuiltMapEqualsTheLiveOneTileForTile) {
  ASSERT_TRUE(DataFileOpen(kPath));
  ASSERT_TRUE(DataFileWrite(kStart.data(), 27));  // X$STARTED
  const double nulls[4] = {0, 0, 0, 0};
  gColorStep = ColourStepForView(gColorMapView);  // as the survey start sets it
  gColourCollectStarted = 0;
  gCollectRow = 0;
  gReadingsSinceFix = 0;
  StartTrackAtGo();
  // Legs 40 units north and back, 1.5 apart and leaning east, 0.7 a fix.
  const double step = 0.7;
  for (int n = 0; n < 1200; ++n) {
    for (int i = 0; n > 0 && i < 4; ++i) {
      std::string record = Reading(static_cast<int16_t>((n * 7 + i * 13) % 300));
      ASSERT_TRUE(DataFileWrite(record.data(), 27));
      gReadingColors[gCollectRow][gReadingsSinceFix++] =
          RI61DI2StoredColorEntry(reinterpret_cast<const unsigned char*>(record.data()), nulls);
    }
    HandOverColourRow(1, 1);
    const double along = std::fmod(n * step, 80.0), leg = std::floor(n * step / 80.0);
    const double north = along < 40.0 ? along : 80.0 - along;
    PaintTrackSwath(nullptr, LOG_LOGGING, north - 20.0, 3.0 * leg + (along < 40.0 ? 0.0 : 1.5) + 0.1 * north - 10.0,
                    n == 0 ? 0.0 : step);
  }
  const TileImages live = LayerImages(MAP_LAYER_TRACK);
  EXPECT_GT(live.size(), 20u);
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    RebuildMapTiles(2);
    ReplayDataFileByProduct();
    EXPECT_EQ(ImagesDiffer(LayerImages(MAP_LAYER_TRACK), live), "") << "rebuild " << rebuild;
  }
}

// One colour step is a fiftieth of the range of the quantity the map shows:
// range 1 (-100..400, 10 a step) for the MG601's gradient and the
// conductivities, range 2 (0..25, 0.5 a step) for the in-phase values. The
// steps' colours are the palette's: 24 (32,255,0), 25 (64,255,0), 40
// (255,64,0). The CS-21 sentences of another type colour nothing. The
// RA31-VE2's records hold a conductivity and an in-phase value, status ' '
// (vertical, range 1000): -0600 x -0.25 = 150 and -1204 x -0.25 = 301 mS/m,
// -4920 x -0.0025 = 12.3 and -8040 x -0.0025 = 20.1 ppt; the RI38's status
// '\'' is a vertical conductivity at range 1000, -0150 x -1.0 = 150 mS/m.
TEST_F(MapReplay, ReadingsTakeTheStepsOfTheirQuantitysRange) {
  gScaleMin1 = -100.0;
  gScaleMax1 = 400.0;
  gScaleMin2 = 0.0;
  gScaleMax2 = 25.0;
  gComponent = 0;
  gRA31Type = 0;
  gRA31ValueSelect = 0;  // the RI38 maps the vertical conductivity
  const std::string cs21Low = "$PDLM1,112345.234,+150.0,+12.30,+200.0,+5.00";
  const std::string cs21High = "$PDLM1,112346.234,+301.0,+20.10,+200.0,+5.00";
  const std::string cs21Others = "$PDLM2,112345.284,+390.0,+24.90,+390.0,+24.90";
  const std::string cs21Battery = "$PDLMA,+12.60,+24.0,-2.0,+4.0";
  struct Case {
    int product;
    int view;
    size_t length;
    std::string low, high;  // readings of the first and the second interval
    std::vector<std::string> uncoloured;
    COLORREF lowColour, highColour;
  };
  const Case cases[] = {
      {PRODUCT_MG601, 1, 27, "$P,150.0", "$P,301.0", {}, RGB(64, 255, 0), RGB(255, 64, 0)},
      {PRODUCT_CS21, 1, 65, cs21Low, cs21High, {cs21Others, cs21Battery}, RGB(64, 255, 0), RGB(255, 64, 0)},
      {PRODUCT_CS21, 2, 65, cs21Low, cs21High, {cs21Others, cs21Battery}, RGB(32, 255, 0), RGB(255, 64, 0)},
      {PRODUCT_RA31, 1, 27, " -0600-4920", " -1204-8040", {}, RGB(64, 255, 0), RGB(255, 64, 0)},
      {PRODUCT_RA31, 2, 27, " -0600-4920", " -1204-8040", {}, RGB(32, 255, 0), RGB(255, 64, 0)},
      {PRODUCT_RI38, 1, 27, "'-0150", "'-0301", {}, RGB(64, 255, 0), RGB(255, 64, 0)},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "product " << c.product << " view " << c.view);
    DataFileClose();
    DeleteMapTiles();
    gProduct = c.product;
    gColorMapView = c.view;
    gRecordLength = static_cast<int>(c.length);
    gRecordLastIndex = gRecordLength - 1;
    std::string file = Text("X", "$STARTED", c.length) + Text("{", "0            0.000", c.length);
    file += Text("T", c.low, c.length);
    for (const std::string& other : c.uncoloured) file += Text("T", other, c.length);
    file += Line('a', 0.0, c.length) + Line('e', 1.0, c.length);
    file += Text("T", c.high, c.length) + Line('e', 2.0, c.length);
    const std::wstring path = L"C:\\DATA\\STEPS" + std::to_wstring(++n) + L".DAT";
    Replay(file, path.c_str());
    EXPECT_EQ(At(1), c.lowColour);
    EXPECT_EQ(At(8), c.lowColour);
    EXPECT_EQ(At(12), c.highColour);
    EXPECT_EQ(At(18), c.highColour);
  }
  gRecordLength = 27;
  gRecordLastIndex = 26;
}

}  // namespace
