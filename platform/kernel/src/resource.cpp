#include "platform/kernel/resource.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/module.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Found {
  const unsigned char* data;
  uint32_t size;
};

// HRSRC and HGLOBAL values: index + 1 into this list (entries are never
// removed; a module's data may go with the module, as on Win32).
std::mutex& FoundMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::vector<Found>& FoundList() {
  static std::vector<Found>* list = new std::vector<Found>;
  return *list;
}

HRSRC Remember(const unsigned char* data, uint32_t size) {
  std::lock_guard<std::mutex> lock(FoundMutex());
  std::vector<Found>& list = FoundList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].data == data && list[i].size == size) return static_cast<HRSRC>(i + 1);
  }
  list.push_back({data, size});
  return static_cast<HRSRC>(list.size());
}

bool Lookup(HRSRC handle, Found* out) {
  std::lock_guard<std::mutex> lock(FoundMutex());
  if (handle == 0 || handle > FoundList().size()) return false;
  *out = FoundList()[handle - 1];
  return true;
}

struct Tables {
  const platform::EmbeddedResource* resources = nullptr;
  size_t resource_count = 0;
  const platform::EmbeddedString* strings = nullptr;
  size_t string_count = 0;
};

bool TablesOf(HMODULE module, Tables* out) {
  FARPROC fn = GetProcAddress(module, PLATFORM_RESOURCE_TABLE_SYMBOL);
  if (!fn) return false;
  reinterpret_cast<PlatformResourceTableFn>(reinterpret_cast<void*>(fn))(&out->resources, &out->resource_count, &out->strings,
                                                &out->string_count);
  return true;
}

// Whether a resource's (number, text) matches a requested name or type.
bool Matches(LPCSTR wanted, uint32_t id, const char* name) {
  if (IS_INTRESOURCE(wanted)) return !name && id == static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(wanted));
  if (wanted[0] == '#') return !name && id == static_cast<uint32_t>(std::strtoul(wanted + 1, nullptr, 10));
  return name && platform::EqualsNoCase(name, wanted);
}

}  // namespace

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Tables tables;
  if (!TablesOf(module, &tables)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  bool type_seen = false;
  for (size_t i = 0; i < tables.resource_count; ++i) {
    const platform::EmbeddedResource& r = tables.resources[i];
    if (!Matches(type, r.type_id, r.type_name)) continue;
    type_seen = true;
    if (Matches(name, r.id, r.name)) return Remember(r.data, r.size);
  }
  SetLastError(type_seen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return 0;
}

HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD /*language*/) {
  return FindResourceA(module, name, type);
}

HGLOBAL LoadResource(HMODULE /*module*/, HRSRC resource) {
  Found found;
  if (!Lookup(resource, &found)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return resource;
}

LPVOID LockResource(HGLOBAL resource) {
  Found found;
  if (!Lookup(resource, &found)) return nullptr;
  return const_cast<unsigned char*>(found.data);
}

DWORD SizeofResource(HMODULE /*module*/, HRSRC resource) {
  Found found;
  if (!Lookup(resource, &found)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return found.size;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  Tables tables;
  if (TablesOf(module, &tables)) {
    for (size_t i = 0; i < tables.string_count; ++i) {
      if (tables.strings[i].id != id || !tables.strings[i].text) continue;
      std::string_view text(tables.strings[i].text);
      size_t len = platform::SafeCutLength(text, static_cast<size_t>(size) - 1);
      std::memcpy(buffer, text.data(), len);
      buffer[len] = '\0';
      return static_cast<int>(len);
    }
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return 0;
}
