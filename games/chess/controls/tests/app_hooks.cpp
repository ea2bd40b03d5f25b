#include "app_hooks.h"

#include "chess/controls/bound_controls.h"

#include <cstring>
#include <string>

namespace chess::controls {

using test::Pools;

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
  if (kind == kTipKind) return Take(tip_, [] { return new GuiCfg; });
  return GuiCfgPool::Get(kind);
}

int TestCfgPool::Release(GuiCfg* cfg) {
  if (cfg == nullptr) return 0;
  for (int32_t kind : {kTestExKind, kTipKind})
    if (KindInUse(*Own(kind), cfg, kind) != 0 || cfg->GetType() == kind) {
      Put(*Own(kind), cfg);
      return 1;
    }
  return GuiCfgPool::Release(cfg);
}

void RecordingSink::OnGuiEvent(uint32_t id, uint32_t code, void* data, uint32_t size) {
  auto* bytes = static_cast<uint8_t*>(data);
  events.push_back({id, code, std::vector<uint8_t>(bytes, bytes + size)});
  if (code == kEventQuery && size == 80) std::memcpy(bytes + 76, &answer, 4);
}

size_t TestCfgPool::InUse() const {
  size_t count = 0;
  for (int32_t kind = 1; kind <= kLibraryTypeCount; ++kind) count += InUseCount(kind);
  return count + testEx_.inUse.size() + tip_.inUse.size();
}

// A tip of 500 ms with its text control.
class TestBoundTip : public Bound<uiTip> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override {
    if (cfg == nullptr || parent == nullptr) return false;
    SetCfg(cfg);
    if (!CreateFromRes(*cfg, parent) || !AttachCreated(parent, true)) return false;
    if (GetTextCtrl() == nullptr) {
      auto* text = new ::chess::engine::uiTextCtrl;
      if (!text->Create("tiptext", 1, 1, this, 0) || !AddChild(text, 0, 0)) {
        delete text;
        return false;
      }
      SetTextCtrl(text);
    }
    SetDelay(500);
    return Layout();
  }
};

GuiBinder* TestControlPool::Get(int32_t kind) {
  GuiBinder* binder = kind == kTipKind && FreeCount(kind) == 0 ? new TestBoundTip : BoundControlPool::Get(kind);
  if (kind == kTipKind && binder != nullptr) binder->SetPoolKind(kind);
  out += binder != nullptr;
  return binder;
}

int TestControlPool::Release(GuiBinder* binder) {
  const int kept = BoundControlPool::Release(binder);
  out -= kept;
  return kept;
}

}  // namespace test
}  // namespace chess::controls
