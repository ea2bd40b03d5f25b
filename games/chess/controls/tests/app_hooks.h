// The application's hooks as the chess client gives them, for the tests:
// "TestEx" is kind 1001 of both pools, and the pools count what they made,
// hold and destroyed.
#pragma once

#include "chess/controls/control_pool.h"

#include <vector>

namespace chess::controls::test {

inline constexpr int32_t kTestExKind = 1001;
// An application kind ("TestNone") the pools make nothing of.
inline constexpr int32_t kNoneKind = 1002;

class TestExCfg : public GuiCfg {};

// The library's pool with "TestEx" of its own.
class TestCfgPool : public GuiCfgPool {
 public:
  GuiCfg* Get(int32_t kind) override;
  int Release(GuiCfg* cfg) override;
  // Nodes handed out and not given back, over every kind.
  size_t InUse() const;

 private:
  Lists testEx_;
};

// The library's pool with a bound "TestEx" element of its own.
class TestControlPool : public BoundControlPool {
 public:
  GuiBinder* Get(int32_t kind) override;
  int Release(GuiBinder* binder) override;
  int out = 0;  // handed out and not given back

 private:
  FreeList testEx_;
};

struct PoolCounts {
  int cfgPoolsMade = 0, controlPoolsMade = 0, destroyed = 0;
  TestCfgPool* cfgPool = nullptr;
  TestControlPool* controlPool = nullptr;
};
PoolCounts& Pools();

// Keeps every event with a copy of its record; a query's value is answered
// with `answer`.
class RecordingSink : public GuiEventSink {
 public:
  struct Event {
    uint32_t id, code;
    std::vector<uint8_t> record;
  };
  void OnGuiEvent(uint32_t id, uint32_t code, void* data, uint32_t size) override;
  std::vector<Event> events;
  uint32_t answer = 0;
};

}  // namespace chess::controls::test
