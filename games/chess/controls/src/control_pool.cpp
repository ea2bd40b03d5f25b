/*
 * Creates controls by kind number and keeps released ones for reuse, in one free list per kind.
 * The free functions at the end reach the pool through a counted factory: while it has no pool,
 * creating gives null and destroying does nothing. A binder belongs to its user while in use and
 * to the free list once released.
 */
#include "chess/controls/control_pool.h"

#include "chess/controls/bound_controls.h"
#include "chess/controls/card_tile_bindings.h"
#include "chess/controls/control_bindings.h"
#include "chess/controls/view_bindings.h"
#include "chess/engine/animation_state.h"

#include <new>

namespace chess::controls {

namespace {

template <typename Bound>
GuiBinder* MakeBound() {
  // A failed allocation gives null instead of throwing, and Take hands that null on to the caller.
  return new (std::nothrow) Bound;
}

GuiBinder* (*ControlMakerOf(int32_t kind))() {
  switch (kind) {
    case 1:
      return &MakeBound<BoundGui>;
    case 2:
      return &MakeBound<BoundButton>;
    case 3:
      return &MakeBound<BoundStyleCtrl>;
    case 4:
      return &MakeBound<BoundTextCtrl>;
    case 5:
      return &MakeBound<BoundEditCtrl>;
    case 6:
      return &MakeBound<BoundListView>;
    case 7:
      return &MakeBound<BoundHtmlView>;
    case 8:
      return &MakeBound<BoundRichView>;
    case 9:
      return &MakeBound<BoundTitleBar>;
    case 10:
      return &MakeBound<BoundAngleFont>;
    case 11:
      return &MakeBound<BoundBorderFont>;
    case 12:
      return &MakeBound<BoundMenuCtrl>;
    case 13:
      return &MakeBound<BoundNumber>;
    case 14:
      return &MakeBound<BoundZoomBack>;
    case 15:
      return &MakeBound<BoundPushButton>;
    case 16:
      return &MakeBound<BoundBlogEdit>;
    case 17:
      return &MakeBound<BoundMovingText>;
    case 19:
      return &MakeBound<BoundTextClock>;
    case 20:
      return &MakeBound<BoundClock>;
    case 38:
      return &MakeBound<BoundScrollBar>;
    default:
      // Kinds without a case above, such as 18, are left to the card and tile controls.
      return CardTileControlMaker(kind);
  }
}

// Every frame opaque and redrawn, hidden, off its parent.
void Reset(GuiBinder& binder) {
  GUI* control = binder.GetControl();
  if (auto* state = control->GetAnimationState()) {
    state->AdjustAlpha(255, 0, -1);
    state->changed = 1;
  }
  control->Show(FALSE);
  control->RemoveFromParent(FALSE);
}


}  // namespace

BoundControlPool::~BoundControlPool() = default;

int32_t BoundControlPool::KindOf(const GuiBinder& binder) {
  // The kind stamped by Take wins; 0 counts as not stamped, and then the binder's own type
  // decides.
  return binder.PoolKind() != 0 ? binder.PoolKind() : binder.GetType();
}

GuiBinder* BoundControlPool::Take(FreeList& list, int32_t kind, GuiBinder* (*make)()) {
  GuiBinder* binder = nullptr;
  if (!list.empty()) {
    // Ownership is released before the entry is erased, otherwise erasing it would delete the
    // binder being handed out.
    binder = list.front().release();
    list.erase(list.begin());
  } else if (make != nullptr) {
    binder = make();
  }
  if (binder != nullptr) binder->SetPoolKind(kind);
  return binder;
}

void BoundControlPool::Put(FreeList& list, GuiBinder* binder) {
  // Reset uses the control without a null check, so a binder must still have its control when it
  // comes back.
  Reset(*binder);
  binder->SetCfg(nullptr);
  list.emplace_back(binder);
}

GuiBinder* BoundControlPool::Get(int32_t kind) {
  if (kind < 1 || kind > kLibraryTypeCount) return nullptr;
  // Kinds count from 1 and lists from 0, so kind 1 uses list 0; the range check above keeps the
  // index valid.
  return Take(kinds_[static_cast<size_t>(kind - 1)], kind, ControlMakerOf(kind));
}

int BoundControlPool::Release(GuiBinder* binder) {
  if (binder == nullptr) return 0;
  const int32_t kind = KindOf(*binder);
  // A result of 0 means the binder was not taken, and ownership stays with the caller.
  if (kind < 1 || kind > kLibraryTypeCount) return 0;
  Put(kinds_[static_cast<size_t>(kind - 1)], binder);
  return 1;
}

size_t BoundControlPool::FreeCount(int32_t kind) const {
  return kind >= 1 && kind <= kLibraryTypeCount ? kinds_[static_cast<size_t>(kind - 1)].size() : 0;
}

namespace {
CountedFactory<BoundControlPool> g_control_factory(&CreateControlPool);
}  // namespace

bool AcquireGuiBinderFactory() { return g_control_factory.Acquire(); }
void ReleaseGuiBinderFactory() { g_control_factory.Release(); }

GuiBinder* CreateGuiBinder(int32_t type) {
  BoundControlPool* pool = g_control_factory.pool();
  return pool != nullptr ? pool->Get(type) : nullptr;
}

void DestroyGuiBinder(GuiBinder* binder) {
  if (binder != nullptr && g_control_factory.pool() != nullptr) g_control_factory.pool()->Release(binder);
}

}  // namespace chess::controls
