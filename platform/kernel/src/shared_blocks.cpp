#include "platform/kernel/shared_blocks.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {
namespace {

struct Held {
  std::string key;
  uint64_t weight = 0;
  uint64_t references = 0;
};

struct BlockStore {
  std::mutex lock;
  std::map<std::string, void*, std::less<>> by_key;
  std::unordered_map<void*, Held> by_block;
  uint64_t weight = 0;
};

// Never destroyed: blocks may be given back by statics that end after it.
BlockStore& TheStore() {
  static BlockStore* store = new BlockStore;
  return *store;
}

}  // namespace

void* AcquireSharedBlock(std::string_view key) {
  BlockStore& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  auto found = store.by_key.find(key);
  if (found == store.by_key.end()) return nullptr;
  ++store.by_block[found->second].references;
  return found->second;
}

bool SharedBlockHeld(std::string_view key) {
  BlockStore& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  return store.by_key.find(key) != store.by_key.end();
}

void* PublishSharedBlock(std::string_view key, void* block, uint64_t weight, uint64_t weight_limit) {
  if (block == nullptr) return nullptr;
  BlockStore& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  auto found = store.by_key.find(key);
  if (found != store.by_key.end()) {
    std::free(block);
    ++store.by_block[found->second].references;
    return found->second;
  }
  if (weight > weight_limit || store.weight > weight_limit - weight) return nullptr;
  store.by_key.emplace(std::string(key), block);
  store.by_block[block] = Held{std::string(key), weight, 1};
  store.weight += weight;
  return block;
}

void ReleaseSharedBlock(void* block) {
  if (block == nullptr) return;
  BlockStore& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  auto found = store.by_block.find(block);
  if (found == store.by_block.end() || --found->second.references != 0) return;
  store.weight -= found->second.weight;
  store.by_key.erase(found->second.key);
  store.by_block.erase(found);
  std::free(block);
}

uint64_t SharedBlockWeight() {
  BlockStore& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  return store.weight;
}

}  // namespace platform
