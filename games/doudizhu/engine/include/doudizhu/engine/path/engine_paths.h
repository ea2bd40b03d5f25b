// The program file that names the engine's files and the path completion
// of engine file names.
#pragma once

#include <string>

namespace doudizhu::engine {

inline constexpr size_t kEnginePathSize = 260;

// The program file whose folder and base name the engine uses: the running
// program's module file unless `system_path` (a system path) is given; null
// returns to the running program. Tests stand in a program of their own.
void UseProgramFile(const char* system_path);

// The folder of the program file, ending with '\'.
const std::string& EngineBaseDirectory();
// The program file's name without folder and extension.
const std::string& ProgramBaseName();

// Whether the name starts with '\' or '/' or has ':' as its second character.
bool IsAbsoluteEngineName(const char* name);

// A name as it is when absolute, else joined to EngineBaseDirectory(); every
// '/' becomes '\'. Null for a null name or a result of 260 characters or more
// (the shared buffer of the completed path holds 259).
const char* CompleteEnginePath(const char* name);

}  // namespace doudizhu::engine
