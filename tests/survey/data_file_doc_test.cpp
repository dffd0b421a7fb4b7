// The Python reader of docs/data-file.md, taken from the page as a reader
// copies it, run on lines the program records with its devices played by
// the emulators: it finds every reading of the file, and where the colour
// map is painted, each reading it places lies on swath pixels of that
// reading's own colour; in the navigation edition its places follow the
// receiver's straight walk in the order recorded.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <vector>

#include "instruments/sentence/cs21.h"
#include "map/map_services.h"
#include "program_with_devices.h"
#include "tools/devsim/cs21.h"

namespace {

// The reader's code block, exactly as the page shows it.
std::string ReaderFromThePage() {
  std::ifstream in(std::string(getenv("ZOZOZ_SOURCE_DIR")) + "/docs/data-file.md");
  std::stringstream page;
  page << in.rdbuf();
  const std::string text = page.str();
  const size_t section = text.find("## Reading a file in Python");
  const size_t start = text.find("```python\n", section);
  if (section == std::string::npos || start == std::string::npos) return "";
  const size_t code = start + std::strlen("```python\n");
  const size_t end = text.find("\n```", code);
  return end == std::string::npos ? "" : text.substr(code, end - code + 1);
}

// One reading as the reader prints it: "reading N KIND E N", or "- -".
struct Placed {
  long record;
  char kind;
  bool placed;
  double easting, northing;
};

struct ReaderRun {
  std::vector<Placed> readings;
  std::string output;
  int status = -1;
};

ReaderRun RunReader(const std::string& script, const std::string& dataFile) {
  ReaderRun run;
  const std::string command = "python3 '" + script + "' '" + dataFile + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    run.output += line;
    Placed p{};
    char kind[4], e[32], n[32];
    if (std::sscanf(line, "reading %ld %3s %31s %31s", &p.record, kind, e, n) != 4) continue;
    p.kind = kind[0];
    p.placed = std::strcmp(e, "-") != 0;
    if (p.placed) {
      p.easting = std::atof(e);
      p.northing = std::atof(n);
    }
    run.readings.push_back(p);
  }
  run.status = pclose(pipe);
  return run;
}

class DataFileDocTest : public SurveyProgramTest {
 protected:
  // The program with its instrument on COM4 and a receiver walking straight
  // at 2 m/s, north-east, on COM6; the colour map on view 1 over the scale,
  // and a map of 10 units a tile, so that each reading's stretch of the
  // swath is many pixels long.
  void StartWalking(int product, int navEdition, const std::function<devsim::Device*(std::string*)>& instrument,
                    double scaleMin, double scaleMax) {
    ASSERT_NO_FATAL_FAILURE(Start("1280x800", product, navEdition));
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    instrument_ = instrument(&error);
    ASSERT_NE(instrument_, nullptr) << error;
    devsim::GPSOptions gps;
    gps.port = 6;
    gps.rateHz = 5.0;
    gps.route = "straight";
    gps.heading = 30.0;
    gps.speed = 2.0;
    gps_ = devsim::StartGPS(gps, &error);
    ASSERT_NE(gps_, nullptr) << error;
    gRI61NormSamples = 3;
    if (product == PRODUCT_RI61DI2) gConnTimeoutMs = kLoadedMachineTimeoutMs;
    ASSERT_TRUE(AutomationRunOnUiThread([&] {
      gColorMapView = navEdition ? 0 : 1;
      gScaleMin1 = scaleMin;
      gScaleMax1 = scaleMax;
      gMapSize = 10;
    }));
  }

  // Logging into `name` until the file holds that many sensor lines, then
  // PAUSE.
  void RecordLines(const wchar_t* path, const char* name, size_t recordBytes, size_t lines) {
    ASSERT_TRUE(StartLogging());
    ASSERT_TRUE(RecordInto(path));
    ASSERT_NO_FATAL_FAILURE(PauseAt(name, recordBytes, lines));
  }
  void PauseAt(const char* name, size_t recordBytes, size_t lines) {
    ASSERT_TRUE(AutomationWaitUntil([&] { return Count(name, recordBytes, "{h") >= lines; }, 30000))
        << "lines: " << Count(name, recordBytes, "{h");
    ASSERT_TRUE(Press(L"P A U S E"));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }

  size_t Count(const char* name, size_t recordBytes, const char* start) {
    const std::string bytes = DataFile(name);
    size_t n = 0;
    for (size_t at = 0; at + recordBytes <= bytes.size(); at += recordBytes)
      n += bytes.compare(at, std::strlen(start), start) == 0;
    return n;
  }

