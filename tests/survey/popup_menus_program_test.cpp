// The logging screen's popup menu, map buttons and channel boxes on the
// running program: every item of the RI61-DI2's two menus chosen as the
// operator chooses it, with what it opens or does; then the items only other
// products' menus hold, on GPS-only runs of those products.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/logscreen/commands.h"
#include "app/logscreen/layout.h"
#include "automation_dialogs.h"
#include "automation_draw.h"
#include "automation_sound.h"
#include "instruments/shared/calibration_block.h"
#include "line_checks.h"
#include "io/gps_fix_projection.h"
#include "map/map_services.h"
#include "map/track_painter.h"
#include "program_with_devices.h"

namespace {

// What choosing an item does: opens a dialog (its template), or a message
// box with this caption, or one of the effects below.
enum class Effect { Dialog, Box, HidesMap, EndsMenuMode };

struct ItemRow {
  int item;
  Effect effect;
  const wchar_t* name = nullptr;  // dialog template or box caption
};

const std::vector<ItemRow> kCommonItems = {
    {509, Effect::Dialog, L"MAPSCALE"},
    {505, Effect::Dialog, L"READINGSCALE"},
    {506, Effect::Dialog, L"SPEEDSCALE"},
    {510, Effect::Dialog, L"DISPLAYOPTIONS31"},
    {507, Effect::Dialog, L"DISPLAYSETUP"},
    {514, Effect::Dialog, L"AUDIOFUNCTIONS"},
    {511, Effect::HidesMap},
    {512, Effect::Dialog, L"GPSMASK"},
    {515, Effect::Dialog, L"COORDINATESUNITS"},
    {518, Effect::Dialog, L"BACKGROUNDFILELOADKV"},
    {519, Effect::Box, L"WARNING"},  // no background file to remove
    {508, Effect::EndsMenuMode},
};

class PopupMenusProgramTest : public SurveyProgramTest {
 protected:
  // Opens the menu with the Menu button; the item ids it shows, in order.
  std::vector<int> OpenMenu() {
    std::vector<int> ids;
    if (!Press(L"&Menu")) return ids;
    HWND menu = AutomationWaitForPopupMenu();
    if (!menu) return ids;
    for (const AutomationMenuItem& item : AutomationReadPopupMenu(menu))
      if (item.id != 0) ids.push_back(item.id);
    return ids;
  }
  // Chooses one item from a freshly opened menu and checks what it did; a
  // dialog or box it opened is cancelled.
  void Choose(const ItemRow& row) {
    SCOPED_TRACE(row.item);
    ASSERT_FALSE(OpenMenu().empty());
    ASSERT_TRUE(AutomationChoosePopupMenuItem(row.item));
    switch (row.effect) {
      case Effect::Dialog:
      case Effect::Box: {
        HWND dialog = AutomationWaitForDialog();
        ASSERT_NE(dialog, nullptr);
        if (row.effect == Effect::Dialog)
          EXPECT_EQ(AutomationDialogTemplate(dialog), row.name);
        else
          EXPECT_EQ(AutomationWindowText(dialog), row.name);
        AutomationKey(VK_ESCAPE);
        EXPECT_TRUE(AutomationWaitDialogClosed(dialog));
        break;
      }
      case Effect::HidesMap:
        EXPECT_TRUE(AutomationWaitUntil([] { return gMapVisible == 0 && !AutomationIsVisible(gMapWnd); }));
        // Toggle View again brings the map back.
        ASSERT_FALSE(OpenMenu().empty());
        ASSERT_TRUE(AutomationChoosePopupMenuItem(row.item));
        EXPECT_TRUE(AutomationWaitUntil([] { return gMapVisible == 1 && AutomationIsVisible(gMapWnd); }));
        break;
      case Effect::EndsMenuMode:
        EXPECT_TRUE(AutomationWaitUntil([] { return !InPopupMenuMode(); }));
        break;
    }
  }
  static std::vector<int> Ids(const std::vector<ItemRow>& rows) {
    std::vector<int> ids;
    for (const ItemRow& row : rows) ids.push_back(row.item);
    return ids;
  }
  static std::vector<ItemRow> Join(std::vector<ItemRow> first, const std::vector<ItemRow>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  }
  // A run of another product with the GPS receiver alone; Stand By when
  // fileName is given.
  void StartGPSOnly(int product, const wchar_t* fileName = nullptr, const char* screen = "1280x800",
                    int navEdition = 0) {
    ASSERT_NO_FATAL_FAILURE(Start(screen, product, navEdition));
    std::filesystem::create_directories(root_ + "/C/DATA");
    devsim::GPSOptions gps;
    gps.port = 6;
    gps.rateHz = 5.0;
    std::string error;
    gps_ = devsim::StartGPS(gps, &error);
    ASSERT_NE(gps_, nullptr) << error;
    ASSERT_TRUE(AutomationRunOnUiThread([] { gInstrumentEnabled = 0; }));
    ASSERT_TRUE(StartLogging());
    ASSERT_NE(SoftButton(L"&File"), nullptr);
    if (!fileName) return;
    ASSERT_TRUE(Press(L"&File"));
    ASSERT_TRUE(AutomationAnswerFileDialog(fileName));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }
  std::string SettingsText() {
    std::ifstream in(SettingsFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Chooses an item and waits for its box; answers it with the button.
  std::wstring ChooseAndAnswer(int item, int button) {
    if (OpenMenu().empty() || !AutomationChoosePopupMenuItem(item)) return L"(no menu)";
    HWND box = AutomationWaitForDialog();
    if (!box) return L"(no box)";
    std::wstring caption = AutomationWindowText(box);
    AutomationPressButton(box, button);
    AutomationWaitDialogClosed(box);
    AutomationRunOnUiThread([] {});  // the command has finished after its box
    return caption;
  }
  // Waits until the logging screen's "Map Size:" label reads text.
  static bool MapSizeLabelReads(const std::wstring& text) {
    return AutomationWaitUntil([&] {
      plat::DrawnText label;
      return plat::FindWindowText(gScreenLogWnd, L"Map Size:", &label) && label.text == text;
    });
  }
};

TEST_F(PopupMenusProgramTest, EveryItemOfTheRI61DI2MenusInMonitoringAndStandBy) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  ASSERT_TRUE(StartLogging());
  ASSERT_NE(SoftButton(L"&File"), nullptr);
  EXPECT_EQ(OpenMenu(), Ids(kCommonItems));
  AutomationChoosePopupMenuItem(0);
  for (const ItemRow& row : kCommonItems) Choose(row);

  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\MENU1.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  const std::vector<ItemRow> standBy = Join({{501, Effect::Dialog, L"GETNEWLINE"},
                                             {502, Effect::Dialog, L"NEWSTATION"},
                                             {503, Effect::Dialog, L"COMMENT"},
                                             {504, Effect::Box, L"NULLING"}},
                                            kCommonItems);
  EXPECT_EQ(OpenMenu(), Ids(standBy));
  AutomationChoosePopupMenuItem(0);
  for (const ItemRow& row : standBy) Choose(row);
  EXPECT_EQ(gLoggingState, LOG_STANDBY);
}

TEST_F(PopupMenusProgramTest, MapButtonsChannelBoxesAndMapSize) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  ASSERT_TRUE(StartLogging());
  ASSERT_NE(SoftButton(L"&File"), nullptr);

