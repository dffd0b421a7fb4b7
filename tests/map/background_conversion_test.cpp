// Background files converted into temporary records: column files of every
// delimiter and coordinate kind, the lines that are skipped and counted,
// line endings, bounds, and the program's own data files with their layouts,
// sentence assembly and antenna offsets.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "io/length_units.h"
#include "io/utm.h"
#include "map/background_internal.h"
#include "map_fixture.h"

namespace {

// One record of the temporary file as ParseBackgroundRecord gives it back: coordinates, the label
// length stored in the record and the label text.
struct Point {
  double x, y;
  int labelLength;
  std::string label;
};

// Each test starts from column-file settings: coordinate type 1, comma delimiter, easting,
// northing and label in columns 0, 1 and 2, map units 0, no loaded background files and the tile
// window 3..1996.
class BackgroundConversion : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/Temp").c_str()));
    lstrcpynW(gTempFolder, L"C:\\Temp\\", MAX_PATH);
    InitUTMConstants();
    gMapUnits = 0;
    gBgCoordType = 1;
    gBgDelimiter = 1;
    gBgEastingColumn = 0;
    gBgNorthingColumn = 1;
    gBgLabelColumn = 2;
    gBackgroundFileCount = 0;
    // The extent starts so that the converted points set it;
    // OnlyPointsInsideTheTilesWidenTheDataExtent checks the values they leave.
    gDataExtent = {-1e30, 1e30, -1e30, 1e30};
    // Only points inside this tile window widen the data extent; points beyond it are still
    // written as records.
    gTileIndexMin = 3;
    gTileIndexMax = 1996;
  }

  // Puts the bytes on the host as C:\SOURCE.ASC, opens them as the conversion source and creates
  // slot 0's temporary file. A failed ASSERT here returns only from this helper, and the test goes
  // on.
  void OpenSource(const std::string& bytes) {
    WriteHostFile("SOURCE.ASC", bytes);
    gBackgroundSourceFile =
        CreateFileW(L"C:\\SOURCE.ASC", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(gBackgroundSourceFile, INVALID_HANDLE_VALUE);
    // Records() reads this same name back from the Temp folder, so the two must agree.
    lstrcpynW(gBackgroundTempNames[0], L"SOURCEASC.$00", BACKGROUND_NAME_CHARS);
    ASSERT_EQ(CreateBackgroundTempFile(0), 1);
  }

  // The temporary file's records, read back as the loaders read them.
  std::vector<Point> Records() {
    // The temporary file is closed before the host reads its bytes.
    CloseBackgroundTempFile();
    const std::string bytes = ReadHostFile("Temp/SOURCEASC.$00");
    // The file must hold whole records only; a partial tail fails here and is not parsed by the
    // loop below.
    EXPECT_EQ(bytes.size() % BACKGROUND_RECORD_LENGTH, 0u);
    std::vector<Point> out;
    for (size_t at = 0; at + BACKGROUND_RECORD_LENGTH <= bytes.size(); at += BACKGROUND_RECORD_LENGTH) {
      Point p{};
      // The label is copied into a std::string, so ParseBackgroundRecord has to leave this buffer
      // terminated.
      char label[8];
      // The byte offset names the record that failed.
      EXPECT_TRUE(ParseBackgroundRecord(bytes.data() + at, &p.x, &p.y, &p.labelLength, label)) << at;
      p.label = label;
      out.push_back(p);
    }
    // The records read back must match the count the converter reported.
    EXPECT_EQ(static_cast<int>(out.size()), gBgRecordCount);
    return out;
  }

  // Kind 1 reads only X and Y; the cases that pass kind 2 also take the label column.
  std::vector<Point> ConvertAscii(const std::string& bytes, int kind = 1) {
    OpenSource(bytes);
    ConvertAsciiBackgroundFile(kind);
    // The converter must close the source itself and reset the handle.
    EXPECT_EQ(gBackgroundSourceFile, INVALID_HANDLE_VALUE);  // closed
    return Records();
  }
};

// Delimiter 0 is blank, 1 comma, 2 tab and 3 semicolon, as the case names show; skipped is the
// expected gBgSkippedLines.
struct AsciiCase {
  const char* what;
  int delimiter;
  int kind;
  std::string file;
  std::vector<Point> points;
  int skipped;
};

