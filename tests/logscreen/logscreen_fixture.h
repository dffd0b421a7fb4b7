// A logging screen on a stand-in frame: fonts, text metrics, pens and the
// window classes as the frame makes them, then the logging screen created
// through its own creation handler.
#pragma once

#include <windows.h>

#include <automation_draw.h>

#include <ostream>
#include <string>
#include <vector>

struct ScreenSetup {
  int product;
  int width;
  int height;
  int mapVisible = 1;
  int gpsEnabled = 1;
  int navEdition = 0;
};

// Creates the logging screen for a product on a screen of the given client
// size (settings from a fresh settings folder), sets gMapVisible and
// gGPSEnabled, and leaves it hidden and not laid out.
void CreateLoggingScreen(const ScreenSetup& setup);
// Lays the screen out as a survey start does, shows it and paints it.
void LayOutAndPaint();
// Shows the logging screen and paints it whole from the globals.
void Repaint();

// Width of text in a font, on the logging screen's device context; the
// text's height in *height when given.
int TextWidth(HFONT font, const wchar_t* text, int* height = nullptr);

// The texts drawn on the logging screen itself.
std::vector<plat::DrawnText> ScreenTexts();
// The drawn text equal to text (a failure when there is none).
plat::DrawnText FindText(const wchar_t* text);
bool HasText(const wchar_t* text);

// A child's rectangle in the logging screen's client coordinates.
RECT ChildRect(HWND child);

// The check state a selector button was given.
bool IsChecked(HWND box);

// Writes the logging screen as a PNG into ${ZOZOZ_BUILD_DIR}/logscreen_png/.
bool SaveScreenPng(const std::string& name);

std::string Narrow(const std::wstring& text);

// One product on one of the screen sizes the program supports, in one view;
// the logging screen gets the client area the frame window has there.
struct ScreenCase {
  int product;
  const char* productName;
  int width;
  int height;
  int mapVisible;
  int coordUnits = 0;  // 0 geographic, 3 grid coordinates in US survey feet
  int surveyMode = 0;  // the run's survey mode: 0 Auto, 2 Manual
  int inversionPanel = 0;  // RI38-4 and CS-21: 0 off, 1 the inversion fields shown, 2 on but not shown
  int tiltMeter = 1;       // RI61-DI2: the tilt meter on (1) or off (0, the product's default)
  int re2Coils = 2;        // RI61-RE2: one coil or two (the product's default)
  int re2Alarm = 0;        // RI61-RE2: the target alarm's type (0 Disabled, the default)
};
inline void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.productName; }
// Every product, as a case on the first screen size.
std::vector<ScreenCase> AllProducts();
// The product's cases on every screen the program supports (1280x800,
// 1024x768, 1024x600, 800x600, 640x480, 600x1024 and 800x1280), map shown
// and map hidden.
std::vector<ScreenCase> ScreenCasesOf(const ScreenCase& product);
// "ra31_1024x768_map" and the like.
std::string ScreenCaseName(const ScreenCase& c);
// Creates and lays out the logging screen of the case (on the frame's
// client area for that screen) as a survey start does, with
// the tilt meter as the case says, a file open (Stand By), and paints it; then draws wide
// sample values into the fields the reading and GPS handlers fill (and,
// with the inversion panel shown, its fields through the numbers painter).
void PaintScreenWithSampleValues(const ScreenCase& c);
// Then toggles the view as Toggle View does (the panel sets measured at the
// run's start kept), paints the screen and draws the sample values again.
void ToggleViewWithSampleValues();