  // A channel box maps its channel and keeps the choice in the settings.
  const int box = gColorMapView % 4;  // the box of the next channel
  ASSERT_TRUE(AutomationIsVisible(gChannelCheckBoxes[box]));
  const std::string settingsBefore = SettingsText();
  ASSERT_TRUE(AutomationClick(gChannelCheckBoxes[box]));
  EXPECT_EQ(gColorMapView, box + 1);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(SendMessageW(gChannelCheckBoxes[i], BM_GETCHECK, 0, 0), i == box ? BST_CHECKED : BST_UNCHECKED);
  EXPECT_NE(SettingsText(), settingsBefore);

  // Map Size: a size that takes the surveyed area off the map's tiles is
  // refused with the warning and the ring, and the size in force stays.
  ASSERT_TRUE(AutomationRunOnUiThread([] {
    gDataExtent = {gMapOrigin.northing + 5.0e6, gMapOrigin.northing, gMapOrigin.easting + 5.0e6,
                   gMapOrigin.easting};
  }));
  const LONG size = gMapSize;
  // Nothing else rings over it: a playing sound refuses the next one, and a
  // loaded machine may let a reading come late enough to ring as a break.
  ASSERT_TRUE(AutomationRunOnUiThread([] {
    gDisconnectAlarm = 0;
    gGPSMaskAudio = 0;
  }));
  ASSERT_TRUE(AutomationWaitUntil([] { return AutomationCurrentSound().empty(); }));
  AutomationClearSoundRecords();
  ASSERT_TRUE(AutomationKey('S'));
  HWND dialog = AutomationWaitForDialog(L"MAPSCALE");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationSetText(dialog, 1204, L"10"));
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  HWND warning = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(AutomationWindowText(warning), L"WARNING");
  EXPECT_EQ(AutomationReadControl(warning, 550).text,
            L"Map Size too small\r\nPlease select Map Size option\r\nand increase the map size");
  ASSERT_TRUE(AutomationPressButton(warning, IDOK));
  EXPECT_EQ(gMapSize, size);
  const std::vector<std::wstring> played = AutomationSoundsPlayed();
  std::string asked;  // every sound asked for, for the failure's message
  for (const AutomationSoundRecord& r : AutomationSoundRecords())
    asked += std::string(r.name.begin(), r.name.end()) + (r.played ? " " : " (refused) ");
  EXPECT_NE(std::find(played.begin(), played.end(), L"SOUND_RING"), played.end()) << asked;
  // A size that holds the area is taken; a map left full may record again.
  ASSERT_TRUE(AutomationRunOnUiThread([] {
    gDataExtent = {gMapOrigin.northing + 50.0, gMapOrigin.northing, gMapOrigin.easting + 50.0, gMapOrigin.easting};
    gMapTrackState = 2;
  }));
  ASSERT_TRUE(AutomationKey('S'));
  dialog = AutomationWaitForDialog(L"MAPSCALE");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationSetText(dialog, 1204, L"120"));
  ASSERT_TRUE(AutomationSetText(dialog, 1205, L"0.2"));  // a grid finer than the map can draw
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  HWND information = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(AutomationReadControl(information, 550).text,
            L"Grid Interval must be >= 0.5 of map unit. Program assumed minimum value.");
  ASSERT_TRUE(AutomationPressButton(information, IDOK));
  EXPECT_TRUE(AutomationWaitUntil([] { return gMapSize == 120 && gMapTrackState == 0; }));
  EXPECT_EQ(gGridInterval, 0.5);

  // Review from its button, and back.
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\MENU2.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  ASSERT_TRUE(AutomationIsEnabled(gMapButtons[7]));
  ASSERT_TRUE(AutomationClick(gMapButtons[7]));
  EXPECT_EQ(gMapReviewMode, 1);
  for (int zoom : {4, 5, 6}) EXPECT_TRUE(AutomationIsVisible(gMapButtons[zoom]) && AutomationIsEnabled(gMapButtons[zoom]));
  EXPECT_FALSE(AutomationIsVisible(gStandByButtons[0]));
  ASSERT_TRUE(AutomationClick(gMapButtons[8]));
  EXPECT_EQ(gMapReviewMode, 0);
  EXPECT_EQ(gMapSize, 120);
  for (int zoom : {4, 5, 6}) EXPECT_FALSE(AutomationIsVisible(gMapButtons[zoom]));
  EXPECT_NE(SoftButton(L"&Go"), nullptr);
}

