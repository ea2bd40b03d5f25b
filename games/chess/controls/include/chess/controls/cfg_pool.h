// Where configuration nodes come from: the application's pool, reached
// through its hooks, and the library's pool class of its own node kinds
// (1 to 38) that the application derives from. A released node goes to the
// free list of its kind and is handed out again, reset, before a new one is
// made.
#pragma once

#include "chess/controls/gui_cfg.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace chess::controls {

// What the pool hooks hand out and `DestroyPoolObject` deletes.
class PoolObject {
 public:
  virtual ~PoolObject() = default;
};

class GuiCfgPool : public PoolObject {
 public:
  GuiCfgPool() = default;
  ~GuiCfgPool() override;
  GuiCfgPool(const GuiCfgPool&) = delete;
  GuiCfgPool& operator=(const GuiCfgPool&) = delete;

  // A node of the kind (the free list's first, reset, or a new one); null
  // for a kind outside 1 to 38 or one whose node class is not built.
  virtual GuiCfg* Get(int32_t kind);
  // Back to the free list of its kind (the in-use list's, else the node's
  // type); 0 for null or a kind outside the pool.
  virtual int Release(GuiCfg* cfg);

  size_t FreeCount(int32_t kind) const;
  size_t InUseCount(int32_t kind) const;

 protected:
  struct Lists {
    std::vector<std::unique_ptr<GuiCfg>> free;
    std::vector<std::unique_ptr<GuiCfg>> inUse;
  };
  // Get and Release on one kind's lists with its maker; for the kinds an
  // application adds.
  static GuiCfg* Take(Lists& lists, GuiCfg* (*make)());
  static void Put(Lists& lists, GuiCfg* cfg);
  // The kind of a node handed out from these lists, else 0.
  static int32_t KindInUse(const Lists& lists, const GuiCfg* cfg, int32_t kind);

 private:
  Lists* ListsOf(int32_t kind);
  const Lists* ListsOf(int32_t kind) const;
  std::array<Lists, kLibraryTypeCount> kinds_;
};

// The application's hooks (defined by the client, by a test's stand-in).
int32_t GetExtKindByName(const char* name);
const char* GetExtKindName(int32_t kind);
GuiCfgPool* CreateCfgPool();
void DestroyPoolObject(PoolObject* object);

// A pool made by the first acquire and destroyed by the release that brings
// the count back to 0.
template <typename Pool>
class CountedFactory {
 public:
  explicit CountedFactory(Pool* (*make)()) : make_(make) {}
  bool Acquire() {
    if (users_ == 0 && (pool_ = make_()) == nullptr) return false;
    ++users_;
    return true;
  }
  void Release() {
    if (users_ == 0 || --users_ != 0) return;
    DestroyPoolObject(pool_);
    pool_ = nullptr;
  }
  Pool* pool() const { return pool_; }

 private:
  Pool* (*make_)();
  Pool* pool_ = nullptr;
  int users_ = 0;
};

// The configuration factory: the first acquire makes the application's pool,
// the release that brings the count to 0 destroys it. False when the
// application gives none.
bool AcquireGuiCfgFactory();
void ReleaseGuiCfgFactory();
// A node of the type from the factory; null without one or for an unknown
// type. Destroying returns its children first.
GuiCfg* CreateGuiCfg(int32_t type);
void DestroyGuiCfg(GuiCfg* cfg);

}  // namespace chess::controls
