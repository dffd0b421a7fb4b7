// The checks before a data file is continued: a file written with the
// settings in force passes; a file that differs in one setting is refused
// with that setting's message, closed and left exactly as it was; a damaged
// file is refused; the position scan measures the file's positions.
#include <cstdio>
#include <functional>

#include "datafile/append_checks.h"
#include "datafile_fixture.h"
#include "io/gps_fix_projection.h"
#include "io/utm.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

// The program's name for the same file that kFile reaches under the test's root, as HostPath maps
// "C:\" to root_ + "/C/".
const char kFile[] = "DATA/OLD.T61";
const wchar_t kPath[] = L"C:\\DATA\\OLD.T61";

// Sets one known configuration, so that each case can change a single setting between writing the
// file and checking it.
class AppendChecks : public DataFileTest {
 protected:
  // Each setting the checks compare starts from the same baseline here; gOffset values 0.25 and
  // -0.5 come back in the offset messages as "X=0.25 Y=-0.50".
  void SetUp() override {
    DataFileTest::SetUp();
    gInstrumentEnabled = 1;
    gGPSEnabled = 1;
    gSensorSize = 0;
    gRI61Type = 0;
    gMapUnits = 0;
    gGPSOffsetX = 0.25;
    gGPSOffsetY = -0.5;
    gNMEAType = 1;
    gUTMZone = -9;
    gUTMZoneInUse = 17;
    gFileOrigin = {4829486.0, 612115.0};
    gGPSFixReceived = 1;
    gSensorCount = 0;
    // Kept so TearDown can put back a capacity that a test shrank.
    savedCapacity_ = gPositionCapacity;
  }
  // A full position store ends the process: a test that makes one small
  // must not leave it so for the tests after it in the same process.
  void TearDown() override {
    gPositionCapacity = savedCapacity_;
    DataFileTest::TearDown();
  }
  int savedCapacity_ = 0;
  // A file of this product as the settings now in force would write it,
  // followed by the given records.
  void WriteFile(const std::string& records = "") {
    // Without this, an existing file of this product would be taken for continuation and
    // CreateDataFile would return 1, not 0.
    std::remove(HostPath(kFile).c_str());
    gDialogAnswers = {kPath};
    ASSERT_EQ(0, CreateDataFile(nullptr));
    // The header reaches the disk only on close, so the read on the next line sees it.
    DataFileClose();
    WriteHostFile(kFile, ReadHostFile(kFile) + records);
    // Reports from creating the file are dropped, so Refusal sees only the check's own message.
    gReports.clear();
  }
  // The check's result; on a refusal the file must be closed and untouched.
  int Check() {
    // A snapshot of the bytes, taken so that a passing check can also be shown to leave the file
    // unchanged.
    const std::string before = ReadHostFile(kFile);
    EXPECT_TRUE(DataFileOpenForAppendChecks(kPath));
    int refused = CheckAppendFileForProduct(nullptr);
    if (refused) {
      // On a refusal the check itself has already closed the file; on a pass it stays open until
      // the close below.
      EXPECT_EQ(INVALID_HANDLE_VALUE, gDataFile.load());
    }
    DataFileClose();
    EXPECT_EQ(before, ReadHostFile(kFile));
    return refused;
  }
  // "(passed)" and "(no message)" let each case compare its outcome and its text in one EXPECT_EQ.
  std::wstring Refusal() {
    if (Check() == 0) return L"(passed)";
    return gReports.empty() ? L"(no message)" : gReports.back().text;
  }
};

