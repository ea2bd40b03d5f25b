// Building the pending textures and animations of the loaded indexes, with
// progress posted to a window.
#include "base/system.h"
#include "engine/animation/animation.h"
#include "engine/pool/object_pools.h"
#include "engine/pool/texture_batch.h"
#include "engine/resource/build_progress.h"
#include "engine/resource/missing_looks.h"
#include "engine/resource/resource_manager.h"

#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr UINT kWmUser = 0x400;

enum BuildPost : WPARAM { kBuildStart = 0, kBuildStep = 1, kBuildDone = 2, kBuildFailed = 3 };

// An entry the build loads from its file.
bool LoadsFromFile(const ResourceEntry& entry) {
  return entry.object == nullptr && std::memcmp(entry.fileName, kMemoryResourceMarker, sizeof kMemoryResourceMarker) != 0;
}

// The pending textures read and decoded ahead of their turn, a batch at a
// time; each entry takes its texture in its turn.
class TexturesAhead {
 public:
  // Reads the entries from `node` on that load from their files, up to a
  // full batch or the first that cannot be read, and decodes them.
  void ReadFrom(ResourceManager::EntryMap::iterator node, ResourceManager::EntryMap::iterator end) {
    batch_ = std::make_unique<TextureBatch>();
    owners_.clear();
    taken_ = 0;
    for (; node != end; ++node) {
      if (!LoadsFromFile(*node->second)) continue;
      owners_.push_back(node->second.get());
      if (!batch_->Add(node->second->fileName)) break;
    }
    batch_->Decode();
  }
  bool Used() const { return taken_ == owners_.size(); }
  // Gives the entry its texture when it is the next one read ahead.
  bool Take(ResourceEntry& entry) {
    if (taken_ == owners_.size() || owners_[taken_] != &entry) return false;
    entry.KeepTexture(batch_->Keep(taken_++));
    return true;
  }

 private:
  std::unique_ptr<TextureBatch> batch_;
  std::vector<const ResourceEntry*> owners_;
  size_t taken_ = 0;
};

}  // namespace

BuildProgress::BuildProgress(HWND window, UINT message)
    : window_(window), message_(message), report_(window != 0 && message > kWmUser) {}

void BuildProgress::Start(uint32_t total) {
  total_ = total;
  index_ = 0;
  if (report_) sys::PostMessage(window_, message_, kBuildStart, 0);
}

void BuildProgress::Step() {
  if (report_ && !sys::DispatchWaitingMessage(window_))
    sys::PostMessage(window_, message_, kBuildStep, static_cast<LPARAM>((index_ << 16) | (total_ & 0xFFFF)));
  ++index_;
}

void BuildProgress::Done() {
  if (report_) sys::PostMessage(window_, message_, kBuildDone, 0);
}

void BuildProgress::Failed() {
  if (report_) sys::PostMessage(window_, message_, kBuildFailed, 0);
}

BOOL ResourceManager::BuildPending(EntryMap& pending, DWORD kind, BuildProgress& progress) {
  TexturesAhead ahead;
  for (auto node = pending.begin(); node != pending.end();) {
    ResourceEntry& entry = *node->second;
    if (LoadsFromFile(entry)) {
      if (kind == kResourceTexture && ahead.Used()) ahead.ReadFrom(node, pending.end());
      // An entry that a message handled meanwhile added loads alone.
      if (!ahead.Take(entry)) entry.Load(*this, kind, node->first.c_str(), nullptr, 0);
    }
    if (entry.object == nullptr) {
      ReportUnloadableLook(node->first.c_str(), entry.fileName);
      Clear();
      progress.Failed();
      return FALSE;
    }
    auto moved = pending.extract(node++);
    auto placed = index[kind].insert(std::move(moved));
    // A name catalogued meanwhile (LoadResource) keeps its entry; the built
    // one is released.
    if (!placed.inserted) placed.node.mapped()->Unload(kind);
    progress.Step();
  }
  return TRUE;
}

BOOL ResourceManager::BuildResources(HWND window, UINT message) {
  BuildProgress progress(window, message);
  progress.Start(static_cast<uint32_t>(pendingTextures.size() + pendingAnimations.size()));
  if (!BuildPending(pendingTextures, kResourceTexture, progress) ||
      !BuildPending(pendingAnimations, kResourceAnimation, progress))
    return FALSE;
  Clear();
  progress.Done();
  return TRUE;
}

}  // namespace engine
