// What GetModuleDirectory gives for a null module: the engine's own module
// directory inside the engine, an empty text in the stand-alone library.
#pragma once

namespace engine {

const char* DefaultModuleDirectory();

}  // namespace engine