TEST_F(BackgroundConversion, ColumnFilesGiveTheirPointsAndSkipAndCountTheRest) {
  // A line starting with 'B' becomes a record with both coordinates equal to this break value.
  const double B = kBackgroundBreak;
  const std::vector<AsciiCase> cases = {
      {"comma, default columns: X first, Y second", 1, 1, "1,2,3\n", {{1, 2, 0, ""}}, 0},
      {"third column is the label", 1, 2, "1,2,3\n", {{1, 2, 1, "3"}}, 0},
      {"blank delimiter collapses runs", 0, 2, "  100.5    200.25   P1\n", {{100.5, 200.25, 2, "P1"}}, 0},
      {"long label cut to five, short one padded", 1, 2, "1,2,ABCDEFG\n3,4,AB\n",
       {{1, 2, 5, "ABCDE"}, {3, 4, 2, "AB"}}, 0},
      {"tab", 2, 1, "10\t20\n", {{10, 20, 0, ""}}, 0},
      {"semicolon, blanks around fields", 3, 1, " 10 ; 20 \n", {{10, 20, 0, ""}}, 0},
      {"LF-only lines keep their last digit", 1, 1, "100.5,200.25\n7,8\n", {{100.5, 200.25, 0, ""}, {7, 8, 0, ""}}, 0},
      {"CR LF lines", 1, 1, "100.5,200.25\r\n7,8\r\n", {{100.5, 200.25, 0, ""}, {7, 8, 0, ""}}, 0},
      {"an unfinished last line is a line", 1, 1, "1,2\n5,6", {{1, 2, 0, ""}, {5, 6, 0, ""}}, 0},
      {"B breaks, a blank before b is data", 1, 1, "1,2\nB\n b\n3,4\n",
       {{1, 2, 0, ""}, {B, B, 0, ""}, {3, 4, 0, ""}}, 1},
      {"empty and comment lines pass uncounted", 1, 1, "\n/ site plan\n1,2\n", {{1, 2, 0, ""}}, 0},
      {"title lines above the first point pass uncounted", 1, 2, "Site 4 plan\nEasting,Northing,Label\n1,2,P1\n",
       {{1, 2, 2, "P1"}}, 0},
      {"below it exponent, letters, two points, lone sign and a title are damage", 1, 1,
       "1,2\n1.5e3,2\n12a,3\n1.2.3,4\n-,5\nEasting,Northing\n", {{1, 2, 0, ""}}, 5},
      {"missing column", 1, 1, "1,2\n1\n1,\n", {{1, 2, 0, ""}}, 2},
      {"signs and negative eastings are points", 1, 1, "-5,+6\n", {{-5, 6, 0, ""}}, 0},
      {"beyond what a record holds", 1, 1, "12345678901234,1\n1,2\n", {{1, 2, 0, ""}}, 1},
      {"a NUL byte spoils its line", 1, 1, std::string("1,2\0,3\n4,5\n", 11), {{4, 5, 0, ""}}, 1},
      {"control characters in a label are shown as '?'", 1, 2, "1,2,A\x01" "B\n", {{1, 2, 3, "A?B"}}, 0},
  };
  // Every case reopens the source and recreates slot 0's temporary file, so nothing carries over
  // except the global settings. In "B breaks", the line " b" starts with a blank, so it is not a
  // break: it is the one damaged line, and three records remain.
  for (const AsciiCase& c : cases) {
    SCOPED_TRACE(c.what);
    gBgDelimiter = c.delimiter;
    const std::vector<Point> got = ConvertAscii(c.file, c.kind);
    // A count mismatch ends the whole test, not only this case, because ASSERT returns from the
    // test body.
    ASSERT_EQ(got.size(), c.points.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_DOUBLE_EQ(got[i].x, c.points[i].x) << i;
      EXPECT_DOUBLE_EQ(got[i].y, c.points[i].y) << i;
      EXPECT_EQ(got[i].labelLength, c.points[i].labelLength) << i;
      EXPECT_EQ(got[i].label, c.points[i].label) << i;
    }
    EXPECT_EQ(gBgSkippedLines, c.skipped);
  }
}

TEST_F(BackgroundConversion, AnOverlongLineIsSkippedWholeAndTheNextOneRead) {
  // A 405-byte line: it is skipped whole, and the line after it starts a fresh read.
  const std::string longLine = "1,2," + std::string(400, '9') + "\n";
  const std::vector<Point> got = ConvertAscii("5,6\n" + longLine + "7,8\n");
  ASSERT_EQ(got.size(), 2u);
  // got[1] is the line after the long one, so nothing of the 400 nines leaks into it.
  EXPECT_EQ(got[1].x, 7.0);
  EXPECT_EQ(gBgSkippedLines, 1);
}

