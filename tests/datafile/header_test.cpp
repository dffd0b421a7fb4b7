// Header blocks of three products, written out by hand column by column.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/product.h"
#include "instruments/ra31/ri38_vi2.h"
#include "instruments/ri61/ri61.h"
#include "instruments/shared/calibration_block.h"
#include "io/gps_fix_projection.h"
#include "io/gps_sentence_routing.h"
#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "datafile_fixture.h"
#include "settings/settings.h"

namespace {

// Separate fixture name so the offset test, which opens a file and reads it back, runs under
// DataFileTest's set-up; the other header tests build into memory and need no fixture.
class DataFileRI38VI2Offsets : public DataFileTest {};

const std::string LF = "\n";
// Pads expected lines to the record length: at 27 bytes an O line is 1 tag + 9 value columns + 16
// blanks + LF = 27.
std::string Blanks(int n) { return std::string(n, ' '); }

// Fixed time for Tail, so the Z line is always "02122026" and "19:45:30"; the 123 ms never appears
// in it.
SYSTEMTIME Evening() {
  SYSTEMTIME t = {};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 2;
  t.wHour = 19;
  t.wMinute = 45;
  t.wSecond = 30;
  t.wMilliseconds = 123;
  return t;
}

// BuildHeaderHead returns the byte count it wrote, so the string holds exactly those bytes and
// needs no terminator. In these tests mode 1 lower-cases the first tag letter ("kVRDI2", "kVR384")
// and mode 0 leaves it upper-case.
std::string Head(int mode) {
  char out[HEADER_CAPACITY];
  return std::string(out, BuildHeaderHead(out, mode));
}

// The L line carries gLongTitleRest, which Head fills, so in each test Tail must be called after
// Head.
std::string Tail() {
  char out[HEADER_CAPACITY];
  return std::string(out, BuildHeaderTailLines(out, Evening()));
}

// The H line shows only the first ten characters of this title, as in "NORTH_FIEL".
void SetTitle(const char* title) { strcpy(gDataFileTitle, title); }

// Every global the head and tail read is set, so the expected text is fully fixed; at 27 bytes the
// H line is 1 + 10 + 7 + 2 + 4 + 2 columns plus LF.
TEST(DataFileHeader, RI61DI2MappingEdition) {
  gProduct = PRODUCT_RI61DI2;
  gNavEdition = 0;
  gRecordLength = 27;
  SetTitle("LINE01");
  gMapUnits = 0, gSensorSize = 1, gSurveyMode = 0, gRI61Type = 0, gInstrumentEnabled = 1, gGPSEnabled = 1;
  gReadingInterval = 0.1;
  gGPSOffsetX = 0.25, gGPSOffsetY = -1.5;
  gRI61Handshake = 1, gRTSUnits = 0, gSLAMPseudoGGA = 0, gNMEAType = 1;
  gFileOrigin = {5334123.456, 456789.012};
  gUTMZoneInUse = 33;
  gTiltEnabled = 1, gAntennaRigidFix = 0;
  gGPSAntennaHeight = 0.29;
  // Four values give four O lines, each right-aligned in nine columns with two decimals: -2.25
  // becomes "    -2.25".
  const double nulls[4] = {1.5, -2.25, 0.0, 100.0};
  memcpy(gNullValues, nulls, sizeof nulls);
  // In the tail's L line the name "7" is padded to twelve columns.
  wcscpy(gLineName, L"7");
  // The A line shows direction 2 as "N" and the increment -1.0 as "     -1.000"; the B line shows
  // station 0.0 as "       0.00".
  gStartStation = 0.0, gLineDirection = 2, gStationIncrement = -1.0;

  // The head is the tag line, one H line, three G lines and one O line per null value. The second
  // member of gFileOrigin goes on the second G line with zone 33, and the first member goes on the
  // third G line.
  EXPECT_EQ("KVRDI2  W" "230" "GPS" "0100  1    " + LF +  //
                "H" "LINE01    " "  0.100" "  " "   0" "  " + LF +
                "G" "  0.250" " -1.500" "1" "7" "0" "0" "1" "1" + Blanks(5) + LF +
                "G" "    456789.012" " " "33" + Blanks(8) + LF +
                // antenna height 0.29 m: 29 cm, rounded
                "G" "   5334123.456" " " "1" "0" " 29" + Blanks(5) + LF +  //
                "O" "     1.50" + Blanks(16) + LF + "O" "    -2.25" + Blanks(16) + LF +
                "O" "     0.00" + Blanks(16) + LF + "O" "   100.00" + Blanks(16) + LF,
            Head(0));
  // "LINE01" fits in ten columns, so no title remainder is kept.
  EXPECT_EQ(0, gLongTitleFlag);

  // The 13 blanks after the padded name are the columns where a long title's remainder goes.
  EXPECT_EQ("L" "7           " + Blanks(13) + LF +  //
                "B" "       0.00" + Blanks(14) + LF +
                "A" "N" + Blanks(6) + "     -1.000" + Blanks(7) + LF +  //
                "Z" "02122026" " " "19:45:30" + Blanks(8) + LF,
            Tail());

  // The fourth argument, 1, adds the second array as a second column; the count, 4, gives four
  // lines.
  const double first[4] = {1.5, -2.25, 0.0, 100.0}, second[4] = {1.0, 2.0, 3.0, 4.0};
  char out[HEADER_CAPACITY];
  EXPECT_EQ("O" "     1.50" " " "     1.00" + Blanks(6) + LF + "O" "    -2.25" " " "     2.00" + Blanks(6) + LF +
                "O" "     0.00" " " "     3.00" + Blanks(6) + LF + "O" "   100.00" " " "     4.00" + Blanks(6) + LF,
            std::string(out, BuildOffsetRecords(out, 'O', 4, 1, 0, first, second)));

  // A continuation in the mapping edition marks its head with a lower-case tag.
  EXPECT_EQ("kVRDI2  W230GPS", Head(1).substr(0, 15));
}

// At 47 bytes each line is padded to 46 columns: the H line is 1 + 10 + 7 + 2 + 4 + 22.
TEST(DataFileHeader, RI384ContinuedWithLongTitle) {
  gProduct = PRODUCT_RI384;
  gNavEdition = 0;
  gRecordLength = 47;
  // The title is 23 characters. Characters 0-9 go into the H line and 10-19 into gLongTitleRest;
  // "2_B" appears nowhere in the expected output.
  SetTitle("NORTH_FIELD_LINE_0042_B");
  gMapUnits = 1, gDipoleMode = 0, gSurveyMode = 2, gComponent = 1, gRI38VI2Type = 0, gInphaseUnits = 1;
  gSoftMarkerKey = 1, gInversionPanel = 0, gRunningMeanIndex = 3, gInstrumentEnabled = 1, gGPSEnabled = 0;
  gReadingsPerStation = 5;
  // The field is seven columns with three decimals, so 1234.5 shows as "999.999".
  gGPSOffsetX = 1234.5, gGPSOffsetY = 0.0;  // too wide for its field: clamped, never longer
  gRTSUnits = 1, gSLAMPseudoGGA = 0, gNMEAType = 7;
  gFileOrigin = {0.0, 0.0};
  // A negative zone keeps its sign in two columns: "-9".
  gUTMZoneInUse = -9;
  wcscpy(gLineName, L"L42");
  // Direction 3 shows as "E"; 100.0 shows as "     100.00" and 2.5 as "      2.500".
  gStartStation = 100.0, gLineDirection = 3, gStationIncrement = 2.5;

  EXPECT_EQ("kVR384  W" "100" "GRD" "102121103" " 1" + Blanks(19) + "1" + LF +  //
                "H" "NORTH_FIEL" "      5" "  " "   0" + Blanks(22) + LF +
                "G" "999.999" "  0.000" " " "7" "1" "0" "7" "0" + Blanks(25) + LF +
                "G" "         0.000" " " "-9" + Blanks(28) + LF +  //
                "G" "         0.000" + Blanks(31) + LF,
            Head(1));
  // The flag is set because the title did not fit in ten columns.
  EXPECT_EQ(1, gLongTitleFlag);
  EXPECT_STREQ("D_LINE_004", gLongTitleRest);

  // The remainder follows the name in the L line.
  EXPECT_EQ("L" "L42         " "D_LINE_004" + Blanks(23) + LF +  //
                "B" "     100.00" + Blanks(34) + LF +
                "A" "E" + Blanks(6) + "      2.500" + Blanks(27) + LF +  //
                "Z" "02122026" " " "19:45:30" + Blanks(28) + LF,
            Tail());
}

// The tag line is 9 + 3 + 3 + 5 + 3 = 23 columns, plus LF makes 24.
TEST(DataFileHeader, RA31NavigationEditionIn24Bytes) {
  gProduct = PRODUCT_RA31;
  gNavEdition = 1;
  gRecordLength = 24;
  SetTitle("A");
  gMapUnits = 2, gDipoleMode = 1, gSurveyMode = 1, gComponent = 0, gRA31Type = 1, gInstrumentEnabled = 1;
  gGPSEnabled = 1;
  // The H line's seven-column field shows this value as "  0.500", in the place where the other
  // tests show gReadingInterval (0.1) and gReadingsPerStation (5).
  gStationIncrementWheel = 0.5;
  gGPSOffsetX = 0.0, gGPSOffsetY = 0.0;
  gRTSUnits = 0, gSLAMPseudoGGA = 0, gNMEAType = 0;

  // The navigation edition has one 'G' line; the LF at column 23 cuts each line.
  EXPECT_EQ("ZAR31   W" "220" "GPS" "21101" "   " + LF +  //
                "H" "A         " "  0.500" "  " "   " + LF +
                "G" "  0.000" "  0.000" " " "7" "0" "0" "0" "1" "  " + LF,
            Head(0));
}

}  // namespace

