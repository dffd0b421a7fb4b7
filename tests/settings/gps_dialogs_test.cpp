// GPS Port Setup (wide and narrow), the GPS Warning Mask and the coordinate
// display units.
#include "common/app_globals.h"
#include "common/product.h"
#include "dialog_fixture.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"

namespace {

// Control ids for the three dialogs. The *_LABEL ids are texts whose wording follows the NMEA
// type, and the ID_MASK_* ids belong to the warning mask dialog.
enum { ID_INPUT = 1163, ID_NMEA = 1164, ID_PORT = 1165, ID_BAUD = 1166, ID_PARITY = 1167, ID_DATA_BITS = 1168,
       ID_STOP_BITS = 1169, ID_WARNING = 1246, ID_QUALITY = 1248, ID_DILUTION = 1247, ID_SATELLITES = 1249,
       ID_AUDIO = 602, ID_SLAM = 1306, ID_RTS = 1170, ID_WARNING_LABEL = 1255, ID_QUALITY_LABEL = 1240,
       ID_DILUTION_LABEL = 1254, ID_SATELLITES_LABEL = 1241, ID_MASK_WARNING = 1250, ID_MASK_DILUTION = 1252,
       ID_MASK_SATELLITES = 1253, ID_MASK_AUDIO = 604, ID_UNITS = 1004 };

using GPSDialogs = DialogTest;

TEST_F(GPSDialogs, PortSetupShowsTheSettingsFollowsTheTypeAndWritesTheChoices) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RA31));
  const std::string before = FileText();
  ASSERT_NE(Open(RunGPSPortSetupDialog), nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog_), L"GPSINPUT");
  // Pairs each list with the setting that selects it. The satellites list starts at 3, so 5
  // satellites is item 2.
  const std::pair<int, int> lists[] = {{ID_INPUT, gGPSEnabled},           {ID_NMEA, gNMEAType},
                                       {ID_PORT, gGPSComPort},            {ID_BAUD, gGPSBaudIndex},
                                       {ID_PARITY, gGPSParityIndex},      {ID_DATA_BITS, gGPSDataBitsIndex},
                                       {ID_STOP_BITS, gGPSStopBitsIndex}, {ID_WARNING, gGPSWarningEnabled},
                                       {ID_QUALITY, gGPSQualityMask},     {ID_SATELLITES, gGPSMinSatellites - 3},
                                       {ID_RTS, gRTSUnits}};
  for (const auto& list : lists) EXPECT_EQ(Control(list.first).selection, list.second) << list.first;
  // The NMEA type list offers nine types.
  EXPECT_EQ(Control(ID_NMEA).items.size(), 9u);
  EXPECT_EQ(Text(ID_DILUTION), Shown("%.1f", gGPSDilutionLimit));
  EXPECT_EQ(Text(ID_DILUTION_LABEL), L"HDOP:");
  EXPECT_EQ(Control(ID_AUDIO).check, gGPSMaskAudio ? BST_CHECKED : BST_UNCHECKED);
  // The SLAM check box starts disabled; choosing item 7 at 393 enables it.
  EXPECT_FALSE(Control(ID_SLAM).enabled);

  // Item 5 disables all four mask controls and relabels them N/A.
  Choose(ID_NMEA, 5);  // GLL: no mask
  for (int id : {ID_WARNING_LABEL, ID_QUALITY_LABEL, ID_DILUTION_LABEL, ID_SATELLITES_LABEL})
    EXPECT_EQ(Text(id), L"N/A");
  for (int id : {ID_WARNING, ID_QUALITY, ID_DILUTION, ID_SATELLITES}) EXPECT_FALSE(Control(id).enabled);
  Choose(ID_NMEA, 7);  // RTS pseudo-GGA
  EXPECT_TRUE(Control(ID_SLAM).enabled);
  EXPECT_TRUE(Control(ID_RTS).enabled);
  // Item 4 brings the labels back, with the dilution label reading Quality[m].
  Choose(ID_NMEA, 4);
  EXPECT_EQ(Text(ID_DILUTION_LABEL), L"Quality[m]:");
  EXPECT_EQ(Text(ID_WARNING_LABEL), L"Warning:");
  // None of these type changes may reach the file on Cancel.
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(FileText(), before);

  ASSERT_NE(Open(RunGPSPortSetupDialog), nullptr);
  Choose(ID_INPUT, 0);
  Choose(ID_BAUD, 3);
  // Item 9 is 9 + 3 = 12 satellites, as checked at 409.
  Choose(ID_SATELLITES, 9);
  Type(ID_DILUTION, L"2.5");
  EXPECT_EQ(Close(IDOK), 1);
  // With GPS input set to item 0, OK also leaves gMapVisible at 0.
  EXPECT_EQ(gMapVisible, 0);
  EXPECT_EQ(gGPSMinSatellites, 12);
  // Only these four lines may differ; the dilution limit is written with six decimals.
  ExpectFileChange(before, FileText(),
                   {{&gGPSEnabled, "0"}, {&gGPSBaudIndex, "3"}, {&gGPSMinSatellites, "12"},
                    {&gGPSDilutionLimit, "2.500000"}});
}

