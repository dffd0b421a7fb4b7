// Headless tests answer the shared message box here: every box is kept in
// order (the last one's template, caption and text also on their own, and how
// many were asked for) and answered from gQueuedBoxAnswers while it holds
// answers, else with gRecordedBoxAnswer.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <string>
#include <vector>

void InstallMessageBoxRecorder();
// Forgets the boxes recorded and the answers queued; boxes are answered 1.
void ClearRecordedBoxes();

struct RecordedBox {
  std::wstring templateName;
  std::wstring caption;
  std::wstring text;
};

extern std::vector<RecordedBox> gRecordedBoxes;  // every box, oldest first
extern std::deque<int> gQueuedBoxAnswers;        // the next boxes' answers, in order
extern std::string gRecordedBoxTemplate;
extern std::wstring gRecordedBoxCaption;
extern std::wstring gRecordedBoxText;
extern std::atomic<int> gRecordedBoxCount;
extern int gRecordedBoxAnswer;  // 1 (OK, Yes) unless a test changes it