TEST_F(PopupMenusProgramTest, RI384CalibrationItemsOnAGPSOnlyRun) {
  ASSERT_NO_FATAL_FAILURE(StartGPSOnly(PRODUCT_RI384));
  EXPECT_EQ(OpenMenu(), (std::vector<int>{509, 505, 506, 516, 517, 510, 507, 514, 511, 512, 515, 518, 519, 508}));
  AutomationChoosePopupMenuItem(0);
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\MENU3.GXY"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  EXPECT_EQ(OpenMenu(), (std::vector<int>{501, 502, 503, 516, 517, 520, 521, 509, 505, 506, 510, 507, 514, 511, 512,
                                          515, 518, 519, 508}));
  AutomationChoosePopupMenuItem(0);

  // Without the instrument there is nothing to calibrate.
  EXPECT_EQ(ChooseAndAnswer(516, IDOK), L"INFORMATION");
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  // Drift control: Cancel, then OK.
  EXPECT_EQ(ChooseAndAnswer(520, IDCANCEL), L"Confirm Drift Control Procedure");
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  EXPECT_EQ(ChooseAndAnswer(520, IDOK), L"Confirm Drift Control Procedure");
  EXPECT_EQ(gCalibMode, CALIB_MODE_DRIFT);
  ASSERT_TRUE(AutomationRunOnUiThread([] {
    gCalibMode = CALIB_MODE_NONE;
    gCalibOffsets[3] = 1.5;
  }));
  // Remove Calibration: No keeps the offsets, Yes moves them to their
  // previous-value elements.
  EXPECT_EQ(ChooseAndAnswer(517, 2), L"Delete Calibration");
  EXPECT_EQ(gCalibOffsets[3], 1.5);
  EXPECT_EQ(ChooseAndAnswer(517, 1), L"Delete Calibration");
  EXPECT_EQ(gCalibOffsets[3], 0.0);
  EXPECT_EQ(gCalibOffsets[15], 1.5);
  // The drift reminder's own dialog.
  ASSERT_FALSE(OpenMenu().empty());
  ASSERT_TRUE(AutomationChoosePopupMenuItem(521));
  HWND dialog = AutomationWaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog), L"DRIFTREMINDER");
  AutomationKey(VK_ESCAPE);
}

