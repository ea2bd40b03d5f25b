/*
 * Supplies the hooks through which the control library asks the application for its own node kinds
 * and its pools. The hooks create the test pools and record them in one shared PoolCounts, which
 * tests read through Pools(). Both pools handle the TestEx kind themselves and pass the others to
 * their base class. RecordingSink stands at the receiving end and stores the events that a screen
 * sends.
 */
#include "app_hooks.h"

#include "chess/controls/bound_controls.h"

#include <cstring>
#include <string>

namespace chess::controls {

using test::Pools;

// An unknown name gives 0; GetExtKindName answers an unknown kind with an empty string.
int32_t GetExtKindByName(const char* name) {
  const std::string text = name;
  return text == "TestEx" ? test::kTestExKind : text == "TestNone" ? test::kNoneKind : 0;
}
const char* GetExtKindName(int32_t kind) {
  return kind == test::kTestExKind ? "TestEx" : kind == test::kNoneKind ? "TestNone" : "";
}

GuiCfgPool* CreateCfgPool() {
  ++Pools().cfgPoolsMade;
  return Pools().cfgPool = new test::TestCfgPool;
}

BoundControlPool* CreateControlPool() {
  ++Pools().controlPoolsMade;
  return Pools().controlPool = new test::TestControlPool;
}

void DestroyPoolObject(PoolObject* object) {
  if (object == nullptr) return;
  ++Pools().destroyed;
  // The shared pointers are compared and cleared before the delete, so Pools() does not keep a
  // dangling pool.
  if (object == Pools().cfgPool) Pools().cfgPool = nullptr;
  if (object == Pools().controlPool) Pools().controlPool = nullptr;
  delete object;
}

namespace test {

PoolCounts& Pools() {
  static PoolCounts counts;
  return counts;
}

GuiCfg* TestCfgPool::Get(int32_t kind) {
  if (kind == kTestExKind) return Take(testEx_, [] { return static_cast<GuiCfg*>(new TestExCfg); });
  return GuiCfgPool::Get(kind);
}

int TestCfgPool::Release(GuiCfg* cfg) {
  if (cfg == nullptr) return 0;
  // Either sign is enough: the node is in the TestEx in-use list, or its type says TestEx.
  if (KindInUse(testEx_, cfg, kTestExKind) != 0 || cfg->GetType() == kTestExKind) {
    Put(testEx_, cfg);
    return 1;
  }
  return GuiCfgPool::Release(cfg);
}

void RecordingSink::OnGuiEvent(uint32_t id, uint32_t code, void* data, uint32_t size) {
  auto* bytes = static_cast<uint8_t*>(data);
  // The record is copied first, so the stored event shows the query as it arrived, without the
  // answer written below.
  events.push_back({id, code, std::vector<uint8_t>(bytes, bytes + size)});
  // The answer takes the last four bytes of the 80-byte query, offsets 76 to 79, and so returns to
  // the sender in its own buffer.
  if (code == kEventQuery && size == 80) std::memcpy(bytes + 76, &answer, 4);
}

size_t TestCfgPool::InUse() const {
  size_t count = 0;
  for (int32_t kind = 1; kind <= kLibraryTypeCount; ++kind) count += InUseCount(kind);
  return count + testEx_.inUse.size();
}

namespace {

// The application's own element, made like a plain node.
class BoundTestEx : public BoundGui {};

}  // namespace

GuiBinder* TestControlPool::Get(int32_t kind) {
  GuiBinder* binder = kind == kTestExKind ? Take(testEx_, kind, [] { return static_cast<GuiBinder*>(new BoundTestEx); })
                                          : BoundControlPool::Get(kind);
  // Adds 1 only for a binder really handed out; a kind the pool makes nothing of leaves the count
  // as it was.
  out += binder != nullptr;
  return binder;
}

int TestControlPool::Release(GuiBinder* binder) {
  int kept = 0;
  if (binder != nullptr && binder->PoolKind() == kTestExKind) {
    Put(testEx_, binder);
    kept = 1;
  } else {
    kept = BoundControlPool::Release(binder);
  }
  // Falls by what the release reports, so a binder that was not taken back still counts as out.
  out -= kept;
  return kept;
}

}  // namespace test
}  // namespace chess::controls
