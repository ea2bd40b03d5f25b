/*
 * Hands out the module directory text held in the engine's Globals().
 */
#include "module_directory/default_directory.h"

#include "engine/base/engine_globals.h"

namespace engine {

const char* DefaultModuleDirectory() { return Globals().moduleDirectory; }

}  // namespace engine
