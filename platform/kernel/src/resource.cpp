#include "platform/kernel/resource.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"

#include <elf.h>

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

namespace platform {
namespace {

constexpr char kSectionName[] = "platform_rsrc";
constexpr size_t kRecordHeader = 16;

uint32_t ReadU32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

template <typename T>
bool ReadStruct(std::string_view bytes, uint64_t at, T* out) {
  if (at > bytes.size() || bytes.size() - at < sizeof(T)) return false;
  std::memcpy(out, bytes.data() + at, sizeof(T));
  return true;
}

}  // namespace

bool ReadFileResources(std::string_view system_path, std::vector<FileResource>* out) {
  out->clear();
  std::string file;
  if (!ReadWholeFile(system_path, &file)) return false;
  std::string_view bytes(file);
  Elf64_Ehdr header;
  if (!ReadStruct(bytes, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)) {
    return false;
  }
  Elf64_Shdr names;
  if (!ReadStruct(bytes, header.e_shoff + uint64_t{header.e_shstrndx} * sizeof(Elf64_Shdr), &names)) return true;
  for (uint16_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    if (!ReadStruct(bytes, header.e_shoff + uint64_t{i} * sizeof(Elf64_Shdr), &section)) return true;
    uint64_t name_at = names.sh_offset + section.sh_name;
    if (section.sh_type != SHT_PROGBITS || name_at >= bytes.size() || names.sh_offset > bytes.size() ||
        bytes.substr(name_at).compare(0, sizeof kSectionName, std::string_view(kSectionName, sizeof kSectionName)) != 0 ||
        section.sh_offset > bytes.size() || bytes.size() - section.sh_offset < section.sh_size) {
      continue;
    }
    std::string_view data = bytes.substr(section.sh_offset, section.sh_size);
    for (size_t at = 0; at + kRecordHeader <= data.size(); at = (at + 15) & ~size_t{15}) {
      if (data.compare(at, 4, "PRSC") != 0) break;
      uint32_t size = ReadU32(data, at + 12);
      if (data.size() - at - kRecordHeader < size) break;
      out->push_back({ReadU32(data, at + 4), ReadU32(data, at + 8), std::string(data.substr(at + kRecordHeader, size))});
      at += kRecordHeader + size + 1;
    }
    return true;
  }
  return true;
}

}  // namespace platform
