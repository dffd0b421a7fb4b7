// The program's compiled resources (dialog templates, menus, binary resources
// such as WAVE sounds, bitmaps and icons) as the platform sees them.
//
// tools/rc turns resources/zozoz.rc into a C++ file whose static initializer
// hands its tables to RegisterResourceSet. The platform looks resources up by
// name or by ordinal, never by linking against the program itself, so the
// layer's own tests run without any program resources registered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace plat {

// A resource name as written in the script: a string (compared without
// regard to case) or a 16-bit ordinal. Exactly one is set.
struct ResourceKey {
  const wchar_t* name;  // nullptr for an ordinal
  int ordinal;          // -1 for a string name
};

// One control of a dialog template. Positions and sizes are in dialog units.
struct DialogControl {
  const wchar_t* className;  // "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", or a registered class
  ResourceKey text;          // the caption; an ordinal or image name for icon and bitmap statics
  int id;                    // -1 for controls nothing addresses
  int x, y, cx, cy;
  uint32_t style;            // complete: WS_CHILD | WS_VISIBLE and the class's defaults included
  uint32_t exStyle;
};

struct DialogTemplate {
  ResourceKey key;
  const wchar_t* caption;  // empty when none
  uint32_t style;
  uint32_t exStyle;
  int x, y, cx, cy;        // dialog units
  const wchar_t* fontFace; // empty when the template names no font
  int fontPointSize;
  int fontWeight;          // 0 means normal
  bool fontItalic;
  const DialogControl* controls;
  int controlCount;
};

// A menu entry: a command item, a separator (text nullptr, flags MF_SEPARATOR)
// or a popup whose entries are in children.
struct MenuItemTemplate {
  const wchar_t* text;
  int id;
  uint32_t flags;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, ...
  const MenuItemTemplate* children;
  int childCount;
};

struct MenuTemplate {
  ResourceKey key;
  const MenuItemTemplate* items;
  int itemCount;
};

// Raw bytes of a file resource ("WAVE", "BITMAP", "ICON" or any type the
// script names), exactly as the file named in the script holds them.
struct BinaryResource {
  const wchar_t* type;  // upper case
  ResourceKey key;
  const uint8_t* data;
  size_t size;
};

struct StringEntry {
  int id;
  const wchar_t* text;
};

// Everything one compiled script holds.
struct ResourceSet {
  const DialogTemplate* dialogs;
  int dialogCount;
  const MenuTemplate* menus;
  int menuCount;
  const BinaryResource* binaries;
  int binaryCount;
  const StringEntry* strings;
  int stringCount;
};

// Called by generated code at static initialisation. Later sets are searched
// first, so a test can register a small set over the program's.
void RegisterResourceSet(const ResourceSet* set);
// Removes a set registered earlier (tests that register their own).
void UnregisterResourceSet(const ResourceSet* set);

// True when name (a string or MAKEINTRESOURCEW ordinal) names key. A string
// "#123" names ordinal 123, as on Windows.
bool ResourceNameMatches(const ResourceKey& key, LPCWSTR name);

const DialogTemplate* FindDialogTemplate(LPCWSTR name);
const MenuTemplate* FindMenu(LPCWSTR name);
// type: a string such as L"WAVE", or RT_BITMAP / RT_ICON / RT_GROUP_ICON.
const BinaryResource* FindBinaryResource(LPCWSTR type, LPCWSTR name);
const wchar_t* FindString(int id);

// Every dialog template registered, for tests and the template gallery.
std::vector<const DialogTemplate*> AllDialogTemplates();

// A decoded image: 0x00RRGGBB pixels, top row first, plus an alpha mask
// (255 opaque) when the source had one.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> alpha;
};

// Decodes an uncompressed BMP file (1, 4, 8, 24 or 32 bits per pixel) or an
// ICO file (its largest entry, a DIB of those depths). False on anything
// malformed or truncated; never reads outside [data, data + size).
bool DecodeImage(const uint8_t* data, size_t size, Image* out);

// The decoded image behind an icon handle from LoadIconW; nullptr for a
// handle that is not one (the cursor and system icons have no image).
const Image* IconImage(HICON icon);

}  // namespace plat
