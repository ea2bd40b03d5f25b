// Animation resources of solid frames for the line's control tests.
#pragma once

#include <cstdint>
#include <string>

namespace engine::test {

// An animation resource of `count` solid frames of one size, frame i of
// colour (40 * (i + 1), 30, 60), each with its own texture and `alpha`;
// made once per process (the resource manager outlives the tests).
void SolidAnimation(const std::string& name, int count, int32_t width = 20, int32_t height = 10,
                    uint8_t alpha = 200);

}  // namespace engine::test