TEST_F(PopupMenusProgramTest, RI38VI2RemoveCalibrationRecordsTheOffsets) {
  ASSERT_NO_FATAL_FAILURE(StartGPSOnly(PRODUCT_RI38VI2, L"C:\\DATA\\MENU4.GXY"));
  ASSERT_TRUE(AutomationRunOnUiThread([] { gCalibOffsets[2] = 2.25; }));
  size_t before = DataFile("MENU4.GXY").size();
  EXPECT_EQ(ChooseAndAnswer(517, 1), L"Delete Calibration");
  std::vector<std::string> written = Records(DataFile("MENU4.GXY").substr(before));
  std::vector<std::string> offsets;
  for (const std::string& r : written)
    if (r[0] == 'O') offsets.push_back(r);
  ASSERT_EQ(offsets.size(), 6u);
  // O3, the 1.0 m in-phase of the vertical dipole: now 0, before 2.25.
  EXPECT_EQ(offsets[2].substr(0, 23), "O3     0.000      2.250");
}

// A GPS-only run of an RI61 instrument has nothing to normalize: its first
// fix alone lets the operator open a file and the menu.
TEST_F(PopupMenusProgramTest, AGPSOnlyRI61RE2RunOpensItsMenuAtTheFirstFix) {
  ASSERT_NO_FATAL_FAILURE(StartGPSOnly(PRODUCT_RI61RE2));
  ASSERT_FALSE(OpenMenu().empty());
  ASSERT_TRUE(AutomationChoosePopupMenuItem(513));
  HWND dialog = AutomationWaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog), L"ALARMRE2");
  AutomationKey(VK_ESCAPE);
  EXPECT_TRUE(AutomationWaitDialogClosed(dialog));
  // Its filter calibration needs the instrument.
  EXPECT_EQ(ChooseAndAnswer(516, IDOK), L"INFORMATION");
  EXPECT_NE(gRI61Phase, RI61_PHASE_OFFSET);
}

// Background files: the load dialog's columns are checked before any file is
// opened; removal deletes the ticked files' temporary files and closes up
// the list; the end of the run deletes the rest.
TEST_F(PopupMenusProgramTest, BackgroundFilesColumnChecksRemovalAndRunEnd) {
  ASSERT_NO_FATAL_FAILURE(StartGPSOnly(PRODUCT_RI61DI2, L"C:\\DATA\\MENU5.GXY"));
  ASSERT_TRUE(AutomationRunOnUiThread([] {
    gBgFileType = 1;
    gBgCoordType = 1;
    gBgEastingColumn = gBgNorthingColumn = 2;
  }));
  ASSERT_FALSE(OpenMenu().empty());
  ASSERT_TRUE(AutomationChoosePopupMenuItem(518));
  ASSERT_TRUE(AutomationAnswerDialog(L"BACKGROUNDFILELOADKV", IDOK));
  HWND box = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(AutomationWindowText(box), L"COORDINATES ERROR");
  EXPECT_EQ(AutomationReadControl(box, 550).text, L"Same column selected for UTM coordinates. Please correct.");
  ASSERT_TRUE(AutomationPressButton(box, IDOK));

  // Three files loaded (as the loader leaves them): the second is removed.
  const std::string temp = root_ + "/C/Temp/";
  const char* names[3] = {"ONEASC.$00", "TWOASC.$01", "THREEASC.$02"};
  for (const char* name : names) std::ofstream(temp + name) << "x";
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    gBackgroundFileCount = 3;
    for (int i = 0; i < 3; ++i) {
      swprintf(gBackgroundFileNames[i], BACKGROUND_NAME_CHARS, L"FILE%d.ASC", i + 1);
      const std::string name = names[i];
      lstrcpynW(gBackgroundTempNames[i], std::wstring(name.begin(), name.end()).c_str(), BACKGROUND_NAME_CHARS);
      gBackgroundFileStyles[i] = i;
    }
  }));
  ASSERT_FALSE(OpenMenu().empty());
  ASSERT_TRUE(AutomationChoosePopupMenuItem(519));
  HWND dialog = AutomationWaitForDialog(L"BACKGROUNDFILEREMOVE");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AutomationReadControl(dialog, 1294).text, L"FILE2.ASC");
  EXPECT_TRUE(AutomationReadControl(dialog, 1285).visible);
  EXPECT_FALSE(AutomationReadControl(dialog, 1286).visible);  // three rows only
  ASSERT_TRUE(AutomationSetCheck(dialog, 1284, true));
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
  ASSERT_TRUE(AutomationRunOnUiThread([] {}));
  EXPECT_EQ(gBackgroundFileCount, 2);
  EXPECT_STREQ(gBackgroundFileNames[1], L"FILE3.ASC");
  EXPECT_EQ(gBackgroundFileStyles[1], 2);
  EXPECT_TRUE(std::filesystem::exists(temp + names[0]));
  EXPECT_FALSE(std::filesystem::exists(temp + names[1]));

  HWND exit = SoftButton(L"E&xit");
  ASSERT_NE(exit, nullptr);
  AutomationClick(exit, 200);
  ASSERT_TRUE(AutomationAnswerDialog(L"MESSAGEYESNO", 1));
  EXPECT_TRUE(AutomationWaitUntil([] { return gLoggingState == LOG_STOPPED && gBackgroundFileCount == 0; }));
  EXPECT_FALSE(std::filesystem::exists(temp + names[0]));
  EXPECT_FALSE(std::filesystem::exists(temp + names[2]));
}

