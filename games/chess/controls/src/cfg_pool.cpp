#include "chess/controls/cfg_pool.h"

#include "chess/controls/card_tile_bindings.h"
#include "chess/controls/control_cfgs.h"
#include "chess/controls/flag_cfgs.h"
#include "chess/controls/text_cfgs.h"

#include <algorithm>
#include <new>

namespace chess::controls {

namespace {

template <typename Cfg>
GuiCfg* MakeCfg() {
  return new (std::nothrow) Cfg;
}

// The node class of each library kind that is built; null for the others.
GuiCfg* (*CfgMakerOf(int32_t kind))() {
  switch (kind) {
    case 1:
      return &MakeCfg<GuiCfg>;
    case 2:
      return &MakeCfg<ButtonCfg>;
    case 3:
      return &MakeCfg<StyleCtrlCfg>;
    case 4:
      return &MakeCfg<TextCtrlCfg>;
    case 5:
      return &MakeCfg<EditCtrlCfg>;
    case 6:
      return &MakeCfg<ListViewCfg>;
    case 7:
      return &MakeCfg<HtmlViewCfg>;
    case 8:
      return &MakeCfg<RichViewCfg>;
    case 9:
      return &MakeCfg<TitleBarCfg>;
    case 10:
      return &MakeCfg<AngleFontCfg>;
    case 11:
      return &MakeCfg<BorderFontCfg>;
    case 12:
      return &MakeCfg<MenuCtrlCfg>;
    case 13:
    case 14:
    case 15:
      return &MakeCfg<GuiCfg>;
    case 16:
      return &MakeCfg<BlogEditCfg>;
    case 17:
      return &MakeCfg<MovingTextCfg>;
    case 19:
      return &MakeCfg<TextClockCfg>;
    case 20:
      return &MakeCfg<ClockCfg>;
    case 38:
      return &MakeCfg<ScrollBarCfg>;
    default:
      return CardTileCfgMaker(kind);
  }
}


}  // namespace

GuiCfgPool::~GuiCfgPool() = default;

GuiCfgPool::Lists* GuiCfgPool::ListsOf(int32_t kind) {
  return kind >= 1 && kind <= kLibraryTypeCount ? &kinds_[static_cast<size_t>(kind - 1)] : nullptr;
}

const GuiCfgPool::Lists* GuiCfgPool::ListsOf(int32_t kind) const {
  return const_cast<GuiCfgPool*>(this)->ListsOf(kind);
}

GuiCfg* GuiCfgPool::Take(Lists& lists, GuiCfg* (*make)()) {
  std::unique_ptr<GuiCfg> cfg;
  if (!lists.free.empty()) {
    cfg = std::move(lists.free.front());
    lists.free.erase(lists.free.begin());
    cfg->ResetRecord();
  } else if (make != nullptr) {
    cfg.reset(make());
  }
  if (!cfg) return nullptr;
  lists.inUse.push_back(std::move(cfg));
  return lists.inUse.back().get();
}

void GuiCfgPool::Put(Lists& lists, GuiCfg* cfg) {
  auto held = std::find_if(lists.inUse.begin(), lists.inUse.end(), [cfg](const auto& c) { return c.get() == cfg; });
  std::unique_ptr<GuiCfg> owned;
  if (held != lists.inUse.end()) {
    owned = std::move(*held);
    lists.inUse.erase(held);
  } else {
    owned.reset(cfg);  // not handed out from here: the pool takes it over
  }
  lists.free.push_back(std::move(owned));
}

int32_t GuiCfgPool::KindInUse(const Lists& lists, const GuiCfg* cfg, int32_t kind) {
  for (const auto& c : lists.inUse)
    if (c.get() == cfg) return kind;
  return 0;
}

GuiCfg* GuiCfgPool::Get(int32_t kind) {
  Lists* lists = ListsOf(kind);
  return lists != nullptr ? Take(*lists, CfgMakerOf(kind)) : nullptr;
}

int GuiCfgPool::Release(GuiCfg* cfg) {
  if (cfg == nullptr) return 0;
  int32_t kind = 0;
  for (int32_t k = 1; k <= kLibraryTypeCount && kind == 0; ++k) kind = KindInUse(*ListsOf(k), cfg, k);
  if (kind == 0) kind = cfg->GetType();
  Lists* lists = ListsOf(kind);
  if (lists == nullptr) return 0;
  Put(*lists, cfg);
  return 1;
}

size_t GuiCfgPool::FreeCount(int32_t kind) const {
  const Lists* lists = ListsOf(kind);
  return lists != nullptr ? lists->free.size() : 0;
}

size_t GuiCfgPool::InUseCount(int32_t kind) const {
  const Lists* lists = ListsOf(kind);
  return lists != nullptr ? lists->inUse.size() : 0;
}

namespace {
CountedFactory<GuiCfgPool> g_cfg_factory(&CreateCfgPool);
}  // namespace

bool AcquireGuiCfgFactory() { return g_cfg_factory.Acquire(); }
void ReleaseGuiCfgFactory() { g_cfg_factory.Release(); }

GuiCfg* CreateGuiCfg(int32_t type) {
  GuiCfgPool* pool = g_cfg_factory.pool();
  return pool != nullptr ? pool->Get(type) : nullptr;
}

void DestroyGuiCfg(GuiCfg* cfg) {
  if (cfg == nullptr || g_cfg_factory.pool() == nullptr) return;
  cfg->ClearChildren();
  g_cfg_factory.pool()->Release(cfg);
}

}  // namespace chess::controls
