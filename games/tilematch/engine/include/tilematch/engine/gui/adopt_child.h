// The core's child adoption for this generation's elements.
#pragma once

#include "engine/gui/adopt_child.h"

namespace tilematch::engine {

using ::engine::AdoptChild;
using ::engine::DeleteElement;
using ::engine::DeleteUnlessParented;

}  // namespace tilematch::engine
