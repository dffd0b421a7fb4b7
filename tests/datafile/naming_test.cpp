// Names of data files per product and edition, and the default name counter.
#include <gtest/gtest.h>

#include <string>

#include "common/product.h"
#include "datafile/naming.h"
#include "settings/settings.h"
#include "datafile_fixture.h"
#include "tests/support/fixed_date.h"

namespace {

// One row: a product and edition with the instrument on or off, and the names expected for them.
struct NamingCase {
  int product;
  int navigation;
  int instrument;
  const WCHAR* extension;
  const WCHAR* filterTitle;  // nullptr: no filter
  const WCHAR* defaultExtension;
};

// With the instrument off (the last two rows), any product gets ".gxy", written lower-case as the
// extension and upper-case in the filter and default.
const NamingCase kNaming[] = {
    {PRODUCT_MG601, 0, 1, L".RGR", L"KVR601 Files (*.RGR)", L"RGR"},
    {PRODUCT_MG601, 1, 1, L".601", L"Zar601 Files (*.601)", L"601"},
    {PRODUCT_RI61RE2, 0, 1, L".RX2", L"KVR61RE2 Files (*.RX2)", L"RX2"},
    {PRODUCT_RI61RE2, 1, 1, L".TX2", L"Zar61RE2 Files (*.TX2)", L"TX2"},
    {PRODUCT_RI61DI2, 0, 1, L".T61", L"KVR61DI2 Files (*.T61)", L"T61"},
    {PRODUCT_RI61DI2, 1, 1, L".P61", L"Zar61DI2 Files (*.P61)", L"P61"},
    {PRODUCT_RA31, 0, 1, L".T31", L"KVR31 Files (*.T31)", L"T31"},
    {PRODUCT_RA31, 1, 1, L".H31", L"Zar31 Files (*.H31)", L"H31"},
    {PRODUCT_RI38, 0, 1, L".T38", nullptr, L"T38"},
    {PRODUCT_RI38, 1, 1, L".H38", nullptr, L"H38"},
    {PRODUCT_DI34, 0, 1, L".T34", L"KVR34-3 Files (*.T34)", L"T34"},
    {PRODUCT_DI34, 1, 1, L".H34", L"Zar34-3 Files (*.H34)", L"H34"},
    {PRODUCT_RI38VI2, 0, 1, L".TM8", L"KVR38VI2 Files (*.TM8)", L"TM8"},
    {PRODUCT_RI38VI2, 1, 1, L".382", L"Zar38VI2 Files (*.382)", L"382"},
    {PRODUCT_RI384, 0, 1, L".38A", L"KVR38-4 Files (*.38A)", L"38A"},
    {PRODUCT_RI384, 1, 1, L".38N", L"Zar38-4 Files (*.38N)", L"38N"},
    {PRODUCT_CS21, 0, 1, L".R21", L"KVRCS21 Files (*.R21)", L"R21"},
    {PRODUCT_CS21, 1, 1, L".D21", L"ZarCS21 Files (*.D21)", L"D21"},
    {PRODUCT_RI38, 0, 0, L".gxy", L"KVRGXY Files (*.GXY)", L"GXY"},
    {PRODUCT_RI61DI2, 1, 0, L".gxy", L"KVRGXY Files (*.GXY)", L"GXY"},
};

TEST(DataFileNaming, ExtensionsAndFiltersPerProductAndEdition) {
  for (const NamingCase& c : kNaming) {
    gProduct = c.product;
    gNavEdition = c.navigation;
    gInstrumentEnabled = c.instrument;
    // The trace names the failing row, because the loop keeps going after a failed expectation.
    SCOPED_TRACE(::testing::Message() << "product " << c.product << " edition " << c.navigation);
    EXPECT_STREQ(c.extension, DataFileNameExtension());
    EXPECT_STREQ(c.defaultExtension, DataFileDefaultExtension());
    // The filter is two strings back to back, a title and then a pattern, each ending in a null.
    const WCHAR* filter = DataFileDialogFilter();
    if (!c.filterTitle) {
      EXPECT_EQ(nullptr, filter);
      continue;
    }
    ASSERT_NE(nullptr, filter);
    EXPECT_STREQ(c.filterTitle, filter);
    // The pattern follows the title: the text in its parentheses.
    std::wstring title(filter), pattern(filter + title.size() + 1);
    // For "KVR601 Files (*.RGR)" the pattern "*.RGR" must match the text after '('.
    EXPECT_EQ(title.substr(title.find(L'(') + 1, pattern.size()), pattern);
  }
  // The last rows leave the instrument off, so it is switched back on for later tests.
  gInstrumentEnabled = 1;
}

TEST(DataFileNaming, TitleAndFolderOfAPath) {
  char title[MAX_PATH];
  // Everything from the first dot is dropped, so "LINE07.b.T61" becomes "LINE07".
  DataFileTitleFromPath(L"C:\\Survey\\Day 3\\LINE07.b.T61", title, MAX_PATH);
  EXPECT_STREQ("LINE07", title);
  // A size of 5 leaves room for four characters and the terminator.
  DataFileTitleFromPath(L"C:\\Survey\\ABCDEFGHIJKLMN", title, 5);
  EXPECT_STREQ("ABCD", title);
  WCHAR folder[MAX_PATH];
  DataFileFolderFromPath(L"C:\\Survey\\Day 3\\LINE07.T61", folder, MAX_PATH);
  // The folder keeps its trailing backslash.
  EXPECT_STREQ(L"C:\\Survey\\Day 3\\", folder);
}

// The day is 9 July 2026 (local time, two hours ahead of UTC): default
// names begin "260709_", year, month and day.
class DataFileDefaultName : public DataFileTest {
 protected:
  // Each wide character is narrowed one by one, which holds for the ASCII names compared here.
  std::string Proposed() {
    WCHAR name[MAX_PATH] = L"";
    MakeDefaultDataFileName(nullptr, name);
    return std::string(name, name + wcslen(name));
  }
  FixedWallClock date_{1783598703000, "CET-1CEST,M3.5.0,M10.5.0/3"};  // 2026-07-09 12:05:03 UTC
};

// Counters 000 to 004 are taken, so 005 is proposed.
TEST_F(DataFileDefaultName, TakesTheFirstFreeCounterOfTheDay) {
  wcscpy(gDataFolder, L"C:\\DATA\\");
  for (const char* taken : {"260709_000", "260709_001", "260709_002", "260709_003", "260709_004"})
    WriteHostFile(std::string("DATA/") + taken + ".T61", "x");
  EXPECT_EQ("260709_005", Proposed());

  // With 002 freed, the lowest free counter wins over the one after the highest.
  unlink(HostPath("DATA/260709_002.T61").c_str());
  EXPECT_EQ("260709_002", Proposed());
}

// This folder has no trailing backslash, and it does not exist until the name is made.
TEST_F(DataFileDefaultName, CreatesAMissingFolder) {
  wcscpy(gDataFolder, L"C:\\NEW");
  EXPECT_EQ("260709_000", Proposed());
  EXPECT_EQ(0, access(HostPath("NEW").c_str(), F_OK));
}

}  // namespace
