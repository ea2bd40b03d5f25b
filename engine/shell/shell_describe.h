// The describe hook of engine windows: desktop automation sees the element
// tree of every window this engine instance drives.
#pragma once

namespace engine {

// Registered by StartShellSystem, removed by ShutdownShellSystem.
void AddShellDescribeHook();
void RemoveShellDescribeHook();

}  // namespace engine