// The navigation edition on a narrow screen: its own map options layout and
// background dialog, and no review.
TEST_F(PopupMenusProgramTest, NavigationEditionOnANarrowScreen) {
  ASSERT_NO_FATAL_FAILURE(Start("700x1000", PRODUCT_RI61DI2, 1));
  std::filesystem::create_directories(root_ + "/C/DATA");
  devsim::GPSOptions gps;
  gps.port = 6;
  gps.rateHz = 5.0;
  std::string error;
  gps_ = devsim::StartGPS(gps, &error);
  ASSERT_NE(gps_, nullptr) << error;
  ASSERT_TRUE(AutomationRunOnUiThread([] { gInstrumentEnabled = 0; }));
  ASSERT_TRUE(StartLogging());
  ASSERT_NE(SoftButton(L"&File"), nullptr);
  ASSERT_TRUE(AutomationKey('Y'));
  HWND dialog = AutomationWaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog), L"DISPLAYOPTIONS31QLXNARROW");
  AutomationKey(VK_ESCAPE);
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));

  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\NAV1.GXY"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  ASSERT_TRUE(AutomationKey('I'));
  EXPECT_EQ(gMapReviewMode, 0);
  ASSERT_FALSE(OpenMenu().empty());
  ASSERT_TRUE(AutomationChoosePopupMenuItem(518));
  dialog = AutomationWaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog), L"BACKGROUNDFILELOAD");
  AutomationKey(VK_ESCAPE);
}

// A site plan under the track: loaded through the load dialog and the file
// chooser, drawn on the live map, its folder saved with the settings, and
// removed again; Cancel in the load dialog changes nothing.
TEST_F(PopupMenusProgramTest, ASitePlanIsLoadedDrawnUnderTheTrackAndRemoved) {
  ASSERT_NO_FATAL_FAILURE(StartGPSOnly(PRODUCT_RI61DI2, L"C:\\DATA\\PLAN1.GXY"));
  ASSERT_TRUE(AutomationWaitUntil([] { return gGPSFixReceived != 0 && gPainterReady == 1; }));
  // A thick line across the map a fifth of the map size north of the last
  // fix, in UTM metres, and a labelled point.
  double fixX = 0, fixY = 0;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    fixX = gMapOrigin.easting + gLastFixPixel.x / gPixelsPerUnit;
    fixY = gMapOrigin.northing + gLastFixPixel.y / gPixelsPerUnit;
  }));
  const double north = fixY + 0.2 * gMapSize;
  std::filesystem::create_directories(root_ + "/C/SITE");
  {
    std::ofstream plan(root_ + "/C/SITE/PLAN.TXT", std::ios::binary);
    plan << "Easting,Northing\r\n";
    plan << std::fixed << fixX - 10.0 * gMapSize << "," << north << "\r\n";
    plan << std::fixed << fixX + 10.0 * gMapSize << "," << north << "\r\n";
  }

  // Cancel leaves the settings as they were.
  ASSERT_FALSE(OpenMenu().empty());
  ASSERT_TRUE(AutomationChoosePopupMenuItem(518));
  HWND dialog = AutomationWaitForDialog(L"BACKGROUNDFILELOADKV");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationChooseItem(dialog, 1304, 5));
  ASSERT_TRUE(AutomationPressButton(dialog, IDCANCEL));
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
  EXPECT_EQ(gBgDisplayStyle, 1);

  ASSERT_FALSE(OpenMenu().empty());
  ASSERT_TRUE(AutomationChoosePopupMenuItem(518));
  dialog = AutomationWaitForDialog(L"BACKGROUNDFILELOADKV");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(AutomationIsEnabled(GetDlgItem(dialog, 1273)));  // data-file kind: no columns
  ASSERT_TRUE(AutomationChooseItem(dialog, 1271, 1));
  EXPECT_TRUE(AutomationIsEnabled(GetDlgItem(dialog, 1273)));
  EXPECT_FALSE(AutomationIsEnabled(GetDlgItem(dialog, 1277)));  // labels only for the kind with labels
  ASSERT_TRUE(AutomationChooseItem(dialog, 1273, 1));
  ASSERT_TRUE(AutomationChooseItem(dialog, 1304, 11));  // joined by a thick line
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\SITE\\PLAN.TXT"));
  // Its title line is no damage: the file loads without a word (a box would
  // come before the file is counted).
  ASSERT_TRUE(AutomationWaitUntil(
      [] { return gBackgroundFileCount == 1 || AutomationWaitForDialog(L"MESSAGEOK", 0) != nullptr; }));
  EXPECT_EQ(AutomationWaitForDialog(L"MESSAGEOK", 0), nullptr);
  ASSERT_TRUE(AutomationWaitUntil([] { return gBackgroundFileCount == 1; }));
  EXPECT_STREQ(gBackgroundFileNames[0], L"PLAN.TXT");
  EXPECT_NE(SettingsText().find("C:\\SITE\\"), std::string::npos);

  // The line on the map, where the view puts it.
  auto lineRow = [&](int* x, int* y) {
    return AutomationRunOnUiThread([&] {
      int lx, ly;
      PixelToTileLocal(gLastFixPixel.x, WorldToPixelY(north), gViewTile.column, gViewTile.row, &lx, &ly);
      *x = lx - gViewTile.offsetX;
      *y = ly - gViewTile.offsetY;
    });
  };
  auto blackOnLine = [&] {
    int x = 0, y = 0;
    if (!lineRow(&x, &y)) return false;
    return plat::ProbeWindowPixel(gMapWnd, x, y) == RGB(0, 0, 0);
  };
  EXPECT_TRUE(AutomationWaitUntil(blackOnLine));
  // A few fixes of a survey line over it, for the picture.
  ASSERT_TRUE(Press(L"&Go"));
  EXPECT_TRUE(AutomationWaitUntil([] { return gPositionCount >= 6; }));
  if (const char* build = getenv("ZOZOZ_BUILD_DIR")) {
    const std::string folder = std::string(build) + "/background_png";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(plat::SaveScreenPng((folder + "/site_plan_under_track.png").c_str()));
  }
  const std::string temp = root_ + "/C/Temp/PLANTXT.$00";
  EXPECT_TRUE(std::filesystem::exists(temp));

  // Removal clears it from the map and the disk.
  ASSERT_TRUE(Press(L"P A U S E"));
  ASSERT_TRUE(AutomationWaitUntil([this] { return SoftButton(L"&Go") != nullptr; }));
  ASSERT_FALSE(OpenMenu().empty());
  ASSERT_TRUE(AutomationChoosePopupMenuItem(519));
  dialog = AutomationWaitForDialog(L"BACKGROUNDFILEREMOVE");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationPressButton(dialog, 1303));
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
  EXPECT_TRUE(AutomationWaitUntil([] { return gBackgroundFileCount == 0; }));
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_TRUE(AutomationWaitUntil([&] { return !blackOnLine(); }));
}

