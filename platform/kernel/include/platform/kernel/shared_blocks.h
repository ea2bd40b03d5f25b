// Memory blocks that every library of the process shares under a key. The
// libraries above this layer are linked statically into each program and
// module library, so their own statics exist once per library; this store
// lives in the layer's shared object and exists once per process. A block
// is allocated with malloc, counted by its references, and freed with free
// when the last one goes; each block carries a weight (for example decoded
// pixels), and the store keeps the total of the blocks it holds.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The block stored under `key` with one more reference, or null.
void* AcquireSharedBlock(std::string_view key);

// Whether a block is stored under `key` now (no reference is taken).
bool SharedBlockHeld(std::string_view key);

// Stores a malloc'd block under `key` with one reference. When another block
// took the key meanwhile, `block` is freed and that one is returned with one
// more reference. When the weight would take the total past `weight_limit`,
// nothing is stored and null is returned (the caller still owns `block`).
void* PublishSharedBlock(std::string_view key, void* block, uint64_t weight, uint64_t weight_limit);

// Gives back one reference of a block the store handed out.
void ReleaseSharedBlock(void* block);

// The total weight of the blocks held now.
uint64_t SharedBlockWeight();

}  // namespace platform