  // The file's records, numbered from 1 as the reader numbers them.
  std::vector<std::string> Records(const char* name, size_t recordBytes) {
    const std::string bytes = DataFile(name);
    std::vector<std::string> out{""};
    for (size_t at = 0; at + recordBytes <= bytes.size(); at += recordBytes) out.push_back(bytes.substr(at, recordBytes));
    return out;
  }

  // The page's reader, run on the file.
  ReaderRun ReadWithThePage(const char* name) {
    const std::string script = root_ + "/read_data_file.py";
    std::ofstream(script) << ReaderFromThePage();
    return RunReader(script, root_ + "/C/DATA/" + name);
  }

  // Every reading placed that the map shows lies on the colour of its own
  // entry in the track layer; `entry` gives a record's entry, -1 for one the
  // map does not show (the CS-21's other coil set).
  static void ExpectEachOnItsOwnColour(const ReaderRun& run, const std::vector<std::string>& records,
                                       const std::function<int(const std::string&)>& entry) {
    int placed = 0, changes = 0, previous = -1;
    for (const Placed& p : run.readings) {
      const int e = p.placed ? entry(records[p.record]) : -1;
      if (e < 0) continue;
      ++placed;
      COLORREF at = CLR_INVALID;
      ASSERT_TRUE(AutomationRunOnUiThread([&] {
        int column, row, x, y;
        PixelToTile(WorldToPixelX(p.easting), WorldToPixelY(p.northing), &column, &row, &x, &y);
        HBITMAP tile = MapTileBitmap(MAP_LAYER_TRACK, column, row);
        if (!tile) return;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, tile);
        at = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
      }));
      EXPECT_EQ(at, gPaletteColors[e]) << "record " << p.record << " at " << p.easting << " " << p.northing;
      changes += previous >= 0 && e != previous;
      previous = e;
    }
    EXPECT_GE(placed, 20) << run.output;
    // Neighbours differ in colour, so a reading placed a stretch or two off
    // lands on another's colour.
    EXPECT_GE(changes, placed / 4);
  }

  // The readings the reader must place: in each run of the track, those
  // recorded after its "{0" and before its last complete line.
  static size_t ReadingsBetweenLines(const std::vector<std::string>& records, const std::string& kinds) {
    size_t n = 0, sinceLine = 0;
    bool inRun = false;
    for (size_t i = 1; i < records.size(); ++i) {
      if (records[i].compare(0, 2, "{0") == 0) {
        inRun = true;
        sinceLine = 0;
      } else if (records[i].compare(0, 2, "{h") == 0) {
        n += sinceLine;
        sinceLine = 0;
      } else if (inRun && kinds.find(records[i][0]) != std::string::npos) {
        ++sinceLine;
      }
    }
    return n;
  }
};

devsim::Device* RampingRI61(std::string* error) {
  // Channel 1 climbs 30 counts (about 580 mV, two or three colours) a frame,
  // twenty frames, then starts again.
  devsim::RI61Options ri61;
  ri61.port = 4;
  for (int i = 0; i < 20; ++i)
    ri61.frames.push_back(devsim::MakeRI61Frame('T', 0, static_cast<int16_t>(-290 + 30 * i), 80, -40, 20, 1500, 80));
  return devsim::StartRI61(ri61, error);
}

TEST_F(DataFileDocTest, EachReadingThePageReaderPlacesLiesOnItsOwnColourOfTheRI61DI2Map) {
  ASSERT_NO_FATAL_FAILURE(StartWalking(PRODUCT_RI61DI2, 0, RampingRI61, -6000.0, 6000.0));
  ASSERT_NO_FATAL_FAILURE(RecordLines(L"C:\\DATA\\DOC1.T61", "DOC1.T61", 27, 6));
  // Go again: a second run of the track, after readings the first left
  // without a place.
  ASSERT_TRUE(Press(L"&Go"));
  ASSERT_NO_FATAL_FAILURE(PauseAt("DOC1.T61", 27, 12));
  const std::vector<std::string> records = Records("DOC1.T61", 27);
  const ReaderRun run = ReadWithThePage("DOC1.T61");
  ASSERT_EQ(run.status, 0) << run.output;

  size_t readings = 0, placed = 0;
  for (const Placed& p : run.readings) {
    EXPECT_EQ(records[p.record][0], 'T') << "record " << p.record << " is no reading";
    ++readings;
    placed += p.placed;
  }
  EXPECT_EQ(readings, Count("DOC1.T61", 27, "T"));
  EXPECT_EQ(Count("DOC1.T61", 27, "{0"), 2u);
  EXPECT_EQ(placed, ReadingsBetweenLines(records, "T"));
  const double nulls[4] = {0, 0, 0, 0};
  ExpectEachOnItsOwnColour(run, records, [&](const std::string& r) {
    return RI61DI2StoredColorEntry(reinterpret_cast<const unsigned char*>(r.data()), nulls);
  });
}