// Column files loaded through the load dialog and the file chooser: lines
// with nothing on them (blanks, tabs, the DOS end-of-file byte) and damaged
// lines load without a word; the operator is warned only of points beyond
// the map, and then also of the damaged lines.
TEST_F(PopupMenusProgramTest, ABackgroundFileWarnsOnlyOfPointsBeyondTheMap) {
  ASSERT_NO_FATAL_FAILURE(StartGPSOnly(PRODUCT_RI61DI2, L"C:\\DATA\\PLAN2.GXY"));
  ASSERT_TRUE(AutomationWaitUntil([] { return gGPSFixReceived != 0 && gPainterReady == 1; }));
  double fixX = 0, fixY = 0, mapSize = 0;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    fixX = gMapOrigin.easting + gLastFixPixel.x / gPixelsPerUnit;
    fixY = gMapOrigin.northing + gLastFixPixel.y / gPixelsPerUnit;
    mapSize = gMapSize;
    gBgFileType = 1;  // UTM metres, comma-separated, X then Y
    gBgCoordType = 1;
    gBgEastingColumn = 0;
    gBgNorthingColumn = 1;
  }));
  // A point this far east of the last fix, as a line of the file.
  auto point = [&](double east, const char* after = "") {
    char line[96];
    std::snprintf(line, sizeof line, "%.3f,%.3f%s\r\n", fixX + east, fixY, after);
    return std::string(line);
  };
  const std::string beyond = point(3000.0 * mapSize);  // some thousand map windows away
  struct Case {
    const char* name;
    std::string file;
    std::wstring warning;  // empty: no box
  };
  const std::vector<Case> cases = {
      {"BLANKS.TXT", "Easting,Northing\r\n" + point(0) + point(1) + "   \r\n\t\r\n\x1A", L""},
      {"SPOILT.TXT", point(0) + point(1, "x") + point(2), L""},
      {"BEYOND.TXT", point(0) + point(1, "x") + beyond + "  \r\n\x1A",
       L"Number of points in background file: 2\r\nNumber of invalid points: 1\r\n"
       L"Number of unreadable lines skipped: 1\r\n"},
  };
  std::filesystem::create_directories(root_ + "/C/SITE");
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    std::ofstream(root_ + "/C/SITE/" + c.name, std::ios::binary) << c.file;
    ASSERT_FALSE(OpenMenu().empty());
    ASSERT_TRUE(AutomationChoosePopupMenuItem(518));
    ASSERT_TRUE(AutomationAnswerDialog(L"BACKGROUNDFILELOADKV", IDOK));
    const std::string path = "C:\\SITE\\" + std::string(c.name);
    ASSERT_TRUE(AutomationAnswerFileDialog(std::wstring(path.begin(), path.end()).c_str()));
    // A box comes before the file is counted.
    const int loaded = static_cast<int>(i) + 1;
    ASSERT_TRUE(AutomationWaitUntil([&] {
      return gBackgroundFileCount == loaded || AutomationWaitForDialog(L"MESSAGEOK", 0) != nullptr;
    }));
    HWND box = AutomationWaitForDialog(L"MESSAGEOK", 0);
    if (c.warning.empty()) {
      EXPECT_EQ(box, nullptr) << (box ? testing::PrintToString(AutomationReadControl(box, 550).text) : "");
      if (box) {
        ASSERT_TRUE(AutomationPressButton(box, IDOK));
      }
    } else {
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(AutomationWindowText(box), L"WARNING");
      EXPECT_EQ(AutomationReadControl(box, 550).text, c.warning);
      if (const char* build = getenv("ZOZOZ_BUILD_DIR")) {
        const std::string folder = std::string(build) + "/background_png";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(plat::SaveScreenPng((folder + "/points_beyond_the_map.png").c_str()));
      }
      ASSERT_TRUE(AutomationPressButton(box, IDOK));
    }
    EXPECT_TRUE(AutomationWaitUntil([&] { return gBackgroundFileCount == loaded; }));
  }
}

