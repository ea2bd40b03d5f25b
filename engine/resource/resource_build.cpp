// Building the pending textures and animations of the loaded indexes, with
// progress posted to a window.
#include "base/system.h"
#include "engine/animation/animation.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"

#include <cstring>

namespace engine {
namespace {

constexpr UINT kWmUser = 0x400;

enum BuildProgress : WPARAM { kBuildStart = 0, kBuildStep = 1, kBuildDone = 2, kBuildFailed = 3 };

}  // namespace

BOOL ResourceManager::BuildPending(EntryMap& pending, DWORD kind, HWND window, UINT message, bool report,
                                   uint32_t total, uint32_t* running) {
  for (auto node = pending.begin(); node != pending.end();) {
    ResourceEntry& entry = *node->second;
    if (entry.object == nullptr && std::memcmp(entry.fileName, kMemoryResourceMarker, sizeof kMemoryResourceMarker) != 0)
      entry.Load(*this, kind, node->first.c_str(), nullptr, 0);
    if (entry.object == nullptr) {
      Clear();
      if (report) sys::PostMessage(window, message, kBuildFailed, 0);
      return FALSE;
    }
    auto moved = pending.extract(node++);
    auto placed = index[kind].insert(std::move(moved));
    // A name catalogued meanwhile (LoadResource) keeps its entry; the built
    // one is released.
    if (!placed.inserted) placed.node.mapped()->Unload(kind);
    if (report && !sys::DispatchWaitingMessage(window))
      sys::PostMessage(window, message, kBuildStep, static_cast<LPARAM>((*running << 16) | (total & 0xFFFF)));
    ++*running;
  }
  return TRUE;
}

BOOL ResourceManager::BuildResources(HWND window, UINT message) {
  bool report = window != 0 && message > kWmUser;
  if (report) sys::PostMessage(window, message, kBuildStart, 0);
  uint32_t total = static_cast<uint32_t>(pendingTextures.size() + pendingAnimations.size());
  uint32_t running = 0;
  if (!BuildPending(pendingTextures, kResourceTexture, window, message, report, total, &running) ||
      !BuildPending(pendingAnimations, kResourceAnimation, window, message, report, total, &running))
    return FALSE;
  Clear();
  if (report) sys::PostMessage(window, message, kBuildDone, 0);
  return TRUE;
}

}  // namespace engine
