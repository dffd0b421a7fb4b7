// Headless tests answer the shared message box here: each box is kept (the
// last one's template, caption and text, and how many were asked for) and
// answered with gRecordedBoxAnswer.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

void InstallMessageBoxRecorder();

extern std::string gRecordedBoxTemplate;
extern std::wstring gRecordedBoxCaption;
extern std::wstring gRecordedBoxText;
extern std::atomic<int> gRecordedBoxCount;
extern int gRecordedBoxAnswer;  // 1 (OK, Yes) unless a test changes it
