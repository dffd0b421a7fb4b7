// The SDL backend's keyboard, fed SDL's key and text events in the orders
// and batches X11 (and input methods on it) hand them over: every character
// typed goes on exactly once, with the key press that typed it; keys that
// type no text keep their own characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/sdl_keyboard.h"

namespace {

// Builds a key event with only the fields the keyboard reads; the state follows the type, so a
// key-down is always SDL_PRESSED and a key-up SDL_RELEASED.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod, bool repeat) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.key.repeat = repeat ? 1 : 0;
  ev.key.keysym.sym = sym;
  ev.key.keysym.mod = mod;
  return ev;
}
// Down, Repeat and Up differ only in type and the repeat flag; modifiers default to none.
SDL_Event Down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return KeyEvent(SDL_KEYDOWN, sym, mod, false); }
SDL_Event Repeat(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return KeyEvent(SDL_KEYDOWN, sym, mod, true); }
SDL_Event Up(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return KeyEvent(SDL_KEYUP, sym, mod, false); }
// Copies at most one byte less than the buffer, and the zeroed event leaves the last byte as a
// terminator, so a long text is cut but still ends within the buffer.
SDL_Event Text(const char* utf8) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  std::strncpy(ev.text.text, utf8, sizeof ev.text.text - 1);
  return ev;
}
// An event that is neither key nor text: the loop expects Take to refuse it, and one case puts it
// between a key and its text so the pairing must survive it.
SDL_Event Motion() {
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  return ev;
}

// Letters and digits print as their own virtual-key code, since those codes equal the ASCII
// characters; VK_PACKET prints empty because such entries are written as their quoted character;
// any other key prints as # and its number.
std::string KeyName(UINT vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
  switch (vk) {
    case VK_SHIFT: return "Shift";
    case VK_CONTROL: return "Ctrl";
    case VK_RETURN: return "Enter";
    case VK_BACK: return "Back";
    case VK_ESCAPE: return "Esc";
    case VK_TAB: return "Tab";
    case VK_SPACE: return "Space";
    case VK_LEFT: return "Left";
    case VK_F2: return "F2";
    case VK_PACKET: return "";
  }
  return std::string("#").append(std::to_string(vk));
}

// Printable ASCII shows as itself, anything else as a backslash and its decimal code, so é gives
// \233, € gives \8364 and Enter's carriage return gives \13.
std::string CharText(wchar_t ch) {
  if (ch >= 32 && ch < 127) return std::string(1, static_cast<char>(ch));
  return std::string("\\").append(std::to_string(static_cast<unsigned>(ch)));
}

// The key-downs handed on, in order, as text: a key by its name, with
// 'c' for the character it typed and * for an auto-repeat; a character of
// no key as "c", with @K when it belongs to the press of key K.
struct Transcript {
  std::string text;
  // Slot 0 is a placeholder, so press numbers start at 1 and 0 can stand for no press.
  std::vector<UINT> pressKeys{0};  // the key of each press, by number

  plat::backend::KeySink Sink() {
    // Returns the number of the press an entry belongs to: a nonzero ofPress is kept, while 0
    // starts a new press numbered by the current size of pressKeys, so the first key-down of a
    // case gets 1.
    return [this](UINT vk, bool down, bool repeat, wchar_t ch, uint64_t ofPress) -> uint64_t {
      // Key-ups add nothing to the transcript and keep the press they were handed.
      if (!down) return ofPress;
      uint64_t press = ofPress;
      if (!press) {
        press = pressKeys.size();
        pressKeys.push_back(vk);
      }
      if (!text.empty()) text += ' ';
      // A character with no key of its own is quoted and, when tied to an earlier press, tagged
      // with that press's key name, so an m arriving after a lone M key-down reads "m"@M.
      if (vk == VK_PACKET) {
        text.append("\"").append(CharText(ch)).append("\"");
        if (ofPress) text.append("@").append(KeyName(pressKeys[ofPress]));
      } else {
        text.append(KeyName(vk));
        if (ch) text.append("'").append(CharText(ch)).append("'");
        if (repeat) text.append("*");
      }
      return press;
    };
  }
};