// The map dialogs on the running program: the size never shows below 1,
// OK without a change asks for no rebuild, Cancel gives back the marks, and
// the options take angles, sizes and guide lines as typed; a new size shows
// at once under the map's label.
TEST_F(PopupMenusProgramTest, MapDialogsTakeWhatTheyMayAndCancelKeepsTheRest) {
  ASSERT_NO_FATAL_FAILURE(StartGPSOnly(PRODUCT_RI61DI2));
  ASSERT_TRUE(AutomationWaitUntil([] { return gGPSFixReceived != 0 && gPainterReady == 1; }));
  ASSERT_TRUE(AutomationKey('S'));
  HWND dialog = AutomationWaitForDialog(L"MAPSCALE");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AutomationReadControl(dialog, 1206).text, L"meters");
  ASSERT_TRUE(AutomationSetText(dialog, 1204, L"0"));
  EXPECT_EQ(AutomationReadControl(dialog, 1204).text, L"1");
  ASSERT_TRUE(AutomationPressButton(dialog, IDCANCEL));
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
  EXPECT_EQ(gMapChangeFlags, 0);

  ASSERT_TRUE(AutomationKey('S'));
  dialog = AutomationWaitForDialog(L"MAPSCALE");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationSetText(dialog, 1204, L"30"));
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
  EXPECT_TRUE(MapSizeLabelReads(L"Map Size:   30 m"));

  const LONG size = gMapSize;
  ASSERT_TRUE(AutomationKey('Y'));
  dialog = AutomationWaitForDialog(L"DISPLAYOPTIONS31");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
  EXPECT_EQ(gMapChangeFlags, 0);
  EXPECT_EQ(gMapSize, size);

  const int cursorSize = gCursorSizeIndex;
  ASSERT_TRUE(AutomationKey('Y'));
  dialog = AutomationWaitForDialog(L"DISPLAYOPTIONS31");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationPressButton(dialog, 1219));
  EXPECT_TRUE(AutomationWaitUntil([] { return gCursorWidth == 19 && gCursorHalf == 9; }));
  ASSERT_TRUE(AutomationPressButton(dialog, IDCANCEL));
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
  EXPECT_EQ(gCursorSizeIndex, cursorSize);

  ASSERT_TRUE(AutomationKey('Y'));
  dialog = AutomationWaitForDialog(L"DISPLAYOPTIONS31");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationPressButton(dialog, 1009));
  EXPECT_TRUE(AutomationIsEnabled(GetDlgItem(dialog, 1012)));
  EXPECT_EQ(AutomationReadControl(dialog, 1011).text, L"Lines Interval:");
  ASSERT_TRUE(AutomationSetText(dialog, 1012, L"135"));
  ASSERT_TRUE(AutomationSetText(dialog, 1014, L"12.9"));
  if (const char* build = getenv("ZOZOZ_BUILD_DIR")) {
    const std::string folder = std::string(build) + "/background_png";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(plat::SaveScreenPng((folder + "/map_display_options.png").c_str()));
  }
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
  ASSERT_TRUE(AutomationRunOnUiThread([] {}));
  EXPECT_EQ(gLinesAngle, -45.0);
  EXPECT_EQ(gMapSize, 12);
  EXPECT_TRUE(MapSizeLabelReads(L"Map Size:   12 m"));
  EXPECT_EQ(gGridType, 1);
  EXPECT_EQ(gMapChangeFlags & (MAP_CHANGE_GRID_TYPE | MAP_CHANGE_LINES_ANGLE | MAP_CHANGE_MAP_SIZE),
            MAP_CHANGE_GRID_TYPE | MAP_CHANGE_LINES_ANGLE | MAP_CHANGE_MAP_SIZE);
}

