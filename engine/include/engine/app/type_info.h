// The engine's own class records: slot 0 of every engine class gives its
// record, and the records chain to their base class.
#pragma once

#include <cstdint>

namespace engine {

struct EngineTypeInfo {
  const char* className;
  uint32_t objectSize;
  const EngineTypeInfo* base;  // null for a root class
};

// Whether `info` is `kind` or derives from it (walks the base chain).
inline bool TypeInfoIsKindOf(const EngineTypeInfo* info, const EngineTypeInfo* kind) {
  for (; info != nullptr; info = info->base)
    if (info == kind) return true;
  return false;
}

// Each engine class defines its record beside the class (for example
// `GUI::kTypeInfo`, base null) and returns it from slot 0; derived classes
// name their base's record.

}  // namespace engine
