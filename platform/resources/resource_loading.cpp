// FindResourceW and friends, LoadIconW, LoadCursorW and LoadStringW over the
// registered resource tables. The module handle is ignored: the program is
// one module.
#include <map>
#include <memory>
#include <mutex>

#include <windows.h>
#include "win/resources.h"

#include "internal/resources.h"

namespace plat {
namespace {

struct IconObject {
  Image image;
};

// Stands for the system's arrow cursor and icons: they have no image here.
IconObject gSystemIcon;

std::mutex gIconLock;

// Resource icons are shared, as on Windows: one decoded object per resource,
// kept for the life of the process.
std::map<const BinaryResource*, std::unique_ptr<IconObject>>& IconCache() {
  static std::map<const BinaryResource*, std::unique_ptr<IconObject>> cache;
  return cache;
}

bool IsSystemOrdinal(LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return false;
  const auto v = reinterpret_cast<ULONG_PTR>(name);
  return v >= 32512 && v <= 32700;
}

}  // namespace

const Image* IconImage(HICON icon) {
  std::lock_guard<std::mutex> g(gIconLock);
  for (auto& [res, obj] : IconCache()) {
    if (reinterpret_cast<HICON>(obj.get()) == icon) return &obj->image;
  }
  return nullptr;
}

}  // namespace plat

HRSRC WINAPI FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
  return reinterpret_cast<HRSRC>(const_cast<plat::BinaryResource*>(plat::FindBinaryResource(type, name)));
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource) { return resource; }

LPVOID WINAPI LockResource(HGLOBAL data) {
  if (data == nullptr) return nullptr;
  return const_cast<uint8_t*>(static_cast<const plat::BinaryResource*>(data)->data);
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC resource) {
  if (resource == nullptr) return 0;
  return static_cast<DWORD>(reinterpret_cast<const plat::BinaryResource*>(resource)->size);
}

BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
  if (name == nullptr) return nullptr;
  if (instance == nullptr && plat::IsSystemOrdinal(name)) return reinterpret_cast<HICON>(&plat::gSystemIcon);
  const plat::BinaryResource* res = plat::FindBinaryResource(L"ICON", name);
  if (res == nullptr) return nullptr;
  std::lock_guard<std::mutex> g(plat::gIconLock);
  auto& slot = plat::IconCache()[res];
  if (!slot) {
    auto icon = std::make_unique<plat::IconObject>();
    if (!plat::DecodeImage(res->data, res->size, &icon->image)) {
      plat::IconCache().erase(res);
      return nullptr;
    }
    slot = std::move(icon);
  }
  return reinterpret_cast<HICON>(slot.get());
}

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  // Only the system cursors exist; every one of them draws as the arrow.
  if (instance == nullptr && plat::IsSystemOrdinal(name)) return reinterpret_cast<HCURSOR>(&plat::gSystemIcon);
  return nullptr;
}

BOOL WINAPI DestroyIcon(HICON) { return TRUE; }

int WINAPI LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  const wchar_t* text = plat::FindString(static_cast<int>(id));
  buffer[0] = 0;
  if (text == nullptr) return 0;
  int n = 0;
  while (text[n] && n < bufferMax - 1) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = 0;
  return n;
}
