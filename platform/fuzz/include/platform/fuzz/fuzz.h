// Fuzz entry points of readers of outside data (the engine's, the page
// view's, the protocol's, ...). Built for libFuzzer with clang
// (FUZZ_ENGINE=libfuzzer); otherwise with driver.cpp (`platform::fuzz_driver`),
// which runs the seeds and a bounded number of deterministic mutations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Valid inputs the mutations start from.
std::vector<std::string> FuzzSeeds();
