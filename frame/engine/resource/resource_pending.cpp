// Building the pending textures and animations of the loaded indexes one at
// a time, so that the kernel's start can show its progress between them.
#include "engine/resource/missing_looks.h"
#include "engine/resource/resource_manager.h"

namespace engine {

int32_t ResourceManager::CountPending() const {
  return static_cast<int32_t>(pendingTextures.size() + pendingAnimations.size());
}

int32_t ResourceManager::BuildNext() {
  bool texture = !pendingTextures.empty();
  EntryMap& pending = texture ? pendingTextures : pendingAnimations;
  if (pending.empty()) return 0;
  DWORD kind = texture ? kResourceTexture : kResourceAnimation;
  auto node = pending.begin();
  if (!node->second->Load(*this, kind, node->first.c_str(), nullptr, 0)) {
    ReportUnloadableLook(node->first.c_str(), node->second->fileName);
    for (auto& dropped : pending) dropped.second->Unload(kind);
    pending.clear();
    return -1;
  }
  auto placed = index[kind].insert(pending.extract(node));
  // A name catalogued meanwhile (LoadResource) keeps its entry; the built
  // one is released.
  if (!placed.inserted) placed.node.mapped()->Unload(kind);
  return CountPending();
}

}  // namespace engine
