// The core's name rules: scopes and names of the 84 allowed characters.
#include "engine/base/text.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// The characters allowed in scopes and names: space ! # $ % & ( ) + , - 0-9
// ; = @ A-Z [ ] ^ _ ` a-z { } ~ (84 in all).
constexpr std::array<uint8_t, 256> MakeNameTable() {
  std::array<uint8_t, 256> table{};
  // The dot is left out of the set, which keeps it free to separate scope and name.
  for (unsigned char c : std::string_view(" !#$%&()+,-;=@[]^_`{}~")) table[c] = 1;
  for (int c = '0'; c <= '9'; ++c) table[c] = 1;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = 1;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = 1;
  return table;
}
constexpr std::array<uint8_t, 256> kNameTable = MakeNameTable();

}  // namespace

ResourceNameRules::ResourceNameRules() { std::memcpy(table, kNameTable.data(), sizeof table); }

// A plain name gets the global scope in front, "ui.button" is copied as it is, and any other count
// gives FALSE with out left unwritten. The buffer must hold kResourceNameSize bytes.
BOOL ResourceManager::QualifyName(char* out, const char* name) const {
  int scopes = CountNameScopes(nameRules.table, name, '.');
  if (scopes == 0) {
    std::snprintf(out, kResourceNameSize, "%s%c%s", kGlobalScope, '.', name);
    return TRUE;
  }
  if (scopes == 1) {
    CopyText(out, kResourceNameSize, name);
    return TRUE;
  }
  return FALSE;
}

BOOL ResourceManager::IsValidName(const char* text) const {
  if (text == nullptr || text[0] == 0) return FALSE;
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed. Their
  // table entries are 0, so names with GBK characters are refused.
  for (const char* p = text; *p; ++p)
    if (nameRules.table[static_cast<unsigned char>(*p)] == 0) return FALSE;
  return TRUE;
}

}  // namespace engine
