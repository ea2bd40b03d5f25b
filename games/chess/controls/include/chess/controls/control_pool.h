// Where bound controls come from: the application's control pool, reached
// through its hook, and the library's pool class of its kinds. A released
// control is reset (every frame of its look opaque, hidden, detached) and
// handed out again before a new one is made.
#pragma once

#include "chess/controls/cfg_pool.h"
#include "chess/controls/gui_binder.h"

#include <array>
#include <memory>
#include <vector>

namespace chess::controls {

class BoundControlPool : public PoolObject {
 public:
  BoundControlPool() = default;
  ~BoundControlPool() override;
  BoundControlPool(const BoundControlPool&) = delete;
  BoundControlPool& operator=(const BoundControlPool&) = delete;

  // The binder part of a control of the kind; null for a kind outside 1 to
  // 38 or one whose bound class is not built.
  virtual GuiBinder* Get(int32_t kind);
  // Reset and kept for its kind; 0 for null or a kind outside the pool.
  virtual int Release(GuiBinder* binder);
  size_t FreeCount(int32_t kind) const;

 protected:
  using FreeList = std::vector<std::unique_ptr<GuiBinder>>;
  static GuiBinder* Take(FreeList& list, int32_t kind, GuiBinder* (*make)());
  static void Put(FreeList& list, GuiBinder* binder);
  // The kind the binder was handed out as, else its configuration's type.
  static int32_t KindOf(const GuiBinder& binder);

 private:
  std::array<FreeList, kLibraryTypeCount> kinds_;
};

// The application's hook of the control pool.
BoundControlPool* CreateControlPool();

}  // namespace chess::controls