// The note under the colour-map list says what the product's colour map
// paints, and the notes of the dialog are shown whole in their controls: on
// the narrow layouts, where the controls are narrowest, for every product and
// for the MG601's navigation edition; on the wide one for the longest notes.
struct NoteCase {
  int product;
  const char* name;
  const char* screen;
  const wchar_t* subject;  // null: the product or edition has no colour map
  int navEdition = 0;
};
void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.name << " " << c.screen; }

class ColourMapNoteTest : public PopupMenusProgramTest, public ::testing::WithParamInterface<NoteCase> {
 protected:
  // The lines a text control drew, joined; a line cut by the control's edges
  // goes into *cut as well.
  static std::wstring DrawnLines(HWND control, std::vector<std::wstring>* cut) {
    RECT inside{};
    AutomationRunOnUiThread([&] { GetClientRect(control, &inside); });
    std::wstring shown;
    cut->clear();
    for (const plat::DrawnText& line : plat::GetWindowTexts(control)) {
      std::wstring text = line.text;
      while (!text.empty() && text.back() == L' ') text.pop_back();
      shown += (shown.empty() ? L"" : L" ") + text;
      if (line.rect.bottom - line.rect.top < line.height || line.rect.left < inside.left ||
          line.rect.right > inside.right || line.rect.top < inside.top || line.rect.bottom > inside.bottom)
        cut->push_back(text);
    }
    return shown;
  }
};

TEST_P(ColourMapNoteTest, TheNoteNamesWhatTheColourMapPaintsAndIsShownWhole) {
  const NoteCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartGPSOnly(c.product, nullptr, c.screen, c.navEdition));
  ASSERT_TRUE(AutomationKey('Y'));
  HWND dialog = AutomationWaitForDialog(L"Map Display Options");
  ASSERT_NE(dialog, nullptr);
  const std::wstring expected =
      c.subject ? std::wstring(L"Colour Map View - Sensors positions and amplitude are represented by bars creating "
                               L"continuous colour image for ") +
                      c.subject
                : L"";
  EXPECT_EQ(AutomationReadControl(dialog, 1017).text, expected);
  for (int id : {1017, 1019}) {  // the colour-map note and the MG601's swath note
    SCOPED_TRACE(id);
    const std::wstring text = AutomationReadControl(dialog, id).text;
    std::wstring shown;
    std::vector<std::wstring> cut;
    AutomationWaitUntil([&] { return (shown = DrawnLines(GetDlgItem(dialog, id), &cut)) == text; });
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(cut.empty()) << std::string(cut[0].begin(), cut[0].end());
  }
  SaveSurveyScreen((std::string("colour_map_note_") + c.name + "_" + c.screen + ".png").c_str());
  AutomationKey(VK_ESCAPE);
  EXPECT_TRUE(AutomationWaitDialogClosed(dialog));
}

INSTANTIATE_TEST_SUITE_P(
    Products, ColourMapNoteTest,
    ::testing::Values(NoteCase{PRODUCT_RI61DI2, "ri61di2", "700x1000", L"the selected RI61-DI2 channel."},
                      NoteCase{PRODUCT_RI61RE2, "ri61re2", "700x1000", L"the selected RI61-RE2 channel."},
                      NoteCase{PRODUCT_RA31, "ra31ve2", "700x1000", L"the selected RA31-VE2 component."},
                      NoteCase{PRODUCT_RI38, "ri38", "700x1000", L"the selected RI38 component and dipole mode."},
                      NoteCase{PRODUCT_DI34, "di34", "700x1000", nullptr},
                      NoteCase{PRODUCT_RI38VI2, "ri38vi2", "700x1000",
                               L"the selected RI38-VI2 Component and Separation."},
                      NoteCase{PRODUCT_RI38VI2, "ri38vi2", "1280x800",
                               L"the selected RI38-VI2 Component and Separation."},
                      NoteCase{PRODUCT_RI384, "ri384", "700x1000", L"the selected RI38-4 Component and Separation."},
                      NoteCase{PRODUCT_MG601, "mg601", "700x1000", L"connected MG601 sensors."},
                      NoteCase{PRODUCT_MG601, "mg601", "1280x800", L"connected MG601 sensors."},
                      NoteCase{PRODUCT_MG601, "mg601_navigation", "700x1000", nullptr, 1},
                      NoteCase{PRODUCT_CS21, "cs21", "700x1000", nullptr}),
    [](const ::testing::TestParamInfo<NoteCase>& info) {
      return std::string(info.param.name) + "_" + std::string(info.param.screen);
    });

}  // namespace
