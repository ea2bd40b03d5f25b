// The application's hooks as the chess client gives them, for the tests:
// "TestEx" is kind 1001 of both pools, and the pools count what they made,
// hold and destroyed.
#pragma once

#include "chess/controls/control_pool.h"

namespace chess::controls::test {

inline constexpr int32_t kTestExKind = 1001;

class TestExCfg : public GuiCfg {};

class TestCfgPool : public GuiCfgPool {
 public:
  GuiCfg* Get(int32_t kind) override;
  int Release(GuiCfg* cfg) override;
  // Nodes handed out and not given back, over every kind.
  size_t InUse() const;

 private:
  Lists testEx_;
};

class TestControlPool : public BoundControlPool {
 public:
  GuiBinder* Get(int32_t kind) override;
  int Release(GuiBinder* binder) override;
  int out = 0;  // handed out and not given back
};

struct PoolCounts {
  int cfgPoolsMade = 0, controlPoolsMade = 0, destroyed = 0;
  TestCfgPool* cfgPool = nullptr;
  TestControlPool* controlPool = nullptr;
};
PoolCounts& Pools();

}  // namespace chess::controls::test
