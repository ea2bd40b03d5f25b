/*
 * Adds the kTestExKind control to the framework's pools. The two pool classes serve that kind from
 * their own testEx_ lists and pass other kinds to their base class, while the functions in
 * chess::controls map its name to its number and create the extended pools.
 */
#include "chess/framework/pools.h"

#include <cstring>
#include <new>

namespace chess::framework {

const ::engine::EngineTypeInfo uiTestEx::kTypeInfo = {"uiTestEx", sizeof(uiTestEx), &::chess::engine::GUI::kTypeInfo};

bool BoundTestEx::CreateSelf(controls::GuiCfg* cfg, ::chess::engine::GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  // The control has to be created from its configuration before it can be attached, and Layout
  // runs only once both have succeeded.
  if (!CreateFromRes(*cfg, parent) || !AttachCreated(parent, true)) return false;
  return Layout();
}

controls::GuiCfg* ChessGuiCfgPool::Get(int32_t kind) {
  if (kind != kTestExKind) return GuiCfgPool::Get(kind);
  return Take(testEx_, [] { return static_cast<controls::GuiCfg*>(new (std::nothrow) TestExCfg); });
}

int ChessGuiCfgPool::Release(controls::GuiCfg* cfg) {
  if (cfg == nullptr) return 0;
  // Either sign is enough to keep it here: KindInUse finds it in testEx_, or its own type is
  // kTestExKind.
  if (KindInUse(testEx_, cfg, kTestExKind) == 0 && cfg->GetType() != kTestExKind) return GuiCfgPool::Release(cfg);
  Put(testEx_, cfg);
  return 1;
}

controls::GuiBinder* ChessBoundControlPool::Get(int32_t kind) {
  if (kind != kTestExKind) return BoundControlPool::Get(kind);
  return Take(testEx_, kind, [] { return static_cast<controls::GuiBinder*>(new (std::nothrow) BoundTestEx); });
}

int ChessBoundControlPool::Release(controls::GuiBinder* binder) {
  if (binder == nullptr) return 0;
  if (KindOf(*binder) != kTestExKind) return BoundControlPool::Release(binder);
  Put(testEx_, binder);
  return 1;
}

}  // namespace chess::framework

namespace chess::controls {

// Null and unknown names both give 0.
int32_t GetExtKindByName(const char* name) {
  return name != nullptr && std::strcmp(name, framework::kTestExName) == 0 ? framework::kTestExKind : 0;
}

const char* GetExtKindName(int32_t kind) { return kind == framework::kTestExKind ? framework::kTestExName : ""; }

GuiCfgPool* CreateCfgPool() { return new (std::nothrow) framework::ChessGuiCfgPool; }

BoundControlPool* CreateControlPool() { return new (std::nothrow) framework::ChessBoundControlPool; }

void DestroyPoolObject(PoolObject* object) { delete object; }

}  // namespace chess::controls
