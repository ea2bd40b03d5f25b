// The chess client's pools behind the control library's hooks: the
// library's kinds 1 to 38 and the client's own node type "TestEx" (1001),
// whose configuration holds one flag ("Test", true unless a false text) and
// whose control is the plain element `uiTestEx`. The hooks themselves
// (`GetExtKindByName`, `GetExtKindName`, `CreateCfgPool`,
// `CreateControlPool`, `DestroyPoolObject`) are defined with these classes.
#pragma once

#include "chess/controls/bound_controls.h"
#include "chess/controls/control_pool.h"

namespace chess::framework {

inline constexpr int32_t kTestExKind = 1001;
inline constexpr char kTestExName[] = "TestEx";

inline constexpr char kTestAttr[] = "Test";
using TestExCfg = controls::OneFlagCfg<kTestAttr, true>;

class uiTestEx : public ::chess::engine::GUI {
 public:
  static const ::engine::EngineTypeInfo kTypeInfo;
  const ::engine::EngineTypeInfo* GetTypeInfo() const override { return &kTypeInfo; }
};

class BoundTestEx : public controls::Bound<uiTestEx> {
 public:
  bool CreateSelf(controls::GuiCfg* cfg, ::chess::engine::GUI* parent) override;
};

class ChessGuiCfgPool : public controls::GuiCfgPool {
 public:
  controls::GuiCfg* Get(int32_t kind) override;
  int Release(controls::GuiCfg* cfg) override;
  size_t TestExFree() const { return testEx_.free.size(); }
  size_t TestExInUse() const { return testEx_.inUse.size(); }

 private:
  Lists testEx_;
};

class ChessBoundControlPool : public controls::BoundControlPool {
 public:
  controls::GuiBinder* Get(int32_t kind) override;
  int Release(controls::GuiBinder* binder) override;
  size_t TestExFree() const { return testEx_.size(); }

 private:
  FreeList testEx_;
};

}  // namespace chess::framework
