// The RI61-RE2 target alarm, the audio switches and the drift reminder.
#include "common/product.h"
#include "settings/dialog_kit.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

namespace {

// Control identifiers that the handlers below pass to the dialog helpers. They are grouped by
// dialog, not sorted by value.
enum {
  ID_ALARM_TYPE = 901,
  ID_ALARM_AUDIO = 906,
  ID_ALARM_CHANNEL = 908,
  ID_AMPLITUDE = 900,
  ID_MIN_AMPLITUDE = 902,
  ID_MAX_AMPLITUDE = 903,
  ID_ANOMALY_WIDTH = 907,
  ID_DESCENDING = 905,
  ID_TICKS = 1005,
  ID_DISCONNECT = 1006,
  ID_MASK_AUDIO = 1007,
  ID_DRIFT = 1245,
};

// The alarm lists' items, in the order the instrument's alarm names them.
const WCHAR* const kAlarmItems[21] = {
    L"Early Channel", L"Late Channel", L"Filtered Channel", L"Disabled",   L"Simple",     L"Enhanced",
    L"None",          L"Voice Indication", L"Ringing",      L"3 Samples",  L"5 Samples",  L"7 Samples",
    L"9 Samples",     L"11 Samples",   L"13 Samples",       L"15 Samples", L"17 Samples", L"19 Samples",
    L"21 Samples",    L"1 Sample",     L"2 Samples"};

// Amplitudes in mV, as far as the instrument reads.
const double kAmplitudeMax = 100000.0;
// Every amplitude field accepts 0 to kAmplitudeMax. Each uses the same "%.1f" format that
// InitAlarm uses to show it.
const NumberField kAmplitude = {ID_AMPLITUDE, L"Amplitude Alarm Level (mV)", 0.0, kAmplitudeMax, "%.1f", false};
const NumberField kMinAmplitude = {ID_MIN_AMPLITUDE, L"Minimum Amplitude Level (mV)", 0.0, kAmplitudeMax, "%.1f",
                                   false};
const NumberField kMaxAmplitude = {ID_MAX_AMPLITUDE, L"Maximum Amplitude Level (mV)", 0.0, kAmplitudeMax, "%.1f",
                                   false};

// Which controls an alarm type uses: none when disabled, the single level
// for the simple alarm, the band and its shape for the enhanced one.
void EnableAlarmControls(HWND dialog, int type) {
  // Only type 1 or 2 enables anything. Type 0, or any value outside 0..2, greys every alarm
  // control.
  bool simple = type == 1, enhanced = type == 2;
  EnableControl(dialog, ID_ALARM_AUDIO, simple || enhanced);
  EnableControl(dialog, ID_ALARM_CHANNEL, simple || enhanced);
  EnableControl(dialog, ID_AMPLITUDE, simple);
  // The band limits, the anomaly width and the descending-readings list belong to the enhanced
  // alarm alone.
  for (int id : {ID_MIN_AMPLITUDE, ID_MAX_AMPLITUDE, ID_ANOMALY_WIDTH, ID_DESCENDING}) EnableControl(dialog, id, enhanced);
}

void InitAlarm(HWND dialog) {
  // The slice starts at item 3 ("Disabled", "Simple", "Enhanced"), so list index 0..2 is the same
  // number as gRE2AlarmType.
  FillList(dialog, ID_ALARM_TYPE, kAlarmItems + 3, 3, gRE2AlarmType);
  // Items 6..8 give audio index 0 "None", 1 "Voice Indication" and 2 "Ringing".
  FillList(dialog, ID_ALARM_AUDIO, kAlarmItems + 6, 3, gRE2AlarmAudio);
  FillList(dialog, ID_ALARM_CHANNEL, kAlarmItems, 3, gRE2AlarmChannel);
  ShowNumber(dialog, ID_AMPLITUDE, "%.1f", gRE2AmplitudeAlarm);
  ShowNumber(dialog, ID_MIN_AMPLITUDE, "%.1f", gRE2MinAmplitude);
  ShowNumber(dialog, ID_MAX_AMPLITUDE, "%.1f", gRE2MaxAmplitude);
  // Items 9..18 give width index 0 "3 Samples" up to 9 "21 Samples".
  FillList(dialog, ID_ANOMALY_WIDTH, kAlarmItems + 9, 10, gRE2AnomalyWidth);
  // Items 19..20 give index 0 "1 Sample" and 1 "2 Samples".
  FillList(dialog, ID_DESCENDING, kAlarmItems + 19, 2, gRE2DescendingReadings);
  // Greys controls to match the stored type, so the dialog opens in the same state that a
  // selection change would leave.
  EnableAlarmControls(dialog, gRE2AlarmType);
}

void AlarmTypeChanged(HWND dialog, int id, int code) {
  // Runs on each selection change, so the greyed set follows the list before OK is pressed.
  if (id == ID_ALARM_TYPE && code == CBN_SELCHANGE) EnableAlarmControls(dialog, ChosenItem(dialog, ID_ALARM_TYPE, 0));
}

bool ApplyAlarm(HWND dialog) {
  double amplitude, minimum, maximum;
  // All three numbers are read before any setting is written. A failure on any field returns false
  // and leaves every alarm setting as it was.
  if (!ReadNumberFieldIfUsable(dialog, kAmplitude, gRE2AmplitudeAlarm, &amplitude)) return false;
  if (!ReadNumberFieldIfUsable(dialog, kMinAmplitude, gRE2MinAmplitude, &minimum)) return false;
  if (!ReadNumberFieldIfUsable(dialog, kMaxAmplitude, gRE2MaxAmplitude, &maximum)) return false;
  if (minimum > maximum) {
    // The band is refused only while its fields can be edited, that is, when they are enabled.
    if (IsWindowEnabled(GetDlgItem(dialog, ID_MIN_AMPLITUDE))) {
      RefuseEntry(dialog, ID_MIN_AMPLITUDE, L"WARNING",
                  L"Minimum Amplitude Level must not be above Maximum Amplitude Level.");
      return false;
    }
    minimum = gRE2MinAmplitude;  // greyed: the band in force stays
    maximum = gRE2MaxAmplitude;
  }
  // Values are committed only after every check has passed.
  gRE2AlarmType = ChosenItem(dialog, ID_ALARM_TYPE, gRE2AlarmType);
  gRE2AlarmAudio = ChosenItem(dialog, ID_ALARM_AUDIO, gRE2AlarmAudio);
  gRE2AlarmChannel = ChosenItem(dialog, ID_ALARM_CHANNEL, gRE2AlarmChannel);
  gRE2AmplitudeAlarm = amplitude;
  gRE2MinAmplitude = minimum;
  gRE2MaxAmplitude = maximum;
  gRE2AnomalyWidth = ChosenItem(dialog, ID_ANOMALY_WIDTH, gRE2AnomalyWidth);
  gRE2DescendingReadings = ChosenItem(dialog, ID_DESCENDING, gRE2DescendingReadings);
  return true;
}

void InitAudio(HWND dialog) {
  SetCheck(dialog, ID_TICKS, gAudioTicks);
  SetCheck(dialog, ID_DISCONNECT, gDisconnectAlarm);
  SetCheck(dialog, ID_MASK_AUDIO, gGPSMaskAudio);
}

bool ApplyAudio(HWND dialog) {
  // The three check boxes cannot hold a bad value, so this apply always succeeds.
  gAudioTicks = IsChecked(dialog, ID_TICKS);
  gDisconnectAlarm = IsChecked(dialog, ID_DISCONNECT);
  gGPSMaskAudio = IsChecked(dialog, ID_MASK_AUDIO);
  return true;
}

void InitDrift(HWND dialog) {
  // The order matches gDriftReminderIndex: 0 "15 min" through 5 "2 hours", then 6 "Never".
  static const WCHAR* const kTimes[] = {L"15 min", L"30 min", L"45 min", L"1 hour", L"1.5 hour", L"2 hours", L"Never"};
  FillList(dialog, ID_DRIFT, kTimes, 7, gDriftReminderIndex);
}

bool ApplyDrift(HWND dialog) {
  gDriftReminderIndex = ChosenItem(dialog, ID_DRIFT, gDriftReminderIndex);
  // Keeps the millisecond interval in step with the index. A result of 0 seconds ("Never") stays 0
  // ms.
  gDriftReminderMs = GetDriftReminderSeconds(gDriftReminderIndex) * 1000;
  return true;
}

// Only the alarm dialog has a command handler, which re-greys controls when the type changes. None
// of the three has a cancel handler.
const SetupDialogBehaviour kAlarm = {0, false, true, InitAlarm, ApplyAlarm, AlarmTypeChanged, nullptr};
const SetupDialogBehaviour kAudio = {0, false, true, InitAudio, ApplyAudio, nullptr, nullptr};
const SetupDialogBehaviour kDrift = {0, false, true, InitDrift, ApplyDrift, nullptr, nullptr};

}  // namespace

INT_PTR CALLBACK AlarmRE2DlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Each dialog procedure hands every message to the shared runner together with its behaviour
  // table.
  return RunSetupDialogMessage(kAlarm, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK AudioFunctionsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kAudio, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK DriftReminderDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kDrift, dialog, msg, wParam, lParam);
}

INT_PTR RunAlarmSetupDialog(HWND owner) {
  // The layout name must match the dialog template that holds the controls listed above.
  return RunDialogLayout(owner, L"ALARMRE2", AlarmRE2DlgProc);
}

INT_PTR RunAudioOptionsDialog(HWND owner) {
  return RunDialogLayout(owner, L"AUDIOFUNCTIONS", AudioFunctionsDlgProc);
}

INT_PTR RunDriftReminderDialog(HWND owner) {
  return RunDialogLayout(owner, L"DRIFTREMINDER", DriftReminderDlgProc);
}