TEST_F(AppendChecks, EachSettingThatDiffersIsRefusedWithItsMessage) {
  const std::wstring adjust = L"Please adjust the configuration. ";
  const std::wstring farZone =
      L"Distance between gps current position and position\r\nin the file is greater than 6 degrees "
      L"longitude.\r\nTherefore the program cannot append this file.\r\nThe file will be closed.";
  struct Case {
    const char* name;
    std::function<void()> written;  // the settings the file was written with
    std::function<void()> now;      // the one setting changed since
    std::wstring text;
  };
  auto same = [] {};
  // Offsets are compared to a hundredth: 0.26 against 0.25 is refused and 0.259 passes. The zone
  // cases two apart, including those across the 60-to-1 wrap, are refused like 17 against 20.
  const Case cases[] = {
      {"instrument on, now off", same, [] { gInstrumentEnabled = 0; },
       L" RI61-DI2 State in the file: ENABLED\r\n RI61-DI2 State  Selected: DISABLED\r\n " + adjust},
      {"instrument off, now on", [] { gInstrumentEnabled = 0; }, [] { gInstrumentEnabled = 1; },
       L" RI61-DI2 State in the file: DISABLED\r\n RI61-DI2 State  Selected: ENABLED\r\n " + adjust},
      {"sensor size", same, [] { gSensorSize = 2; },
       L" Sensor Size in the file:  1 x 0.5 m\r\n Selected Sensor Size:  1 x 1 m\r\n " + adjust},
      {"type", same, [] { gRI61Type = 1; },
       L" RI61-DI2 Type in the file:  Standard\r\n Selected RI61-DI2 Type:  High Power\r\n " + adjust},
      {"gps on, now off", same, [] { gGPSEnabled = 0; },
       L" GPS state in the file: ENABLED\r\n Selected GPS state: DISABLED \r\n " + adjust},
      {"gps off, now on", [] { gGPSEnabled = 0; }, [] { gGPSEnabled = 1; },
       L" GPS state in the file: DISABLED\r\n Selected GPS state: ENABLED\r\n " + adjust},
      {"no fix", same, [] { gGPSFixReceived = 0; },
       L"Valid GPS position must be \r\nreceived to append file.\r\nCheck settings and GPS performance."},
      {"units", same, [] { gMapUnits = 1; }, L" Map units in the file:  Meters\r\n  Select the same units in the program"},
      {"offset by 0.01", same, [] { gGPSOffsetX = 0.26; },
       L" GPS antenna offsets in the file: \r\n  X=0.25 Y=-0.50\r\nGPS antenna offsets specified: \r\n  X=0.26 "
       L"Y=-0.50\r\nPlease adjust offsets or create the new data file. "},
      // 2.00 against 2.01 differs by 0.00999... in binary: still a hundredth.
      {"offset 2.00 to 2.01", [] { gGPSOffsetY = 2.0; }, [] { gGPSOffsetY = 2.01; },
       L" GPS antenna offsets in the file: \r\n  X=0.25 Y=2.00\r\nGPS antenna offsets specified: \r\n  X=0.25 "
       L"Y=2.01\r\nPlease adjust offsets or create the new data file. "},
      {"offset by 0.009", same, [] { gGPSOffsetX = 0.259; }, L"(passed)"},
      {"nmea", same, [] { gNMEAType = 5; },
       L"GPS NMEA Data in the file: GGA\r\nSelected in the program: GLL\r\nPlease select GGA\r\nto append file."},
      {"far zone", same, [] { gUTMZoneInUse = 20; }, farZone},
      {"zone 58 against 60", [] { gUTMZoneInUse = 58; }, [] { gUTMZoneInUse = 60; }, farZone},
      {"zone 60 against 2", [] { gUTMZoneInUse = 60; }, [] { gUTMZoneInUse = 2; }, farZone},
      {"zone 1 against 59", [] { gUTMZoneInUse = 1; }, [] { gUTMZoneInUse = 59; }, farZone},
      {"far zone, grid coordinates", [] { gNMEAType = 3; }, [] { gUTMZoneInUse = 20; }, L"(passed)"},
  };
  // The fixture's SetUp runs only once per TEST_F, so each case calls it again to get a fresh root
  // and the baseline settings.
  for (const Case& c : cases) {
    SetUp();
    // The file is written under the "written" settings, then one setting is changed before the
    // check.
    c.written();
    WriteFile();
    c.now();
    EXPECT_EQ(Refusal(), c.text) << c.name;
    // Only a refusal shows a box, and its caption is always WARNING.
    if (c.text != L"(passed)") {
      ASSERT_FALSE(gReports.empty()) << c.name;
      EXPECT_EQ(gReports.back().caption, L"WARNING") << c.name;
    }
    TearDown();
  }
  // Leaves the test set up, as gtest still runs TearDown after the test body.
  SetUp();
}