TEST_F(DataFileDocTest, EachCS21ReadingThePageReaderPlacesLiesOnItsOwnColourAndItsTiltHasNoPlace) {
  // Coil set 1's conductivity over a scale of 2 mS/m a colour: the emulated
  // instrument's changes by about that much a sentence.
  ASSERT_NO_FATAL_FAILURE(StartWalking(
      PRODUCT_CS21, 0,
      [](std::string* error) {
        devsim::CS21Options cs21;
        cs21.port = 4;
        return devsim::StartCS21(cs21, error);
      },
      60.0, 160.0));
  ASSERT_TRUE(AutomationRunOnUiThread([] { gColorStep = ColourStepForView(gColorMapView); }));
  ASSERT_NO_FATAL_FAILURE(RecordLines(L"C:\\DATA\\DOC2.R21", "DOC2.R21", CS21_RECORD_BYTES, 8));
  const std::vector<std::string> records = Records("DOC2.R21", CS21_RECORD_BYTES);
  const ReaderRun run = ReadWithThePage("DOC2.R21");
  ASSERT_EQ(run.status, 0) << run.output;

  size_t sentences = 0;
  for (const Placed& p : run.readings) {
    ++sentences;
    // "T$PDLMA": battery, temperature and tilt, never placed.
    if (records[p.record].compare(0, 7, "T$PDLMA") == 0) {
      EXPECT_FALSE(p.placed) << "record " << p.record;
    }
  }
  EXPECT_EQ(sentences, Count("DOC2.R21", CS21_RECORD_BYTES, "T"));
  ExpectEachOnItsOwnColour(run, records, [](const std::string& r) {
    return r.compare(0, 7, "T$PDLM1") == 0 ? CS21StoredColorEntry(r.data(), CS21_RECORD_BYTES) : -1;
  });
}

TEST_F(DataFileDocTest, InTheNavigationEditionThePageReaderPlacesTheReadingsAlongTheWalkInOrder) {
  ASSERT_NO_FATAL_FAILURE(StartWalking(PRODUCT_RI61DI2, 1, RampingRI61, -6000.0, 6000.0));
  ASSERT_NO_FATAL_FAILURE(RecordLines(L"C:\\DATA\\DOC3.P61", "DOC3.P61", 27, 8));
  const std::vector<std::string> records = Records("DOC3.P61", 27);
  ASSERT_EQ(records[1].compare(0, 3, "ZOL"), 0) << "a navigation file's tag line";
  const ReaderRun run = ReadWithThePage("DOC3.P61");
  ASSERT_EQ(run.status, 0) << run.output;

  std::vector<Placed> placed;
  for (const Placed& p : run.readings)
    if (p.placed) placed.push_back(p);
  EXPECT_EQ(run.readings.size(), Count("DOC3.P61", 27, "T"));
  ASSERT_EQ(placed.size(), ReadingsBetweenLines(records, "T"));
  ASSERT_GE(placed.size(), 20u) << run.output;
  // The receiver walks straight at 2 m/s (30 degrees east of north, a
  // degree less on the UTM grid); the instrument reads five times a second:
  // 0.4 m a reading.
  const double e = placed.back().easting - placed[0].easting, n = placed.back().northing - placed[0].northing;
  const double ux = e / std::hypot(e, n), uy = n / std::hypot(e, n);
  EXPECT_NEAR(std::atan2(ux, uy) * 180.0 / M_PI, 29.0, 1.0);
  for (size_t i = 1; i < placed.size(); ++i) {
    const double dx = placed[i].easting - placed[0].easting, dy = placed[i].northing - placed[0].northing;
    const double across = dx * uy - dy * ux;
    const double step = (placed[i].easting - placed[i - 1].easting) * ux +
                        (placed[i].northing - placed[i - 1].northing) * uy;
    EXPECT_NEAR(across, 0.0, 0.05) << "record " << placed[i].record;
    EXPECT_GT(step, 0.15) << "record " << placed[i].record;
    EXPECT_LT(step, 0.8) << "record " << placed[i].record;
  }
}

}  // namespace
