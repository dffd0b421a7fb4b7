// System Setup driven for every product and edition: what it shows, what
// OK writes, that Cancel writes nothing, and the entries it refuses (filter
// factors, a port given to two devices, the antenna height).
#include "common/app_globals.h"
#include "common/product.h"
#include "dialog_fixture.h"
#include "message_box_recorder.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"
#include "param_names.h"

namespace {

// Control IDs of the System Setup dialog, as the tests pass them to Control, Choose, Type and
// Text.
enum { ID_STATE = 1126, ID_PORT = 1125, ID_GPS_PORT = 1134, ID_TYPE = 1121, ID_SECOND = 1122, ID_SENSORS = 910,
       ID_FACTOR_LEFT = 914, ID_FACTOR_RIGHT = 915, ID_PAUSE = 1136, ID_SPEED = 1138, ID_COORDINATES = 1244,
       ID_DRIFT = 1245, ID_TICKS = 603, ID_DISCONNECT = 601, ID_TILT_STATE = 1127, ID_TILT_PORT = 1135,
       ID_HEIGHT = 1309, ID_STATE_LABEL = 1001, ID_SOFT_MARKER = 911 };

// A product-specific edit made on top of the port and pause key. Choosing item index in list id
// must make the saved line of setting read line.
struct ProductChoice {
  int id;       // a list the product has
  int index;    // the item chosen
  const void* setting;
  const char* line;  // what its file line then holds
};

// One run of the parameterised test: Prepare gets product and navEdition, the dialog must show
// layout and stateLabel, and OK must save choice.
struct SystemCase {
  int product;
  int navEdition;
  const wchar_t* layout;
  const wchar_t* stateLabel;
  int typeItems;  // items of the type list, 0 when it has none
  ProductChoice choice;
};

// RI61-DI2 appears twice. Edition 0 has the SYSTEMTILT61 layout, 5 type items and the tilt
// controls; edition 1 has SYSTEM, 4 items and no tilt controls.
const SystemCase kProducts[] = {
    {PRODUCT_MG601, 0, L"SYSTMG601", L"MG601 State:", 0, {ID_SENSORS, 0, &gSensorCount, "0"}},
    {PRODUCT_RI61RE2, 0, L"SYSTEMRE2", L"RI61-RE2 State:", 2, {ID_TYPE, 1, &gRI61Type, "1"}},
    {PRODUCT_RI61DI2, 0, L"SYSTEMTILT61", L"RI61-DI2 State:", 5, {ID_TYPE, 4, &gRI61Type, "4"}},
    {PRODUCT_RI61DI2, 1, L"SYSTEM", L"RI61-DI2 State:", 4, {ID_TYPE, 3, &gRI61Type, "3"}},
    {PRODUCT_RA31, 0, L"SYSTEM", L"RA31-VE2 State:", 2, {ID_TYPE, 1, &gRA31Type, "1"}},
    {PRODUCT_RI38, 1, L"SYSTEM", L"RI38 State:", 0, {ID_SPEED, 2, &gSpeedUnits, "2"}},
    {PRODUCT_DI34, 0, L"SYSTEM", L"DI34-3 State:", 0, {ID_SPEED, 3, &gSpeedUnits, "3"}},
    {PRODUCT_RI38VI2, 0, L"SYSTEM", L"RI38-VI2 State:", 2, {ID_TYPE, 1, &gRI38VI2Type, "1"}},
    {PRODUCT_RI384, 0, L"SYSTRI384", L"RI38-4 State:", 2, {ID_DRIFT, 6, &gDriftReminderIndex, "6"}},
    {PRODUCT_CS21, 0, L"SYSTEMCS21", L"DuoCoil State:", 3, {ID_DRIFT, 3, &gDriftReminderIndex, "3"}},
};

// Names each case by its program title, which PrintedParamName turns into the test name.
void PrintTo(const SystemCase& c, std::ostream* os) { *os << ProductTitle(c.product, c.navEdition); }

class SystemSetupProducts : public DialogTest, public ::testing::WithParamInterface<SystemCase> {};

TEST_P(SystemSetupProducts, ShowsTheSettingsCancelKeepsThemOKWritesTheEdits) {
  const SystemCase& c = GetParam();
  // before is the file text both cases are judged against: Cancel must leave it equal, and OK may
  // change only the listed lines.
  ASSERT_NO_FATAL_FAILURE(Prepare(c.product, c.navEdition));
  const std::string before = FileText();

  ASSERT_NE(Open(RunSystemSetupDialog), nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog_), c.layout);
  EXPECT_EQ(Text(ID_STATE_LABEL), c.stateLabel);
  EXPECT_EQ(Control(ID_STATE).selection, gInstrumentEnabled);
  EXPECT_EQ(Control(ID_PORT).selection, gInstrumentComPort);
  // The last of the 99 port items is COM99:, so item i reads COM(i+1) and a selection equals the
  // stored port index.
  EXPECT_EQ(Control(ID_PORT).items.size(), 99u);
  EXPECT_EQ(Control(ID_PORT).items[98], L"COM99:");
  EXPECT_EQ(Control(ID_GPS_PORT).selection, gGPSComPort);
  EXPECT_EQ(Control(ID_PAUSE).selection, gPauseKey);
  EXPECT_EQ(Control(ID_SPEED).selection, gSpeedUnits);
  EXPECT_EQ(Control(ID_COORDINATES).selection, gCoordDisplayUnits);
  EXPECT_EQ(Control(ID_TICKS).check, gAudioTicks ? BST_CHECKED : BST_UNCHECKED);
  EXPECT_EQ(Control(ID_DISCONNECT).check, gDisconnectAlarm ? BST_CHECKED : BST_UNCHECKED);
  // A hidden type list counts as 0 items, which matches the rows whose typeItems is 0.
  EXPECT_EQ(Control(ID_TYPE).visible ? Control(ID_TYPE).items.size() : 0u, static_cast<size_t>(c.typeItems));
  // The tilt-meter state control exists only for RI61-DI2 edition 0.
  EXPECT_EQ(Control(ID_TILT_STATE).hwnd != nullptr, c.product == PRODUCT_RI61DI2 && !c.navEdition);