// Each case runs on a fresh transcript and keyboard, so press numbers restart at 1 for every case.
TEST(SdlKeyboard, EveryCharacterGoesOnOnceWithTheKeyThatTypedIt) {
  struct Case {
    const char* what;
    std::vector<std::vector<SDL_Event>> batches;  // as the display hands them over
    const char* transcript;
    // Every case leaves this true except the last, which runs with text input off.
    bool textEvents = true;
  };
  const Uint16 shift = KMOD_LSHIFT;
  const Case cases[] = {
      {"Shift held across letters, each text in the batch of its key",
       {{Down(SDLK_LSHIFT, shift), Down(SDLK_l, shift), Text("L"), Up(SDLK_LSHIFT), Up(SDLK_l)},
        {Down(SDLK_i), Text("i")},
        {Down(SDLK_LSHIFT, shift), Down(SDLK_n, shift), Text("N"), Down(SDLK_e, shift), Text("E"),
         Up(SDLK_n, shift), Up(SDLK_e, shift), Up(SDLK_LSHIFT)}},
       "Shift L'L' I'i' Shift N'N' E'E'"},
      {"a shifted symbol and a digit",
       {{Down(SDLK_LSHIFT, shift), Down(SDLK_SEMICOLON, shift), Text(":"), Up(SDLK_SEMICOLON, shift),
         Up(SDLK_LSHIFT), Down(SDLK_7), Text("7"), Up(SDLK_7)}},
       "Shift \":\" 7'7'"},
      {"the text a batch later, after its key went up, and a key's text that never comes",
       {{Down(SDLK_m)}, {Text("m"), Up(SDLK_m)}, {Down(SDLK_f), Up(SDLK_f)}, {Text("f")}, {Down(SDLK_SPACE)}},
       "M \"m\"@M F \"f\"@F Space"},
      {"two keys before their texts: each text is its own key's",
       {{Down(SDLK_a), Down(SDLK_b)}, {Text("a")}, {Text("b")}}, "A B \"a\"@A \"b\"@B"},
      {"several characters in one text event",
       {{Down(SDLK_a), Text("ab")}, {Text("xy")}}, "A'a' \"b\"@A \"x\" \"y\""},
      {"a held key repeats its character, once a repeat",
       {{Down(SDLK_x), Text("x"), Repeat(SDLK_x), Text("x")}, {Repeat(SDLK_x), Text("x"), Up(SDLK_x)}},
       "X'x' X'x'* X'x'*"},
      {"a character composed after a dead key, and one with no key at all",
       {{Down(SDLK_UNKNOWN), Up(SDLK_UNKNOWN), Down(SDLK_e), Text("\xC3\xA9"), Up(SDLK_e)}, {Text("\xE2\x82\xAC")}},
       "E'\\233' \"\\8364\""},
      {"a key of the layout with no key code of its own",
       {{Down(0xE9), Text("\xC3\xA9"), Up(0xE9)}}, "\"\\233\""},
      {"keys that type no text keep their own characters, also between a key and its text",
       {{Down(SDLK_RETURN), Down(SDLK_BACKSPACE), Down(SDLK_ESCAPE), Down(SDLK_TAB), Down(SDLK_LEFT), Down(SDLK_F2),
         Down(SDLK_KP_ENTER)},
        {Down(SDLK_q), Motion(), Text("q")}},
       "Enter'\\13' Back'\\8' Esc'\\27' Tab'\\9' Left F2 Enter'\\13' Q \"q\"@Q"},
      {"with Ctrl a letter types no text: the key's own letter goes on",
       {{Down(SDLK_LCTRL, KMOD_LCTRL), Down(SDLK_a, KMOD_LCTRL), Up(SDLK_a, KMOD_LCTRL), Up(SDLK_LCTRL)}},
       "Ctrl A'a'"},
      {"with text input off every key types by itself",
       {{Down(SDLK_LSHIFT, shift), Down(SDLK_l, shift), Down(SDLK_1)}}, "Shift L'L' 1'1'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Transcript t;
    plat::backend::SdlKeyboard keyboard(t.Sink(), c.textEvents);
    for (const auto& batch : c.batches) {
      for (const SDL_Event& ev : batch) {
        // Take must claim exactly the key-down, key-up and text events and refuse the rest, such
        // as the mouse motion.
        const bool key = ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP || ev.type == SDL_TEXTINPUT;
        EXPECT_EQ(keyboard.Take(ev), key);
      }
      // The batch ends matter: a text that arrives a batch after its key must still be tied to
      // that key, and a key whose text never comes is written once without one.
      keyboard.EndOfBatch();
    }
    EXPECT_EQ(t.text, c.transcript);
  }
}

}  // namespace