TEST_F(BackgroundConversion, CoordinatesComeInMapUnits) {
  struct Case {
    int coordType, mapUnits;
    std::string file;
    double x, y;
  };
  // The expected geodetic results come from the same UTM conversion the program uses, for 48.5 N,
  // 2.25 E.
  int zone = 0;
  double northing = 0, easting = 0;
  ConvertLatLongToUTM(48.5, 2.25, zone, northing, easting, 0);
  // Worked numbers: type 2 with map units 0 turns 1000 into 304.8 (feet to metres), and type 3
  // turns 3937 into 1200 (the 1200/3937 ratio). Map units 1 turns 304.8 metres back into 1000, and
  // map units 2 turns 1200 metres into 3937.
  const std::vector<Case> cases = {
      {1, 0, "1000,2000\n", 1000, 2000},
      {2, 0, "1000,2000\n", 304.8, 609.6},
      {3, 0, "3937,3937\n", 1200, 1200},
      {1, 1, "304.8,609.6\n", 1000, 2000},
      {2, 1, "1000,2000\n", 1000, 2000},
      {3, 2, "1000,2000\n", 1000, 2000},
      {1, 2, "1200,1200\n", 3937, 3937},
      // Geodetic: longitude in the easting column, latitude in the northing one.
      {0, 0, "2.25,48.5\n", easting, northing},
      {0, 1, "2.25,48.5\n", easting / kMetresPerFoot, northing / kMetresPerFoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " type " + std::to_string(c.coordType) + " units " + std::to_string(c.mapUnits));
    gBgCoordType = c.coordType;
    gMapUnits = c.mapUnits;
    const std::vector<Point> got = ConvertAscii(c.file);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].x, c.x, 0.0015);
    EXPECT_NEAR(got[0].y, c.y, 0.0015);
  }
  gBgCoordType = 0;
  gMapUnits = 0;
  // Latitude 95 and longitude 200 cannot be converted, so both lines are skipped and counted.
  EXPECT_TRUE(ConvertAscii("2.25,95\n200,10\n").empty());  // off the earth
  EXPECT_EQ(gBgSkippedLines, 2);
}

TEST_F(BackgroundConversion, OnlyPointsInsideTheTilesWidenTheDataExtent) {
  // Ten pixels per unit, 100-pixel tiles: tile 1996 ends near 99,700 units.
  ConvertAscii("10,20\n-5,7\n500000,30\n");
  EXPECT_EQ(gBgRecordCount, 3);
  EXPECT_EQ(gDataExtent.minX, -5.0);
  EXPECT_EQ(gDataExtent.maxX, 10.0);
  EXPECT_EQ(gDataExtent.maxY, 20.0);
}

TEST_F(BackgroundConversion, AMillionBlankLinesNeedNoMoreMemoryThanOne) {
  // Bounded buffers: a huge file of nothing streams through.
  const std::vector<Point> got = ConvertAscii(std::string(2000000, '\n') + "1,2\n");
  EXPECT_EQ(got.size(), 1u);
}

// ---- The program's own data files ----

std::string Record(const std::string& body, int length = 27) {
  // Pads or cuts the body to length-1 characters and adds the newline. For example,
  // Record("HLINE1") is 6 characters, 20 blanks and a newline: 27 bytes.
  std::string r = body;
  r.resize(static_cast<size_t>(length - 1), ' ');
  return r + "\n";
}

// A logged sentence as '@' and '#' pieces and its '!' time record.
std::string Sentence(const std::string& sentence, int length = 27) {
  // One character goes to the '@' or '#' marker and one to the newline, so 25 sentence characters
  // fit in each 27-byte record; a 70-character sentence takes three records.
  const size_t piece = static_cast<size_t>(length - 2);
  std::string out;
  for (size_t at = 0; at < sentence.size(); at += piece) {
    std::string body(1, at == 0 ? '@' : '#');
    body.append(sentence, at, piece);
    out += Record(body, length);
  }
  return out + Record("!000001p        1234567890", length);
}

std::string GGA(double latitude, double longitude) {
  char text[128];
  const double lat = std::fabs(latitude), lon = std::fabs(longitude);
  // Degrees and decimal minutes: 48.5 becomes "4830.00000,N" and 2.25 becomes "00215.00000,E". The
  // checksum is always "*00".
  std::snprintf(text, sizeof text, "$GPGGA,120000.00,%02d%08.5f,%c,%03d%08.5f,%c,1,08,1.0,100.0,M,0.0,M,,*00",
                static_cast<int>(lat), (lat - static_cast<int>(lat)) * 60.0, latitude >= 0 ? 'N' : 'S',
                static_cast<int>(lon), (lon - static_cast<int>(lon)) * 60.0, longitude >= 0 ? 'E' : 'W');
  return text;
}