  // Every edit here, including the flipped ticks box, must vanish on Cancel, which closes with 0.
  Choose(ID_PORT, 8);
  Choose(c.choice.id, c.choice.index);
  AutomationSetCheck(dialog_, ID_TICKS, !gAudioTicks);
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(FileText(), before);

  // A second dialog is needed because Close ended the first. The ticks box is left alone this
  // time, so only three lines are expected to change.
  ASSERT_NE(Open(RunSystemSetupDialog), nullptr);
  Choose(ID_PORT, 8);
  Choose(ID_PAUSE, 2);
  Choose(c.choice.id, c.choice.index);
  // OK closes with 1 and saves. Port item 8 is written as "8" and pause item 2 as "2".
  EXPECT_EQ(Close(IDOK), 1);
  ExpectFileChange(before, FileText(),
                   {{&gInstrumentComPort, "8"}, {&gPauseKey, "2"}, {c.choice.setting, c.choice.line}});
}

INSTANTIATE_TEST_SUITE_P(Products, SystemSetupProducts, ::testing::ValuesIn(kProducts), PrintedParamName());

using SystemSetup = DialogTest;

TEST_F(SystemSetup, RI61RE2FilterFactorsOutsideTheirRangeAreRefusedWithTheInstrumentsMessage) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61RE2));
  const std::string before = FileText();
  ASSERT_NE(Open(RunSystemSetupDialog), nullptr);
  Choose(ID_SENSORS, 0);  // one sensor: the right factor is not used
  EXPECT_EQ(Text(ID_FACTOR_RIGHT), L"N/A");
  EXPECT_FALSE(Control(ID_FACTOR_RIGHT).enabled);
  Choose(ID_SENSORS, 1);
  EXPECT_TRUE(Control(ID_FACTOR_RIGHT).enabled);
  // 1200 is above the stated range of 125 to 1000. OKRefused gives back the text of the box raised
  // when OK is refused.
  Type(ID_FACTOR_LEFT, L"1200");
  EXPECT_EQ(OKRefused(),
            L"Entered Filter Factor for Left Coil ( 1200.0 )\r\n is out of valid range ( 125 to 1000 ).\r\n"
            L"Program restores previous value ( 310.0 )\r\n");
  EXPECT_EQ(gRecordedBoxCaption, L"Filter Factor Left Coil");
  // The refused entry is replaced by the previous value, shown with one decimal.
  EXPECT_EQ(Text(ID_FACTOR_LEFT), L"310.0");
  Type(ID_FACTOR_RIGHT, L"99");
  // Only the start of the message is compared; 99 is under the lower bound of 125.
  EXPECT_EQ(OKRefused().rfind(L"Entered Filter Factor for Right Coil ( 99.0 )\r\n", 0), 0u);
  EXPECT_EQ(gRecordedBoxCaption, L"Filter Factor Right Coil");
  // Neither refused OK wrote the file.
  EXPECT_EQ(FileText(), before);
  Type(ID_FACTOR_RIGHT, L"400");
  EXPECT_EQ(Close(IDOK), 1);
  // The accepted 400 becomes the right factor and the old 310 becomes the previous value. The
  // coefficient works out to (400 + 44) / 128 = 3.46875.
  EXPECT_EQ(gFilterFactorRight, 400.0);
  EXPECT_EQ(gFilterFactorRightPrev, 310.0);
  EXPECT_DOUBLE_EQ(gFilterCoefRight, (400.0 + 44.0) / 128.0);
  // Factors are saved with six decimals.
  ExpectFileChange(before, FileText(), {{&gFilterFactorRight, "400.000000"}});
}

