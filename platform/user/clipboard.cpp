// The in-process clipboard of text.
#include "user/clipboard.h"

#include <mutex>

namespace plat::user {

namespace {

std::mutex gClipboardLock;
std::wstring gClipboard;

}  // namespace

void SetClipboardText(const std::wstring& text) {
  std::lock_guard<std::mutex> g(gClipboardLock);
  gClipboard = text;
}

std::wstring ClipboardText() {
  std::lock_guard<std::mutex> g(gClipboardLock);
  return gClipboard;
}

}  // namespace plat::user
