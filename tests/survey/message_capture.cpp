// The message boxes of the run, captured instead of shown.
#include "survey_fixture.h"

INT_PTR WINAPI DialogBoxParamW(HINSTANCE, LPCWSTR templateName, HWND, DLGPROC, LPARAM) {
  gBoxes.push_back({templateName, gMessageTitle, gMessageText});
  if (gBoxAnswers.empty()) return 1;
  int answer = gBoxAnswers.front();
  gBoxAnswers.pop_front();
  return answer;
}
