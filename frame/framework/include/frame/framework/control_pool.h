// The process-wide pools of released controls, one per kind a configured
// panel makes (1 to 8, 10, 12 to 15; never the game view, kind 9). A panel
// that releases its children puts them here and a panel that builds takes
// the oldest first, so a rebuilt tree reuses the very same objects. The
// pools are drained explicitly when the framework ends, before the engine
// is released; nothing deletes a pooled control at static destruction.
#pragma once

#include <cstddef>
#include <deque>

#include "frame/framework/adapter.h"

namespace frame {

class ControlPool {
 public:
  explicit ControlPool(int kind) : kind_(kind) {}
  ControlPool(const ControlPool&) = delete;
  ControlPool& operator=(const ControlPool&) = delete;

  int kind() const { return kind_; }
  bool empty() const { return controls_.empty(); }
  size_t size() const { return controls_.size(); }
  bool Holds(const adapter::Element* control) const;
  // The oldest released control, taken out of the pool; null when empty.
  adapter::Element* Take();
  // Keeps a released control (detached from any parent) until it is taken
  // or the pool is drained; a null control or one already kept is ignored.
  void Put(adapter::Element* control);
  // Deletes every kept control.
  void Drain();

 private:
  int kind_;
  std::deque<adapter::Element*> controls_;
};

// Whether a kind's controls are pooled.
bool IsPooledKind(int kind);
// The pool of a pooled kind; null for another kind.
ControlPool* ControlPoolOf(int kind);
// Deletes every pooled control of every kind: when the framework ends,
// before the engine goes (and in tests between cases).
void DrainControlPools();
// Controls kept in all pools together.
size_t PooledControlCount();

}  // namespace frame
