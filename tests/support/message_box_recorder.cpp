#include "message_box_recorder.h"

#include <mutex>

#include "app/frame_services.h"

std::string gRecordedBoxTemplate;
std::wstring gRecordedBoxCaption;
std::wstring gRecordedBoxText;
std::atomic<int> gRecordedBoxCount{0};
int gRecordedBoxAnswer = 1;

namespace {

std::mutex gRecordLock;

int RecordBox(HWND, const char* templateName, const WCHAR* caption, const WCHAR* text) {
  {
    std::lock_guard<std::mutex> hold(gRecordLock);
    gRecordedBoxTemplate = templateName;
    gRecordedBoxCaption = caption;
    gRecordedBoxText = text;
  }
  gRecordedBoxCount.fetch_add(1);
  return gRecordedBoxAnswer;
}

}  // namespace

void InstallMessageBoxRecorder() { gMessageBoxHook = RecordBox; }
