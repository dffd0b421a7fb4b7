// Driving the program from a test in the same process, as a user would:
// start it, find its windows, click, type, wait for what should follow.
// Every function may be called from any thread except the program's own
// user-interface thread (they wait for it).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How long the waits below wait when not told: they return as soon as what
// they wait for holds, so the bound only decides how soon a test that is
// going wrong says so. It is long enough for a sanitizer build sharing two
// loaded cores, many times slower than a release build on an idle machine.
constexpr uint32_t kAutomationPatienceMs = 20000;

// Runs the program's wWinMain on a new user-interface thread, as the process
// entry does. True once the program shows a window (within timeoutMs), having
// waited until it takes input; false when it ended or showed nothing in that
// time (it may still be running).
bool AutomationStartProgram(uint32_t timeoutMs = 2 * kAutomationPatienceMs);

// Reads ZOZOZ_SCREEN again for the headless screen, as a process starting
// would (AutomationStartProgram does this itself), for tests that lay out
// windows of their own on a screen of their choosing.
void AutomationChooseScreenAgain();

// Forgets the window classes the calling thread registered, as its process
// ending would: a test that made a product's windows on a thread of its own
// leaves the next start of the program free to register them.
void AutomationForgetThreadClasses();

// Makes the calling thread, which pumps windows of a test's own, the one
// automation waits on: a click or a key then returns only once that thread
// has handled it, as with a started program. A thread ending calls
// AutomationLeaveUiThread first.
void AutomationAdoptUiThread();
void AutomationLeaveUiThread();

// Closes the program's first top-level window (its frame) as the close box
// would, waits for wWinMain to return and gives its exit code. -1 when no
// program was started.
int AutomationStopProgram();

// True while wWinMain has not returned.
bool AutomationProgramRunning();

// Windows: parent null lists the top-level windows, front to back;
// otherwise the parent's children, in z-order.
std::vector<HWND> AutomationListWindows(HWND parent = nullptr);

// The first window (searching parent's descendants; all windows when parent
// is null) whose class (case-insensitive), title and control id match. A null
// className or title, or id -1, matches any.
HWND AutomationFindWindow(const wchar_t* className, const wchar_t* title, int id = -1, HWND parent = nullptr);

// Waits (polling) until AutomationFindWindow finds the window.
HWND AutomationWaitForWindow(const wchar_t* className, const wchar_t* title, int id = -1, HWND parent = nullptr,
                             uint32_t timeoutMs = kAutomationPatienceMs);

// Polls cond every few milliseconds; true once it holds, false after timeoutMs.
bool AutomationWaitUntil(const std::function<bool()>& cond, uint32_t timeoutMs = kAutomationPatienceMs);

// Runs fn on the thread that owns the program's windows and waits until it
// returned. False when the program is not running or does not pump within
// timeoutMs.
bool AutomationRunOnUiThread(const std::function<void()>& fn, uint32_t timeoutMs = kAutomationPatienceMs);

// Clicks with the left button through the input path: at the centre of a
// window, at a point of its client area, or at a point of the screen.
// Returns once the program has handled the click (or timeoutMs passed).
bool AutomationClick(HWND hwnd, uint32_t timeoutMs = kAutomationPatienceMs);
bool AutomationClickClient(HWND hwnd, int x, int y, uint32_t timeoutMs = kAutomationPatienceMs);
bool AutomationClickScreen(int x, int y, uint32_t timeoutMs = kAutomationPatienceMs);

// Presses (down, then up) a key given by its virtual-key code; ch is the
// character it types (0 for none). Returns once handled.
bool AutomationKey(UINT vk, wchar_t ch = 0, uint32_t timeoutMs = kAutomationPatienceMs);
// One key event: down (repeat: auto-repeat of a held key) or up.
bool AutomationKeyEvent(UINT vk, bool down, bool repeat = false, wchar_t ch = 0,
                        uint32_t timeoutMs = kAutomationPatienceMs);
// Types text: letters, digits, space and Enter as their keys.
bool AutomationType(const wchar_t* text, uint32_t timeoutMs = kAutomationPatienceMs);

// What a window shows: its text (WM_GETTEXT), state and rectangles (screen
// coordinates; the client rectangle's origin is its top-left on screen).
std::wstring AutomationWindowText(HWND hwnd);
bool AutomationIsVisible(HWND hwnd);
bool AutomationIsEnabled(HWND hwnd);
RECT AutomationWindowRect(HWND hwnd);
RECT AutomationClientRect(HWND hwnd);