namespace {

// One row: four globals and the first twelve columns Head(0) must give for them.
struct TagCase {
  int product;
  int navigation;
  int sensorCount;
  int ri61Type;
  const char* expected;  // columns 0-11: type tag and version digits
};

// For RI61RE2 and RI61DI2 the tag also depends on sensor count and type. For example, RI61RE2 in
// edition 1 gives "ZOLRE2N" with one sensor and type 1, and "ZOLLX1 " with no sensor and type 0.
const TagCase kTags[] = {
    {PRODUCT_MG601, 0, 0, 0, "KVR601 AW101"}, {PRODUCT_MG601, 1, 0, 0, "ZAR601 AW110"},
    {PRODUCT_RI61RE2, 0, 1, 0, "KVRRE2  W109"}, {PRODUCT_RI61RE2, 1, 1, 1, "ZOLRE2N W100"},
    {PRODUCT_RI61RE2, 1, 0, 0, "ZOLLX1  W100"}, {PRODUCT_RI61RE2, 0, 0, 3, "KVRRE1N W109"},
    {PRODUCT_RI61DI2, 1, 0, 2, "ZOLDI2  W225"}, {PRODUCT_RI61DI2, 1, 0, 1, "ZOLDI2H W225"},
    {PRODUCT_RA31, 0, 0, 0, "KVR31   W230"},    {PRODUCT_RI38, 1, 0, 0, "ZAR38   W200"},
    {PRODUCT_DI34, 0, 0, 0, "KVR343  W214"},    {PRODUCT_DI34, 1, 0, 0, "ZAR343  W215"},
    {PRODUCT_RI38VI2, 0, 0, 0, "KVR38VI2W229"}, {PRODUCT_RI38VI2, 1, 0, 0, "ZAR382  W220"},
    {PRODUCT_RI384, 1, 0, 0, "ZAR384  W100"},   {PRODUCT_CS21, 0, 0, 0, "KVRCS21 W100"},
    {PRODUCT_CS21, 1, 0, 0, "ZOLCS21 W100"},
};

// Only four globals are set per row; the rest keep what earlier tests left, so only the first
// twelve columns are compared.
TEST(DataFileHeader, TypeTagsAndVersions) {
  gRecordLength = 27;
  for (const TagCase& c : kTags) {
    gProduct = c.product;
    gNavEdition = c.navigation;
    gSensorCount = c.sensorCount;
    gRI61Type = c.ri61Type;
    // Streaming the expected tag names the failing row.
    EXPECT_EQ(c.expected, Head(0).substr(0, 12)) << c.expected;
  }
}

// The fifth argument, 1, puts "1" in column 25. With the fourth argument 0 only the first array is
// printed; with 1, -7.25 follows in a second column.
TEST(DataFileHeader, RI61RE2OffsetRecordsCarryTheFlag) {
  gProduct = PRODUCT_RI61RE2;
  gNavEdition = 0;
  gRecordLength = 27;
  const double first[4] = {1.5, 2.0, 3.0, 4.0}, second[4] = {-7.25, 0.0, 0.0, 0.0};
  char out[HEADER_CAPACITY];
  EXPECT_EQ("O" "     1.50" + Blanks(15) + "1" + LF,
            std::string(out, BuildOffsetRecords(out, 'O', 4, 0, 1, first, second)).substr(0, 27));
  EXPECT_EQ("I" "     1.50" " " "    -7.25" + Blanks(5) + "1" + LF,
            std::string(out, BuildOffsetRecords(out, 'I', 2, 1, 1, first, second)).substr(0, 27));
}

// Each channel's offset in force beside the one it replaced.
TEST_F(DataFileRI38VI2Offsets, SixRecordsPairCurrentAndPreviousOffsets) {
  gProduct = PRODUCT_RI38VI2;
  // Every offset is cleared, so unset channels print 0.000.
  for (int i = 0; i < 24; ++i) gCalibOffsets[i] = 0.0;
  // O1 takes index 10 as its first value and index 22 as its second.
  gCalibOffsets[10] = 12.5, gCalibOffsets[22] = -3.25;  // O1
  gCalibOffsets[4] = 1e9;                               // O6, too wide: clamped
  // The C:\DATA path lands in the host folder "DATA/" that ReadHostFile reads.
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\VI2.R38"));
  WriteRI38VI2OffsetRecords();
  DataFileClose();
  std::string file = ReadHostFile("DATA/VI2.R38");
  // Six records of 27 bytes each, with nothing else written.
  ASSERT_EQ(6u * 27u, file.size());
  EXPECT_EQ("O1" "    12.500" " " "    -3.250" "   \n", file.substr(0, 27));
  EXPECT_EQ("O2" "     0.000" " " "     0.000" "   \n", file.substr(27, 27));
  // A value of 1e9 does not fit in ten columns with three decimals, so it shows as "999999.999".
  EXPECT_EQ("O6" "999999.999" " " "     0.000" "   \n", file.substr(5 * 27, 27));
}

}  // namespace