// Tag line, 'H' and the first 'G' line with the antenna offsets.
std::string Head(const std::string& tag, double cross, double inlineOffset, int length = 27) {
  char g[64];
  // Each offset takes seven characters with three decimals; for example, 1.0 is "  1.000".
  std::snprintf(g, sizeof g, "G%7.3f%7.3f 7001 1", cross, inlineOffset);
  return Record(tag + "230GPS0000", length) + Record("HLINE1", length) + Record(g, length);
}

class BackgroundDataFile : public BackgroundConversion {
 protected:
  int Detect(const std::string& bytes) {
    OpenSource(bytes);
    const int layout = DetectDataFileLayout();
    // The converter reads the layout from this global, so Detect must run before
    // ConvertDataBackgroundFile.
    gBgDataFileLayout = layout;
    return layout;
  }
  std::vector<Point> Convert(const std::string& bytes) {
    // A layout it does not know means no conversion, so the source is closed here instead.
    if (Detect(bytes) < 0) {
      CloseBackgroundSource();
      return {};
    }
    ConvertDataBackgroundFile();
    return Records();
  }
  // The expected track point in UTM metres, with no label.
  static Point UTM(double latitude, double longitude) {
    int zone = 0;
    double n = 0, e = 0;
    ConvertLatLongToUTM(latitude, longitude, zone, n, e, 0);
    return {e, n, 0, ""};
  }
};

TEST_F(BackgroundDataFile, TheFirstRecordTellsTheLayout) {
  struct Case {
    std::string head;
    int layout, recordLength;
  };
  // Layout 0 is "EM" or "XPRO", 1 is "ML", 2 is "ZAR" or "ZOLD", and 3 is "KV". The expected
  // record length equals the first record's bytes, newline included. A first record with no
  // newline, or one that is too short, gives -1.
  const std::vector<Case> cases = {
      {Record("EMXXXXXXX"), 0, 27},       {Record("XPROXXXXX"), 0, 27}, {Record("ML1234567"), 1, 27},
      {Head("ZAR31   W", 0, 0, 24), 2, 24}, {Head("ZOLDI2  W", 0, 0), 2, 27}, {Head("KVRDI2  W", 0, 0), 3, 27},
      {Head("KVR384  W", 0, 0, 47), 3, 47}, {Head("KVRCS21 W", 0, 0, 65), 3, 65},
      {Record("SOMETHING"), -1, 0},         {std::string(100, 'K'), -1, 0}, {"KV\n", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head.substr(0, 9));
    EXPECT_EQ(Detect(c.head), c.layout);
    if (c.layout >= 0) {
      EXPECT_EQ(gBgDataRecordLength, c.recordLength);
    }
    // Both files are closed so the next case's OpenSource can write and reopen them.
    CloseBackgroundSource();
    CloseBackgroundTempFile();
  }
}

TEST_F(BackgroundDataFile, LoggedPositionsBecomeTheTrack) {
  // Only the two GGA sentences are positions. The GSA sentence, the 'T' record, the records
  // starting with '?' and '"', and the lone '!' record give no points.
  const std::string file = Head("KVRDI2  W", 0, 0) + Sentence(GGA(48.5, 2.25)) + Record("T reading") +
                           Sentence("$GPGSA,A,3,,,,,,,,,,,,,1.0,1.0,1.0*00") + Sentence(GGA(48.5001, 2.2501)) +
                           Record("?$GPGGA,broken") + Record("\"more broken") + Record("!000004");
  const std::vector<Point> got = Convert(file);
  // With zero offsets, the first position is already a point; compare
  // AntennaOffsetsMoveTheTrackToTheSensor, where it only seeds the direction.
  ASSERT_EQ(got.size(), 2u);
  const Point first = UTM(48.5, 2.25), second = UTM(48.5001, 2.2501);
  EXPECT_NEAR(got[0].x, first.x, 0.002);
  EXPECT_NEAR(got[0].y, first.y, 0.002);
  EXPECT_NEAR(got[1].x, second.x, 0.002);
  // The 'G' line of the head was read, so the offsets are marked known.
  EXPECT_EQ(gBgOffsetsKnown, 1);
}

