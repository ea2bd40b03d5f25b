/*
 * Turns resource kinds into keywords and bare resource names into dotted ones under the default
 * group.
 */
#include "doudizhu/engine/resource/resource_manager.h"

#include <cstring>

namespace doudizhu::engine {

const char* ResourceKindKeyword(int32_t kind) {
  switch (kind) {
    case kResourceTexture:
      return "texture";
    case kResourceEffect:
      return "effect";
    case kResourceStream:
      return "stream";
    case kResourceAnimation:
      return "animation";
    default:
      return "unknown";
  }
}

std::string QualifyResourceName(const char* name) {
  if (name == nullptr) return std::string();
  // Any dot counts as a group already given: "a.b" stays as it is, while "b" gets the default
  // group and a dot in front.
  if (std::strchr(name, '.') != nullptr) return name;
  return std::string(kDefaultResourceGroup) + "." + name;
}

bool IsValidResourceName(const char* name) { return name != nullptr && std::strpbrk(name, "./\\") == nullptr; }

}  // namespace doudizhu::engine