// The DuoCoil type and the baud rate its port opens at are kept in the
// settings file and come back at the next start.
TEST_F(SystemSetup, CS21TypeAndBaudRateAreStoredAndReloaded) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_CS21));
  const std::string before = FileText();
  ASSERT_NE(Open(RunSystemSetupDialog), nullptr);
  EXPECT_EQ(Control(ID_SECOND).selection, 0);  // 9600, the instrument's rate
  EXPECT_TRUE(Control(ID_TYPE).enabled);
  EXPECT_TRUE(Control(ID_SECOND).enabled);
  // The CS21 type is kept in gRI38VI2Type, the same setting the RI38-VI2 row uses.
  Choose(ID_TYPE, 1);
  Choose(ID_SECOND, 3);
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gInstrumentBaudIndex, 3);
  ExpectFileChange(before, FileText(), {{&gRI38VI2Type, "1"}, {&gInstrumentBaudIndex, "3"}});
  // Zeroing both values before SETTINGS_LOAD shows that the values checked next came from the
  // file.
  gRI38VI2Type = 0;
  gInstrumentBaudIndex = 0;
  LoadSaveSettings(SETTINGS_LOAD);
  EXPECT_EQ(gRI38VI2Type, 1);
  EXPECT_EQ(gInstrumentBaudIndex, 3);
  // The reopened dialog must select the reloaded values.
  ASSERT_NE(Open(RunSystemSetupDialog), nullptr);
  EXPECT_EQ(Control(ID_TYPE).selection, 1);
  EXPECT_EQ(Control(ID_SECOND).selection, 3);
  EXPECT_EQ(Close(IDCANCEL), 0);
  // Set back to 0 so the values stored here do not linger in the globals.
  gRI38VI2Type = 0;
  gInstrumentBaudIndex = 0;
}

