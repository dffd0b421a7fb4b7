// The RI61-RE2 alarm, the audio switches and the drift reminder.
#include "common/product.h"
#include "dialog_fixture.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"

namespace {

// Control ids of the alarm, audio options and drift reminder dialogs.
enum { ID_TYPE = 901, ID_AUDIO = 906, ID_CHANNEL = 908, ID_LEVEL = 900, ID_MIN = 902, ID_MAX = 903, ID_WIDTH = 907,
       ID_DESCENDING = 905, ID_TICKS = 1005, ID_DISCONNECT = 1006, ID_MASK_AUDIO = 1007, ID_DRIFT = 1245 };

using OptionDialogs = DialogTest;

TEST_F(OptionDialogs, AlarmEnablesWhatItsTypeUsesAndRefusesAnInvertedBand) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61RE2));
  const std::string before = FileText();
  ASSERT_NE(Open(RunGeometrySetupDialog), nullptr);  // the RI61-RE2's Geometry entry
  EXPECT_EQ(AutomationDialogTemplate(dialog_), L"ALARMRE2");
  EXPECT_EQ(Control(ID_TYPE).selection, gRE2AlarmType);
  EXPECT_EQ(Control(ID_AUDIO).selection, gRE2AlarmAudio);
  EXPECT_EQ(Control(ID_CHANNEL).selection, gRE2AlarmChannel);
  EXPECT_EQ(Control(ID_WIDTH).items.size(), 10u);
  EXPECT_EQ(Control(ID_DESCENDING).items, (std::vector<std::wstring>{L"1 Sample", L"2 Samples"}));
  EXPECT_EQ(Text(ID_LEVEL), Shown("%.1f", gRE2AmplitudeAlarm));
  EXPECT_EQ(Text(ID_MAX), Shown("%.1f", gRE2MaxAmplitude));

  struct Enabled {
    int type;
    bool audio, level, band;
  };
  // Type 0 disables everything. Type 1 enables audio, channel and level. Type 2 enables audio,
  // channel and the four band controls.
  for (const Enabled& e : {Enabled{0, false, false, false}, Enabled{1, true, true, false}, Enabled{2, true, false, true}}) {
    Choose(ID_TYPE, e.type);
    EXPECT_EQ(Control(ID_AUDIO).enabled, e.audio) << e.type;
    EXPECT_EQ(Control(ID_CHANNEL).enabled, e.audio) << e.type;
    EXPECT_EQ(Control(ID_LEVEL).enabled, e.level) << e.type;
    for (int id : {ID_MIN, ID_MAX, ID_WIDTH, ID_DESCENDING}) EXPECT_EQ(Control(id).enabled, e.band) << e.type;
  }
  // A minimum above the maximum gives the order message, and a negative value gives the range
  // message.
  Type(ID_MIN, L"2000");
  EXPECT_EQ(OKRefused(), L"Minimum Amplitude Level must not be above Maximum Amplitude Level.");
  Type(ID_MIN, L"-5");
  EXPECT_EQ(OKRefused(), L"Minimum Amplitude Level (mV) must be a number from 0 to 100000.");
  Type(ID_MIN, L"60");
  Choose(ID_WIDTH, 2);
  // The refused OKs must not have written the file.
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Close(IDOK), 1);
  // Type 2, the last chosen in the loop, is stored with the new minimum and width.
  ExpectFileChange(before, FileText(),
                   {{&gRE2AlarmType, "2"}, {&gRE2MinAmplitude, "60.000000"}, {&gRE2AnomalyWidth, "2"}});
}

TEST_F(OptionDialogs, AudioOptionsClearedStoreZeros) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  // All three switches are turned on and saved, so the compared file has them set.
  gAudioTicks = gDisconnectAlarm = gGPSMaskAudio = 1;
  LoadSaveSettings(SETTINGS_SAVE);
  const std::string before = FileText();
  ASSERT_NE(Open(RunAudioOptionsDialog), nullptr);
  for (int id : {ID_TICKS, ID_DISCONNECT, ID_MASK_AUDIO}) {
    EXPECT_EQ(Control(id).check, BST_CHECKED);
    AutomationSetCheck(dialog_, id, false);
  }
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(FileText(), before);
  ASSERT_NE(Open(RunAudioOptionsDialog), nullptr);
  for (int id : {ID_TICKS, ID_DISCONNECT, ID_MASK_AUDIO}) AutomationSetCheck(dialog_, id, false);
  EXPECT_EQ(Close(IDOK), 1);
  ExpectFileChange(before, FileText(), {{&gAudioTicks, "0"}, {&gDisconnectAlarm, "0"}, {&gGPSMaskAudio, "0"}});
}

TEST_F(OptionDialogs, DriftReminderSetsItsPeriod) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI384));
  const std::string before = FileText();
  ASSERT_NE(Open(RunDriftReminderDialog), nullptr);
  EXPECT_EQ(Control(ID_DRIFT).selection, gDriftReminderIndex);
  Choose(ID_DRIFT, 4);
  EXPECT_EQ(Close(IDOK), 1);
  // Item 4 gives 1.5 h = 1.5 * 3600 * 1000 = 5400000 ms, while the file stores only the index.
  EXPECT_EQ(gDriftReminderMs, 5400000);
  ExpectFileChange(before, FileText(), {{&gDriftReminderIndex, "4"}});
  ASSERT_NE(Open(RunDriftReminderDialog), nullptr);
  EXPECT_EQ(Text(ID_DRIFT), L"1.5 hour");
  // Item 6 gives a period of 0 ms.
  Choose(ID_DRIFT, 6);
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gDriftReminderMs, 0);
}

}  // namespace
