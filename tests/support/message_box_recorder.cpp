/*
 * Stands in for the shared message box. InstallMessageBoxRecorder points gMessageBoxHook at
 * RecordBox, which notes each box under a lock and answers it; ClearRecordedBoxes resets
 * everything between tests.
 */
#include "message_box_recorder.h"

#include <mutex>

#include "common/message_box.h"

std::vector<RecordedBox> gRecordedBoxes;
std::deque<int> gQueuedBoxAnswers;
std::string gRecordedBoxTemplate;
std::wstring gRecordedBoxCaption;
std::wstring gRecordedBoxText;
std::atomic<int> gRecordedBoxCount{0};
int gRecordedBoxAnswer = 1;

namespace {

std::mutex gRecordLock;

int RecordBox(HWND, const WCHAR* templateName, const WCHAR* caption, const WCHAR* text) {
  // The default answer is taken first; a queued answer, if any, replaces it.
  int answer = gRecordedBoxAnswer;
  {
    std::lock_guard<std::mutex> hold(gRecordLock);
    gRecordedBoxTemplate.clear();
    // The wide template name is narrowed by casting each character to char.
    for (const WCHAR* c = templateName; *c; ++c) gRecordedBoxTemplate += static_cast<char>(*c);
    gRecordedBoxCaption = caption;
    gRecordedBoxText = text;
    gRecordedBoxes.push_back({templateName, caption, text});
    if (!gQueuedBoxAnswers.empty()) {
      answer = gQueuedBoxAnswers.front();
      gQueuedBoxAnswers.pop_front();
    }
  }
  // The count is atomic, so it can be read without the lock.
  gRecordedBoxCount.fetch_add(1);
  return answer;
}

}  // namespace

void InstallMessageBoxRecorder() { gMessageBoxHook = RecordBox; }

void ClearRecordedBoxes() {
  std::lock_guard<std::mutex> hold(gRecordLock);
  gRecordedBoxes.clear();
  gQueuedBoxAnswers.clear();
  gRecordedBoxTemplate.clear();
  gRecordedBoxCaption.clear();
  gRecordedBoxText.clear();
  gRecordedBoxCount = 0;
  gRecordedBoxAnswer = 1;
}