// Zones 60 and 1 meet at the 180th meridian: a line crossing it continues.
TEST_F(AppendChecks, ANeighbouringZoneIsTakenOverWithTheOriginProjectedInIt) {
  struct Case {
    int fileZone, nowZone;
    double fixLon;  // a fix inside the zone in use now
  };
  // Neighbouring zones on either side, including 60 next to 1 across the 180th meridian.
  const Case cases[] = {
      {17, 18, -78.05}, {60, 59, 173.5}, {60, 1, -179.5}, {1, 60, 179.5}, {1, 2, -173.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "file zone " << c.fileZone << ", now " << c.nowZone);
    SetUp();
    gUTMZoneInUse = c.fileZone;
    WriteFile();
    gUTMZoneInUse = c.nowZone;
    // The fix the check projects. It lies in the zone now in use, not in the file's zone.
    gZoneFixLat = 43.6;
    gZoneFixLon = c.fixLon;
    EXPECT_EQ(Refusal(), L"(passed)");
    // On a pass the file's zone becomes the working zone.
    EXPECT_EQ(gUTMZone, c.fileZone);
    int zone = c.fileZone;
    double northing, easting;
    // Projects the same fix into the file's zone; the map origin must equal that projection to the
    // last bit.
    ConvertLatLongToUTM(43.6, c.fixLon, zone, northing, easting, 1);
    EXPECT_DOUBLE_EQ(gMapOrigin.easting, easting);
    EXPECT_DOUBLE_EQ(gMapOrigin.northing, northing);
    TearDown();
  }
  SetUp();
}

TEST_F(AppendChecks, ADamagedFileOfThisProductIsRefused) {
  const std::wstring invalid = L"Invalid File Format.\r\nFile Record # ";
  const std::wstring closed = L" invalid.\r\nThe file will be closed.";
  WriteFile();
  std::string good = ReadHostFile(kFile);
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring text;
  };
  // Byte 9 is the '2' of "W230" in the header tag, so the tag reads "W130", which the check takes
  // as version 1.xx.
  std::string version1 = good;
  version1[9] = '1';
  // Records are 27 bytes, so byte 27 is the 'H' that starts record 2.
  std::string noH = good;
  noH[27] = 'X';
  // A record one byte short shifts every record after it.
  std::string shifted = good + "C" + std::string(24, ' ') + "\n" + std::string(26, ' ') + "\n";
  const Case cases[] = {
      {"version 1", version1,
       L"Append file option is not avaiable\r\nfor files created with Version 1.xx\r\nThe file will be closed."},
      {"record 2 not H", noH, invalid + L"2" + closed},
      {"two records only", good.substr(0, 54), invalid + L"3" + closed},
      {"wrong length", shifted, invalid + std::to_wstring(good.size() / 27 + 1) + closed},
      {"torn last record", good + "{a    6121", L"(passed)"},
  };
  for (const Case& c : cases) {
    WriteHostFile(kFile, c.bytes);
    EXPECT_EQ(Refusal(), c.text) << c.name;
  }
  // The torn record is completed once the checks passed, nothing before it.
  ASSERT_TRUE(DataFileOpenForAppendChecks(kPath));
  ASSERT_EQ(0, CheckAppendFileForProduct(nullptr));
  // The 10 torn bytes get 16 spaces and '\n', giving 10 + 16 + 1 = 27 bytes, one full record.
  DataFileCompleteLastRecord();
  DataFileClose();
  std::string completed = ReadHostFile(kFile);
  EXPECT_EQ(completed.size(), good.size() + 27);
  EXPECT_EQ(completed.substr(good.size()), "{a    6121" + std::string(16, ' ') + "\n");
}

TEST_F(AppendChecks, OtherProductsCompareTheirOwnSettings) {
  struct Case {
    int product;
    std::function<void()> change;
    std::wstring text;
  };
  const std::wstring adjust = L"Please adjust the configuration. ";
  const Case cases[] = {
      {PRODUCT_RI61RE2, [] { gSensorCount = 1; },
       L" Number of sensors in the file: 1\r\n Number of sensors Selected: 2\r\n " + adjust},
      {PRODUCT_MG601, [] { gInstrumentEnabled = 0; },
       L" MG601 State in the file: ENABLED\r\n MG601 State  Selected: DISABLED\r\n " + adjust},
      {PRODUCT_RA31, [] { gComponent = 1; },
       L" Component in the file:  Both\r\n Selected   Component:  Inphase\r\n " + adjust},
      {PRODUCT_RA31, [] { gDipoleMode = 1; },
       L" Component in the file:  Vertical\r\n Selected   Component:  Horizontal\r\n " + adjust},
      {PRODUCT_RI38VI2, [] {}, L"(passed)"},  // type 0 is written as 2
      {PRODUCT_RI38VI2, [] { gRI38VI2Type = 1; },
       L" RI38-VI2 Type in the file:  RI38-VI2\r\n Selected  RI38-VI2  Type:  RU38-ZA2-1\r\n " + adjust},
      {PRODUCT_DI34, [] { gDipoleMode = 4; }, L"(passed)"},  // compares no header
  };
  // SetUp does not touch these product-specific settings, so each case resets them before writing.
  for (const Case& c : cases) {
    SetUp();
    gProduct = c.product;
    gComponent = 0;
    gDipoleMode = 0;
    gRA31Type = 0;
    gRI38VI2Type = 0;
    WriteFile();
    c.change();
    EXPECT_EQ(Refusal(), c.text) << c.product;
    TearDown();
  }
  SetUp();
}

