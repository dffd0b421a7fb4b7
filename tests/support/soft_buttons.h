// Finding and pressing the logging screen's soft buttons as an operator
// would, in the running program (the Monitoring, Stand By and pause rows
// share ids 460-463, so a button is told by its text).
#pragma once

#include <windows.h>

#include "automation.h"

// The shown and enabled soft button with this text, waited for up to 10 s.
inline HWND FindSoftButton(const wchar_t* text) {
  HWND screen = AutomationFindWindow(L"ScreenLogWnd", nullptr);
  HWND found = nullptr;
  AutomationWaitUntil(
      [&] {
        for (HWND b : AutomationListWindows(screen)) {
          int id = GetDlgCtrlID(b);
          if (id >= 460 && id < 464 && AutomationWindowText(b) == text && AutomationIsVisible(b) &&
              AutomationIsEnabled(b))
            found = b;
        }
        return found != nullptr;
      },
      10000);
  return found;
}

inline bool PressSoftButton(const wchar_t* text) {
  HWND button = FindSoftButton(text);
  return button && AutomationClick(button);
}
