/*
 * Answers with an empty literal, so it needs no engine globals.
 */
#include "module_directory/default_directory.h"

namespace engine {

const char* DefaultModuleDirectory() { return ""; }

}  // namespace engine
