// The client engine line's name rules: two regular expressions, compiled
// once with the resource manager.
#pragma once

#include "platform/vendor/regex.h"

namespace engine {

struct ResourceNameRules {
  ResourceNameRules();
  platform::vendor::Regex plain;   // name
  platform::vendor::Regex scoped;  // scope.name
};

}  // namespace engine
