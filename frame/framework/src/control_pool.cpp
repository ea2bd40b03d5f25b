#include "frame/framework/control_pool.h"

#include <algorithm>

#include "frame/core/control_config.h"

namespace frame {

namespace {

// Made at the first use and never destroyed: a pool that was not drained
// keeps its controls rather than deleting them after the engine is gone.
ControlPool** Pools() {
  static ControlPool** pools = [] {
    auto** all = new ControlPool*[kKindCfgChatPanel + 1]();
    for (int kind = 0; kind <= kKindCfgChatPanel; ++kind) {
      if (IsPooledKind(kind)) all[kind] = new ControlPool(kind);
    }
    return all;
  }();
  return pools;
}

}  // namespace

bool ControlPool::Holds(const adapter::Element* control) const {
  return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
}

adapter::Element* ControlPool::Take() {
  if (controls_.empty()) return nullptr;
  adapter::Element* control = controls_.front();
  controls_.pop_front();
  return control;
}

void ControlPool::Put(adapter::Element* control) {
  if (control == nullptr || Holds(control)) return;
  controls_.push_back(control);
}

void ControlPool::Drain() {
  // Each control leaves the pool before it is deleted.
  while (!controls_.empty()) {
    adapter::Element* control = controls_.front();
    controls_.pop_front();
    delete control;
  }
}

bool IsPooledKind(int kind) {
  return (kind >= kKindGui && kind <= kKindRichView) || kind == kKindCfgGui ||
         (kind >= kKindCfgTitleBar && kind <= kKindCfgItemView);
}

ControlPool* ControlPoolOf(int kind) { return IsPooledKind(kind) ? Pools()[kind] : nullptr; }

void DrainControlPools() {
  for (int kind = 0; kind <= kKindCfgChatPanel; ++kind) {
    if (ControlPool* pool = Pools()[kind]) pool->Drain();
  }
}

size_t PooledControlCount() {
  size_t count = 0;
  for (int kind = 0; kind <= kKindCfgChatPanel; ++kind) {
    if (ControlPool* pool = Pools()[kind]) count += pool->size();
  }
  return count;
}

}  // namespace frame
