// Fuzz entry points of the engine's readers of outside data. Built for
// libFuzzer with clang; otherwise with driver.cpp, which runs the seeds and a
// bounded number of deterministic mutations of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Valid inputs the mutations start from.
std::vector<std::string> FuzzSeeds();
