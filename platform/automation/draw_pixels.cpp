// Pixel probes and PNG screenshots of window surfaces, bitmaps and the
// composed screen.
#include <png.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "automation_draw.h"
#include "gdi/objects.h"
#include "gdi/window_lookup.h"

namespace plat {

namespace {

// Closes the file when it leaves scope, so each return path of WritePng closes it.
struct File {
  std::FILE* f;
  ~File() {
    if (f) std::fclose(f);
  }
};

// Copies the visible part of `area` (or the whole surface) under its lock.
bool Snapshot(Surface& s, const RECT* area, int* w, int* h, std::vector<uint32_t>* px) {
  // The pixels are copied while the surface's lock is held; the mutex is recursive, so the holding
  // thread may lock it again.
  std::lock_guard<std::recursive_mutex> g(s.lock);
  RECT r{0, 0, s.width, s.height};
  if (area) {
    // Clamps area to the surface: area {-5,10,50,30} on a 40x20 surface becomes {0,10,40,20},
    // 40x10 pixels.
    r = RECT{std::max<LONG>(area->left, 0), std::max<LONG>(area->top, 0), std::min<LONG>(area->right, s.width),
             std::min<LONG>(area->bottom, s.height)};
  }
  // An empty area, or one wholly off the surface, fails without a copy.
  if (r.left >= r.right || r.top >= r.bottom) return false;
  *w = r.right - r.left;
  *h = r.bottom - r.top;
  px->resize(static_cast<size_t>(*w) * *h);
  for (int y = 0; y < *h; ++y) {
    // Rows are stored width apart, so source row y starts at (top+y)*width+left.
    const uint32_t* row = s.pixels.data() + static_cast<size_t>(r.top + y) * s.width + r.left;
    std::copy(row, row + *w, px->begin() + static_cast<ptrdiff_t>(y) * *w);
  }
  return true;
}

bool WritePng(const char* path, int w, int h, const std::vector<uint32_t>& px) {
  File file{std::fopen(path, "wb")};
  if (!file.f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<size_t>(w) * 3);
  // libpng reports later errors by jumping back here with a non-zero setjmp result, which frees
  // both structs and fails.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Each pixel is 0x00RRGGBB: red from bits 16–23, green 8–15 and blue 0–7, e.g. 0x00FF8000
      // gives 255, 128, 0; the top byte is dropped.
      uint32_t p = px[static_cast<size_t>(y) * w + x];
      row[x * 3] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The flush result catches write errors still buffered; the File destructor closes afterwards.
  return std::fflush(file.f) == 0;
}

// A window's area on its surface is its clip rect, in surface coordinates.
RECT ClientArea(const WindowTarget& t) { return t.clip; }

}  // namespace

bool SaveSurfacePng(Surface& surface, const RECT* area, const char* path) {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  if (!path || !Snapshot(surface, area, &w, &h, &px)) return false;
  return WritePng(path, w, h, px);
}

bool SaveWindowPng(HWND hwnd, const char* path) {
  WindowTarget t;
  if (!LookupWindowTarget(hwnd, &t) || !t.surface) return false;
  RECT area = ClientArea(t);
  return SaveSurfacePng(*t.surface, &area, path);
}

bool SaveBitmapPng(HBITMAP bitmap, const char* path) {
  gdi::ObjPtr o = gdi::FindObject(bitmap, gdi::ObjKind::Bitmap);
  if (!o || !o->surface) return false;
  return SaveSurfacePng(*o->surface, nullptr, path);
}

bool SaveScreenPng(const char* path) {
  Surface screen;
  // Composes the screen into a fresh surface on each call.
  if (!ComposeScreen(&screen)) return false;
  return SaveSurfacePng(screen, nullptr, path);
}

COLORREF ProbeWindowPixel(HWND hwnd, int x, int y) {
  WindowTarget t;
  if (!LookupWindowTarget(hwnd, &t) || !t.surface) return CLR_INVALID;
  // Client coordinates plus the window origin give surface coordinates, summed as long long so the
  // addition cannot overflow int; the point must then lie inside both the clip and the surface.
  long long sx = static_cast<long long>(x) + t.origin.x, sy = static_cast<long long>(y) + t.origin.y;
  if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom) return CLR_INVALID;
  Surface& s = *t.surface;
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (sx < 0 || sy < 0 || sx >= s.width || sy >= s.height) return CLR_INVALID;
  return gdi::ToColorRef(s.pixels[static_cast<size_t>(sy) * s.width + static_cast<size_t>(sx)]);
}

COLORREF ProbeScreenPixel(int x, int y) {
  Surface screen;
  if (!ComposeScreen(&screen)) return CLR_INVALID;
  if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return CLR_INVALID;
  return gdi::ToColorRef(screen.pixels[static_cast<size_t>(y) * screen.width + x]);
}

bool LoadPng(const char* path, Surface* out) {
  if (!path || !out) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_BGRA;  // little-endian words read as 0xAARRGGBB
  // Width times height words with row stride 0, so libpng writes the rows packed.
  std::vector<uint32_t> px(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out->Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  std::lock_guard<std::recursive_mutex> g(out->lock);
  // The alpha byte is masked off, so stored pixels are 0x00RRGGBB like those drawn elsewhere.
  for (size_t i = 0; i < px.size(); ++i) out->pixels[i] = px[i] & 0xFFFFFF;
  return true;
}

}  // namespace plat
