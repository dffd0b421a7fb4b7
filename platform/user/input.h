// The input path: what a user does with the mouse and keyboard, as the
// backends and automation hand it to the window system. Coordinates are on
// the virtual screen.
#pragma once

#include <windows.h>

#include <cstdint>

namespace plat::input {

enum class Button { Left, Right, Middle };

void MouseMove(int x, int y);
void MouseButton(int x, int y, Button button, bool down);
// A key going down (repeat: held, auto-repeating) or up. ch is the character
// the key produces (0: none); dead marks a dead key (an accent waiting for
// its letter). Every key-down is a key press of its own, numbered from 1,
// unless ofPress names the press it belongs to (a character the host hands
// over after its key, as VK_PACKET); returns the press's number (0 for a
// key-up of no press).
uint64_t Key(UINT vk, bool down, bool repeat, wchar_t ch, bool dead = false, uint64_t ofPress = 0);
// The character a key gives with Ctrl and Alt as they are: with Ctrl alone a
// letter gives its control character (Ctrl+A is 1) and most keys none.
wchar_t CharWithModifiers(UINT vk, wchar_t ch, bool ctrl, bool alt);
// The host window's own close button: closes the program's oldest window.
void CloseRequest();
// Waits (real time) until every thread has taken the input queued so far.
bool WaitInputTaken(uint32_t timeoutMs);

}  // namespace plat::input