// Position records of one sensor line.
std::string Line(char first, double e1, double n1, double e2, double n2) {
  std::string out;
  const double v[4] = {e1, n1, e2, n2};
  for (int i = 0; i < 4; ++i) {
    char record[28];
    std::snprintf(record, sizeof record, "{%c%14.3f%10s\n", first + i, v[i], "");
    out += record;
  }
  return out;
}

TEST_F(AppendChecks, ThePositionScanMeasuresTheFile) {
  gMapOrigin = {4829486.0, 612115.0};
  gTileWidth = gTileHeight = 500;
  gPixelsPerUnit = 500.0 / 40;
  // A 27-byte record: "{0", 9 spaces, "0.000", 10 spaces and '\n'.
  std::string start = "{0" + std::string(9, ' ') + "0.000" + std::string(10, ' ') + "\n";
  // Both lines starting at 'e' give records e to h. The extent comes from the first line's 612110,
  // the last line's easting 612131 and its northing 4829501.
  WriteFile(start + Line('a', 612110.0, 4829480.0, 612111.0, 4829480.0) +
            Line('e', 612120.0, 4829490.0, 612121.0, 4829490.0) + Line('e', 612130.0, 4829500.0, 612131.0, 4829501.0));
  ASSERT_TRUE(DataFileOpenForAppendChecks(kPath));
  EXPECT_EQ(1, CheckAppendFilePositions(nullptr));
  EXPECT_EQ(gPositionCount, 3);  // the 'd' and each 'h'
  ASSERT_FALSE(gReports.empty());
  EXPECT_EQ(gReports.back().text, L"Total Number of GPS Positions:       3\r\n");
  EXPECT_DOUBLE_EQ(gDataExtent.minX, 612110.0);
  EXPECT_DOUBLE_EQ(gDataExtent.maxX, 612131.0);
  EXPECT_DOUBLE_EQ(gDataExtent.maxY, 4829501.0);
  DataFileClose();

  // A position 800 tiles of 40 m east does not fit the map at this size.
  WriteFile(start + Line('a', 612110.0, 4829480.0, 612111.0, 4829480.0) +
            Line('e', 612115.0 + 40.0 * 997, 4829480.0, 612116.0, 4829480.0));
  ASSERT_TRUE(DataFileOpenForAppendChecks(kPath));
  // A position that does not fit makes the scan return 0 and report the map size.
  EXPECT_EQ(0, CheckAppendFilePositions(nullptr));
  EXPECT_EQ(gReports.back().text,
            L"Map Size too small to accommodate the data file.\r\nPlease increase map size in Map Size option\r\nthen "
            L"select the file again");
  DataFileClose();
}

TEST_F(AppendChecks, AFileWhosePositionStoreIsFullEndsTheProgramClosed) {
  // The threadsafe style runs the death statement in a freshly started copy of the test binary
  // instead of a bare fork of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string start = "{0" + std::string(9, ' ') + "0.000" + std::string(10, ' ') + "\n";
  WriteFile(start + Line('a', 0, 0, 1, 0) + Line('e', 0, 1, 1, 1));
  gMapOrigin = {0.0, 0.0};
  gTileWidth = gTileHeight = 500;
  gPixelsPerUnit = 10.0;
  // A capacity of 2 fills the store with this file's positions. TearDown restores the old value in
  // this process, since only the child exits.
  gPositionCapacity = 2;
  ASSERT_TRUE(DataFileOpenForAppendChecks(kPath));
  // An empty pattern accepts any stderr; only the exit code 0 is checked.
  EXPECT_EXIT(CheckAppendFilePositions(nullptr), ::testing::ExitedWithCode(0), "");
}

}  // namespace
