// Contract between the window system (user/) and drawing (gdi/).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "internal/surface.h"

namespace plat {

namespace gdi {
class Region;
}

// Where a window's pixels live. Each top-level window owns one surface; a
// child draws into its top-level window's surface at its own offset, clipped
// to its own rectangle and its ancestors' client areas. A window draws over
// its children and its siblings unless its styles say otherwise.
struct WindowTarget {
  Surface* surface = nullptr;
  POINT origin{};   // the window's client (0,0) in surface coordinates
  RECT clip{};      // the window's client rectangle in surface coordinates
  // Parts of `clip` a DC of the window leaves alone (surface coordinates):
  // all of it while the window or an ancestor is hidden; its visible
  // children under WS_CLIPCHILDREN; the visible siblings above it, or above
  // an ancestor, that have WS_CLIPSIBLINGS.
  std::vector<RECT> excluded;
};

// Implemented by user/: false when hwnd is not a live window. Every drawing
// call on a window DC asks again (windows move, and may be destroyed while a
// reader thread still holds a DC), then draws under surface->lock; a surface
// handed out here must stay allocated while a drawing call may hold it, even
// if its window is destroyed meanwhile. Called with the DC's own lock held:
// it must not draw.
bool GetWindowTarget(HWND hwnd, WindowTarget* out);
// Implemented by user/: whether GetWindowTarget would find hwnd, without
// working out where it draws.
bool WindowHasTarget(HWND hwnd);

// Implemented by user/: the window's surface changed; the backend presents
// it at its next chance.
void NotifySurfaceChanged(Surface* surface);

// Implemented by gdi/: a device context for painting hwnd (BeginPaint takes
// one, EndPaint gives it back), clipped to `area` (client coordinates, the
// update region) when given. Fresh default state, like GetDC's. It takes
// its surface, origin and clip from GetWindowTarget on the calling thread:
// while the window system draws a caption title through such a DC (with
// SetBkMode, SetTextColor and TextOutW), GetWindowTarget answers with the
// whole window, caption included. Drawing clamps to the surface's current
// size under its lock: a destroyed window's surface is emptied.
HDC CreatePaintDC(HWND hwnd, const gdi::Region* area = nullptr);
void ReleasePaintDC(HDC hdc);

// Implemented by gdi/: forget the text record of a window (it was
// destroyed).
void ForgetWindowTexts(HWND hwnd);

// Implemented by gdi/: a DC drawing on any surface, its (0, 0) at `origin`,
// clipped to `clip` (surface coordinates): for what the window system paints
// itself (captions, the composed screen). Released with DeleteDC; the
// surface must outlive it. Texts drawn with it are not recorded, and its
// drawing does not call NotifySurfaceChanged: the caller presents.
HDC CreateSurfaceDC(Surface* surface, POINT origin, RECT clip);

// Implemented by user/: composes every visible top-level window onto a
// surface the size of the virtual screen. False when there is no screen yet.
bool ComposeScreen(Surface* out);

// A screen kept composed from one call to the next, and the top-level
// windows it was composed from (bottom first).
struct ComposedLayer {
  std::shared_ptr<Surface> surface;
  POINT at{};
  int width = 0, height = 0;
};
struct ScreenComposition {
  Surface screen;
  std::vector<ComposedLayer> layers;
};

// Composes onto composition->screen only what changed since its last call:
// the boxes drawing marked on each top-level surface, the places of windows
// shown, hidden, moved, sized or restacked; the whole screen the first time
// and whenever its size changed. The rectangles composed (screen
// coordinates) go to *changed; false when nothing changed. The screen then
// equals what ComposeScreen makes. The marks are taken by the call: one
// composition only follows them (the host's; a test's where there is none).
bool ComposeScreenChanges(ScreenComposition* composition, std::vector<PixelBox>* changed);

}  // namespace plat
