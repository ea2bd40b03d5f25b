// The table's sounds: each by name at volume 100, pan 0, speed 1, no loop,
// through the engine (nothing when its sound is off or not started).
#pragma once

#include <functional>
#include <string>

namespace doudizhu {

void PlayTableSound(const std::string& name);

// Where the sounds go instead of the engine while set (tests); an empty
// function gives them back to the engine.
void SetTableSoundSink(std::function<void(const std::string&)> sink);

}  // namespace doudizhu
