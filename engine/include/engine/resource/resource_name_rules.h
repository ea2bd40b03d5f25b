// The state behind ResourceManager::IsValidName and QualifyName. Each engine
// generation that compiles the core's resource manager supplies its own
// header of this name and its own resource/resource_names.cpp.
#pragma once

#include <cstdint>

namespace engine {

struct ResourceNameRules {
  ResourceNameRules();
  uint8_t table[256];  // 1 for the characters allowed in scopes and names
};

}  // namespace engine
