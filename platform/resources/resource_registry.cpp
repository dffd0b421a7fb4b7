// Registry of compiled resource sets and lookups by name or ordinal.
#include <algorithm>
#include <cwctype>
#include <mutex>

#include "internal/resources.h"

namespace plat {
namespace {

// One mutex guards Sets(); lookups hold it only while copying the list, so a set registered or
// unregistered during a search changes only later searches.
std::mutex& RegistryLock() {
  static std::mutex m;
  return m;
}

// Constructed on first use: generated code registers from static
// initializers whose order against this file's is unspecified.
std::vector<const ResourceSet*>& Sets() {
  static std::vector<const ResourceSet*> sets;
  return sets;
}

std::vector<const ResourceSet*> SnapshotNewestFirst() {
  std::lock_guard<std::mutex> g(RegistryLock());
  // The copy is reversed so later registrations win: with set A registered before set B and both
  // holding the same key, B's entry is found first.
  std::vector<const ResourceSet*> copy(Sets().rbegin(), Sets().rend());
  return copy;
}

// Compares after towupper on each character and returns true only when both strings end together,
// so "abc" against "ABCD" fails on the final check.
bool EqualNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::towupper(*a) != std::towupper(*b)) return false;
  }
  return *a == *b;
}

// "#123" names ordinal 123; returns -1 for any other string.
int OrdinalFromString(const wchar_t* s) {
  // A string without the leading '#', or "#" alone, is not an ordinal.
  if (s[0] != L'#' || s[1] == 0) return -1;
  long v = 0;
  for (const wchar_t* p = s + 1; *p; ++p) {
    if (*p < L'0' || *p > L'9') return -1;
    v = v * 10 + (*p - L'0');
    // Checked after each digit, so "#65536" returns -1 before the value can grow further; leading
    // zeros are accepted and "#007" gives 7.
    if (v > 0xFFFF) return -1;
  }
  return static_cast<int>(v);
}

// Canonical string for a resource type given as a string or an RT_ ordinal.
std::wstring TypeName(LPCWSTR type) {
  if (type == nullptr) return L"";
  if (IS_INTRESOURCE(type)) {
    // Only these four type ordinals map to names; any other gives an empty string, which
    // FindBinaryResource treats as no match.
    switch (static_cast<int>(reinterpret_cast<ULONG_PTR>(type))) {
      case 2: return L"BITMAP";
      case 3:
      case 14: return L"ICON";
      case 10: return L"RCDATA";
      default: return L"";
    }
  }
  std::wstring s(type);
  // Upper-cased, so "wave" and "WAVE" ask for the same type; a table entry matches only if its
  // stored type is upper case.
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

}  // namespace

// Only the pointer is kept, so the set must stay valid until it is unregistered; registering it
// twice adds two entries, and unregistering removes both.
void RegisterResourceSet(const ResourceSet* set) {
  std::lock_guard<std::mutex> g(RegistryLock());
  Sets().push_back(set);
}

void UnregisterResourceSet(const ResourceSet* set) {
  std::lock_guard<std::mutex> g(RegistryLock());
  auto& sets = Sets();
  sets.erase(std::remove(sets.begin(), sets.end(), set), sets.end());
}

// An integer name matches only an ordinal key; the string "#n" also matches ordinal key n; any
// other string is compared without case to a named key.
bool ResourceNameMatches(const ResourceKey& key, LPCWSTR name) {
  if (name == nullptr) return false;
  if (IS_INTRESOURCE(name)) {
    return key.name == nullptr && key.ordinal == static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
  }
  if (key.name == nullptr) return OrdinalFromString(name) == key.ordinal;
  return EqualNoCase(key.name, name);
}

const DialogTemplate* FindDialogTemplate(LPCWSTR name) {
  for (const ResourceSet* set : SnapshotNewestFirst()) {
    for (int i = 0; i < set->dialogCount; ++i) {
      if (ResourceNameMatches(set->dialogs[i].key, name)) return &set->dialogs[i];
    }
  }
  return nullptr;
}

const MenuTemplate* FindMenu(LPCWSTR name) {
  for (const ResourceSet* set : SnapshotNewestFirst()) {
    for (int i = 0; i < set->menuCount; ++i) {
      if (ResourceNameMatches(set->menus[i].key, name)) return &set->menus[i];
    }
  }
  return nullptr;
}

const BinaryResource* FindBinaryResource(LPCWSTR type, LPCWSTR name) {
  const std::wstring wanted = TypeName(type);
  // An unknown type returns before any set is scanned.
  if (wanted.empty()) return nullptr;
  for (const ResourceSet* set : SnapshotNewestFirst()) {
    for (int i = 0; i < set->binaryCount; ++i) {
      const BinaryResource& r = set->binaries[i];
      if (wanted == r.type && ResourceNameMatches(r.key, name)) return &r;
    }
  }
  return nullptr;
}

const wchar_t* FindString(int id) {
  for (const ResourceSet* set : SnapshotNewestFirst()) {
    for (int i = 0; i < set->stringCount; ++i) {
      if (set->strings[i].id == id) return set->strings[i].text;
    }
  }
  return nullptr;
}

std::vector<const DialogTemplate*> AllDialogTemplates() {
  std::vector<const DialogTemplate*> all;
  for (const ResourceSet* set : SnapshotNewestFirst()) {
    // Newest set first and table order within a set; entries sharing a name across sets are all
    // included.
    for (int i = 0; i < set->dialogCount; ++i) all.push_back(&set->dialogs[i]);
  }
  return all;
}

}  // namespace plat
