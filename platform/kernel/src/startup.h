// What the layer takes from the process start: the argv of main and the
// command line a starting process of the layer carried in the environment.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::startup {

// The layer variable carrying the parent's command line text to its child,
// which takes it when the text splits into exactly its argv. It is removed
// from the environment at start, so nothing inherits it by accident.
inline constexpr const char* kEnvCommandLine = "PLATFORM_COMMAND_LINE";

// The command line the parent passed, when it was carried to this process.
const std::optional<std::string>& CarriedCommandLine();
// argv of main.
const std::vector<std::string>& Argv();
// Linux path of the running program and its folder.
const std::string& ProgramPath();
std::string ProgramFolder();

}  // namespace platform::startup