// The soft-marker key choice of the products that show it is kept in the
// settings file and comes back at the next start.
TEST_F(SystemSetup, SoftMarkerKeyIsStoredAndReloaded) {
  // Each of the three products starts with soft-marker item 1 selected, and each runs the same
  // save and reload round trip.
  for (int product : {PRODUCT_RI61RE2, PRODUCT_RI384, PRODUCT_CS21}) {
    SCOPED_TRACE(product);
    ASSERT_NO_FATAL_FAILURE(Prepare(product));
    const std::string before = FileText();
    ASSERT_NE(Open(RunSystemSetupDialog), nullptr);
    EXPECT_EQ(Control(ID_SOFT_MARKER).selection, 1);
    Choose(ID_SOFT_MARKER, 0);
    EXPECT_EQ(Close(IDOK), 1);
    ExpectFileChange(before, FileText(), {{&gSoftMarkerKey, "0"}});
    // Set to 1, not the saved 0, so only the file can bring back 0.
    gSoftMarkerKey = 1;
    LoadSaveSettings(SETTINGS_LOAD);
    EXPECT_EQ(gSoftMarkerKey, 0);
    ASSERT_NE(Open(RunSystemSetupDialog), nullptr);
    EXPECT_EQ(Control(ID_SOFT_MARKER).selection, 0);
    EXPECT_EQ(Close(IDCANCEL), 0);
    // Back to 1, the selection the next pass expects to find.
    gSoftMarkerKey = 1;
  }
}

TEST_F(SystemSetup, APortIsNeverGivenToTwoDevices) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  gGPSEnabled = 1;
  const std::string before = FileText();
  ASSERT_NE(Open(RunSystemSetupDialog), nullptr);
  // Gives the GPS the instrument's own port. With the instrument's index 3, the box names COM4.
  Choose(ID_GPS_PORT, gInstrumentComPort);
  EXPECT_EQ(OKRefused(), L"Serial Port COM4 Assigned to Instrument and GPS, please change port selection.");
  EXPECT_EQ(gRecordedBoxCaption, L"Serial Port Issue");
  // Item 5 is COM6, which the tilt port then also takes.
  Choose(ID_GPS_PORT, 5);
  // Turning the tilt meter on enables its port list.
  Choose(ID_TILT_STATE, 1);
  EXPECT_TRUE(Control(ID_TILT_PORT).enabled);
  Choose(ID_TILT_PORT, 5);
  EXPECT_EQ(OKRefused(), L"Serial Port COM6 Assigned to GPS and Tilt Meter, please change port selection.");
  // Item 3 is the instrument's COM4.
  Choose(ID_TILT_PORT, 3);
  EXPECT_EQ(OKRefused(), L"Serial Port COM4 Assigned to Instrument and Tilt Meter, please change port selection.");
  // Item 7 clashes with nothing, so the next refusal comes from the height: 12 is over 9.99.
  Choose(ID_TILT_PORT, 7);
  Type(ID_HEIGHT, L"12");
  EXPECT_EQ(OKRefused(), L"GPS Antenna Height (metres) must be a number from 0 to 9.99.");
  Type(ID_HEIGHT, L"2.5");
  // No refused OK has written the file.
  EXPECT_EQ(FileText(), before);
  // With the instrument disabled its port is free for the GPS.
  Choose(ID_STATE, 0);
  // Disabling the instrument disables the tilt state control, yet the tilt choices made earlier
  // are still saved as enabled on port 7.
  EXPECT_FALSE(Control(ID_TILT_STATE).enabled);
  Choose(ID_GPS_PORT, gInstrumentComPort);
  EXPECT_EQ(Close(IDOK), 1);
  // The GPS port is saved as 3, the instrument's index, and the height as 2.5 with six decimals.
  ExpectFileChange(before, FileText(),
                   {{&gInstrumentEnabled, "0"}, {&gGPSComPort, "3"}, {&gTiltEnabled, "1"}, {&gTiltComPort, "7"},
                    {&gGPSAntennaHeight, "2.500000"}});
}

}  // namespace