TEST_F(GPSDialogs, PortSetupRefusesABadDilutionAndAPortTheInstrumentUses) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  const std::string before = FileText();
  ASSERT_NE(Open(RunGPSPortSetupDialog), nullptr);
  Type(ID_DILUTION, L"0");
  // 0 is below the lower limit of 0.1.
  EXPECT_EQ(OKRefused(), L"Dilution must be a number from 0.1 to 99.9.");
  Type(ID_DILUTION, L"4.0");
  Choose(ID_INPUT, 1);
  // With GPS enabled, choosing the instrument's own port is refused by name, and neither refusal
  // may write the file.
  Choose(ID_PORT, gInstrumentComPort);
  EXPECT_EQ(OKRefused(), L"Serial Port COM4 Assigned to Instrument and GPS, please change port selection.");
  EXPECT_EQ(FileText(), before);
  // A disabled GPS opens no port.
  Choose(ID_INPUT, 0);
  // Once input is off, the same port is accepted and stored.
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gGPSComPort, gInstrumentComPort);
}

TEST_F(GPSDialogs, NarrowPortSetupOnANarrowScreenHasNoSLAMChoice) {
  // The screen size given here makes the dialog load its narrow layout.
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2, 0, "560x1000"));
  // Set before opening: the narrow layout has no SLAM control, so OK stores 0 even with type 7
  // chosen.
  gSLAMPseudoGGA = 1;
  ASSERT_NE(Open(RunGPSPortSetupDialog), nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog_), L"GPSINPUTNARROW");
  EXPECT_EQ(Text(ID_DILUTION_LABEL), L"HDOP");  // the narrow layout's labels have no colons
  EXPECT_EQ(Control(ID_SLAM).hwnd, nullptr);
  Choose(ID_NMEA, 7);
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gSLAMPseudoGGA, 0);
  EXPECT_EQ(gNMEAType, 7);
}

TEST_F(GPSDialogs, WarningMaskShowsTheMaskAndWritesIt) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI38));
  gNMEAType = 4;  // LLQ
  // Saving now puts the LLQ type into the file that is compared.
  LoadSaveSettings(SETTINGS_SAVE);
  const std::string before = FileText();
  ASSERT_NE(Open(RunGPSMaskDialog), nullptr);
  EXPECT_EQ(Control(ID_MASK_WARNING).selection, gGPSWarningEnabled);
  EXPECT_EQ(Control(ID_MASK_SATELLITES).selection, gGPSMinSatellites - 3);
  // Together with 452, the list shows the text 5, so 5 satellites is selected at item 2.
  EXPECT_EQ(Text(ID_MASK_SATELLITES), L"5");
  EXPECT_EQ(Text(ID_MASK_DILUTION), Shown("%.1f", gGPSDilutionLimit));
  // The mask dialog's label uses the same id as the port dialog's, worded for LLQ.
  EXPECT_EQ(Text(ID_DILUTION_LABEL), L"Quality (m):");
  Type(ID_MASK_DILUTION, L"x");
  // A non-number is refused with the same message as an out-of-range value.
  EXPECT_EQ(OKRefused(), L"Dilution must be a number from 0.1 to 99.9.");
  Type(ID_MASK_DILUTION, L"6");
  AutomationSetCheck(dialog_, ID_MASK_AUDIO, false);
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(FileText(), before);

  ASSERT_NE(Open(RunGPSMaskDialog), nullptr);
  Type(ID_MASK_DILUTION, L"6");
  // Item 0 is 3 satellites, written as "3".
  Choose(ID_MASK_SATELLITES, 0);
  AutomationSetCheck(dialog_, ID_MASK_AUDIO, false);
  EXPECT_EQ(Close(IDOK), 1);
  ExpectFileChange(before, FileText(),
                   {{&gGPSDilutionLimit, "6.000000"}, {&gGPSMinSatellites, "3"}, {&gGPSMaskAudio, "0"}});
}

TEST_F(GPSDialogs, CoordinateUnitsOfGridTypesStartAtMetresAndCancelKeepsTheSetting) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  gNMEAType = 3;  // LLK
  // Metres are saved before opening, so the file and the list start from setting 0.
  gCoordDisplayUnits = 0;
  LoadSaveSettings(SETTINGS_SAVE);
  const std::string before = FileText();
  ASSERT_NE(Open(RunCoordinatesUnitsDialog), nullptr);
  // For the LLK grid type, three units are offered.
  EXPECT_EQ(Control(ID_UNITS).items, (std::vector<std::wstring>{L"meters", L"feet", L"US Survey Feet"}));
  EXPECT_EQ(Text(ID_UNITS), L"meters");
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(gCoordDisplayUnits, 0);
  EXPECT_EQ(FileText(), before);

  ASSERT_NE(Open(RunCoordinatesUnitsDialog), nullptr);
  Choose(ID_UNITS, 2);
  EXPECT_EQ(Close(IDOK), 1);
  // Item 2 is stored as 3, so the stored code is not the list position.
  ExpectFileChange(before, FileText(), {{&gCoordDisplayUnits, "3"}});

  // For NMEA type 1, four units are listed, and stored code 3 shows as UTM US Feet; item 0 stores
  // 0.
  gNMEAType = 1;
  ASSERT_NE(Open(RunCoordinatesUnitsDialog), nullptr);
  EXPECT_EQ(Control(ID_UNITS).items.size(), 4u);
  EXPECT_EQ(Text(ID_UNITS), L"UTM US Feet");
  Choose(ID_UNITS, 0);
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gCoordDisplayUnits, 0);
}

}  // namespace
