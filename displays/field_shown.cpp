// The memo of fields as drawn. Paints count as drawing over every field: a
// paint may have erased any of them, and fields are few and cheap to draw
// once.
#include "field_shown.h"

#include <atomic>

#include "common/app_globals.h"

namespace {

// Drawings over fields other than the logging screen's paints, which
// gLogScreenPaints counts. A reader thread may clear the numbers panel
// before it hands a reading over.
std::atomic<unsigned> sFieldsDrawnOver{0};

unsigned DrawnOverCount() { return sFieldsDrawnOver.load() + gLogScreenPaints; }

}  // namespace

FieldKey& FieldKey::operator<<(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  Append(&length, sizeof length);
  return Append(text ? text : "", length);
}

FieldKey& FieldKey::Append(const void* data, size_t size) {
  if (overflow_ || size > sizeof bytes_ - size_) {
    overflow_ = true;
    return *this;
  }
  std::memcpy(bytes_ + size_, data, size);
  size_ += size;
  return *this;
}

bool FieldNeedsDrawing(FieldShown* shown, const FieldKey& key) {
  const unsigned drawnOver = DrawnOverCount();
  if (shown->valid && shown->drawnOver == drawnOver && shown->key == key) return false;
  shown->key = key;
  shown->drawnOver = drawnOver;
  shown->valid = true;
  return true;
}

void ForgetFieldsShown() { ++sFieldsDrawnOver; }

bool ScreenTextNeedsDrawing(FieldShown* shown, const RECT& field, HFONT font, HBRUSH fill, const char* text) {
  FieldKey key;
  key << gScreenLogWnd << field << font << fill << text;
  return FieldNeedsDrawing(shown, key);
}
