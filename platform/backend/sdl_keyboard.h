// The SDL backend's keyboard: SDL's key and text events turned into key
// presses, each typing its characters exactly once.
//
// With text input on, SDL hands a key press over as a key event and, for a
// key that types, a text event with what it typed (shifted, by the layout,
// composed). On X11 the text follows its key at once, in the same batch of
// events; an input method may send it a batch later, or alone. A key-down
// that may type is therefore held back until its text comes: the text's
// first character is the press's own, the rest belong to it as characters
// of no key (VK_PACKET). A held key-down still without text when anything
// else comes, or when the batch ends, goes on without a character; a text
// that comes later is that press's. Keys that never type text (Enter, Tab,
// Escape, Backspace, arrows, F-keys, with Ctrl) carry the character the key
// itself gives.
#pragma once

#include <SDL.h>
#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace plat::backend {

// Where key presses go (plat::input::Key in the program): a key going down
// or up with its character; ofPress names the earlier press a character
// belongs to. Returns the press's number.
using KeySink = std::function<uint64_t(UINT vk, bool down, bool repeat, wchar_t ch, uint64_t ofPress)>;

class SdlKeyboard {
 public:
  // textEvents: SDL sends text events (text input is on).
  SdlKeyboard(KeySink sink, bool textEvents) : sink_(std::move(sink)), textEvents_(textEvents) {}

  // Takes one event of a batch; false when it is not a key or text event
  // (then a key-down held back goes on first, so input keeps its order).
  bool Take(const SDL_Event& ev);
  // The batch has ended: a key-down held back goes on without a character.
  void EndOfBatch() { Release(); }

 private:
  struct HeldKey {
    UINT vk;
    bool repeat;
  };
  void Release();
  uint64_t Press(UINT vk, bool repeat, wchar_t ch);
  void Typed(const wchar_t* chars, size_t count, uint64_t ofPress);

  KeySink sink_;
  bool textEvents_;
  std::optional<HeldKey> held_;
  std::deque<uint64_t> owed_;  // presses gone on without their text, oldest first
};

}  // namespace plat::backend