TEST_F(BackgroundDataFile, DamagedFilesEndWithoutHangingOrOverrunning) {
  // No 'G' line before the end: nothing converted, the search stops.
  EXPECT_TRUE(Convert(Record("KVRDI2  W230GPS") + Record("HLINE") + Sentence(GGA(48.5, 2.25))).empty());
  // A sentence that never ends grows no further than a sentence can.
  std::string endless = Head("KVRDI2  W", 0, 0) + Record("@$GPGGA");
  for (int i = 0; i < 100000; ++i) endless += Record("#,1,2,3,4,5,6,7,8,9,0,1,2");
  endless += Record("!000001") + Sentence(GGA(48.5, 2.25));
  // The endless sentence is skipped as one line, and the sentence after it still gives its single
  // point.
  const std::vector<Point> got = Convert(endless);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(gBgSkippedLines, 1);
  // Positions off the earth are no points.
  EXPECT_TRUE(Convert(Head("KVRDI2  W", 0, 0) + Sentence("$GPGGA,1,9500.000,N,00100.000,E,1")).empty());
}

TEST_F(BackgroundDataFile, AntennaOffsetsMoveTheTrackToTheSensor) {
  // Walking north; the sensor one unit to the left (west) of the antenna.
  std::string file = Head("KVRDI2  W", 1.0, 0.0);
  for (int i = 0; i < 4; ++i) file += Sentence(GGA(48.5 + i * 0.0001, 3.0));
  file += Sentence(GGA(48.5003, 3.0));  // standing still: no direction, no point
  const std::vector<Point> got = Convert(file);
  // Five positions: the first seeds the direction and the fifth repeats the fourth, so the three
  // between remain.
  ASSERT_EQ(got.size(), 3u);  // the first position only seeds the direction
  const Point antenna = UTM(48.5001, 3.0);
  // Walking north with cross offset 1.0, the first point lies one unit west of the antenna at
  // 48.5001.
  EXPECT_NEAR(got[0].x, antenna.x - 1.0, 0.05);
  EXPECT_NEAR(got[0].y, antenna.y, 0.05);
  for (const Point& p : got) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  // Inline offset behind the antenna along the path walked.
  std::string behind = Head("KVRDI2  W", 0.0, 5.0);
  for (int i = 0; i < 60; ++i) behind += Sentence(GGA(48.5 + i * 0.0001, 3.0));
  const std::vector<Point> trail = Convert(behind);
  // Sixty positions minus the seeding one give 59 points.
  ASSERT_EQ(trail.size(), 59u);
  const Point last = UTM(48.5059, 3.0);
  // Walking north, the inline offset of 5.0 puts the last point 5 units south of the last antenna
  // position.
  EXPECT_NEAR(trail.back().y, last.y - 5.0, 0.05);
  EXPECT_NEAR(trail.back().x, last.x, 0.05);
}

// ---- Lines with nothing on them ----

// A line of only blanks, tabs and control characters (the DOS end-of-file
// byte 0x1A among them) is an empty line wherever it stands: passed over
// and never counted as damage. A NUL still spoils its line, and text where
// the numbers belong after the first point is still damage.
TEST_F(BackgroundConversion, LinesOfBlanksTabsAndControlCharactersAreEmptyLines) {
  struct Case {
    const char* what;
    int delimiter;
    std::string file;
    int points, skipped;
  };
  // The NUL case is 14 bytes, so its NULs stay in the string; both lines holding a NUL count as
  // damage.
  const std::vector<Case> cases = {
      {"a last line of blanks", 1, "1,2\n3,4\n     \n", 2, 0},
      {"the DOS end-of-file byte after the last line", 1, "1,2\r\n3,4\r\n\x1A", 2, 0},
      {"the end-of-file byte among blanks, with CR LF", 1, "1,2\r\n \x1A \r\n", 1, 0},
      {"blanks and tabs between points", 1, "1,2\n \t \n3,4\n", 2, 0},
      {"control characters between points", 1, "1,2\n\x1A\x1A\n\x0C\n\r\r\n\x7F\n3,4\n", 2, 0},
      {"tabs alone, tab delimiter", 2, "1\t2\n\t\t\n3\t4\n", 2, 0},
      {"blanks alone, blank delimiter", 0, "1 2\n    \n3 4\n", 2, 0},
      {"above the first point too", 1, "\x1A\n \t\n1,2\n", 1, 0},
      {"a NUL is damage, not an empty line", 1, std::string("1,2\n\0\n \0 \n3,4\n", 14), 2, 2},
      {"a letter among blanks is damage", 1, "1,2\n \x1A x \n3,4\n", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gBgDelimiter = c.delimiter;
    // The default kind 1 is used, so only X and Y are read.
    EXPECT_EQ(static_cast<int>(ConvertAscii(c.file).size()), c.points);
    EXPECT_EQ(gBgSkippedLines, c.skipped);
  }
}

}  // namespace
