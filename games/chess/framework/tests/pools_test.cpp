// The pools behind the control library's hooks: the client's kind "TestEx"
// (1001) beside the library's, the reuse of released nodes and controls.
#include "chess/framework/pools.h"

#include <gtest/gtest.h>

#include "chess/controls/gui_binder.h"
#include "framework_fixture.h"

namespace chess::framework {
namespace {

using controls::GuiBinder;
using controls::GuiCfg;

// Kind names match by exact case: "TestEx" gives 1001 while "testex" gives 0. Zero is also the
// answer for a null name, and a kind that is not the client's gives an empty string rather than
// null.
TEST(PoolHooks, KindNamesAndPools) {
  EXPECT_EQ(controls::GetExtKindByName("TestEx"), kTestExKind);
  EXPECT_EQ(controls::GetExtKindByName("testex"), 0);
  EXPECT_EQ(controls::GetExtKindByName("Gui"), 0);  // the library's own names are not the client's
  EXPECT_EQ(controls::GetExtKindByName(nullptr), 0);
  EXPECT_STREQ(controls::GetExtKindName(kTestExKind), "TestEx");
  EXPECT_STREQ(controls::GetExtKindName(1), "");

  // The hook returns the pool by its library base type, and the static_cast to ChessGuiCfgPool
  // further down relies on what it made being the client's own pool.
  controls::GuiCfgPool* cfgs = controls::CreateCfgPool();
  ASSERT_NE(cfgs, nullptr);
  EXPECT_EQ(cfgs->Get(0), nullptr);
  EXPECT_EQ(cfgs->Get(39), nullptr);
  GuiCfg* test_ex = cfgs->Get(kTestExKind);
  ASSERT_NE(test_ex, nullptr);
  EXPECT_NE(dynamic_cast<TestExCfg*>(test_ex), nullptr);
  // Release answers 1 for a node it took back and 0 for null.
  EXPECT_EQ(cfgs->Release(test_ex), 1);
  EXPECT_EQ(cfgs->Get(kTestExKind), test_ex);  // handed out again
  EXPECT_EQ(cfgs->Release(nullptr), 0);
  // A node of the kind that was never handed out still reaches the free list.
  auto* stranger = new TestExCfg;
  // This node did not come through Get, so its record is given the kind by hand before Release
  // sees it.
  stranger->GetRecord()->type = kTestExKind;
  EXPECT_EQ(cfgs->Release(stranger), 1);
  // One and not two: test_ex went back to the free list once but was handed out again by the
  // second Get, so only stranger is waiting there.
  EXPECT_EQ(static_cast<ChessGuiCfgPool*>(cfgs)->TestExFree(), 1u);
  controls::DestroyPoolObject(cfgs);
  controls::DestroyPoolObject(nullptr);

  // The library's pool alone has no kind 1001.
  controls::GuiCfgPool library;
  EXPECT_EQ(library.Get(kTestExKind), nullptr);
  controls::BoundControlPool library_controls;
  EXPECT_EQ(library_controls.Get(kTestExKind), nullptr);
}

// Builds a binder tree from a screen file under parent_ inside a real window. Both factories must
// be held before Build or CreateGuiBinder runs, and they are released in the reverse order once
// the tree is gone.
class PoolControls : public test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    MakeWindow(300, 200);
    parent_ = ::chess::engine::test::NewElement("parent", 300, 200, nullptr);
    ASSERT_TRUE(shell()->AddChild(parent_, 0, 0));
    ASSERT_TRUE(controls::AcquireGuiCfgFactory());
    ASSERT_TRUE(controls::AcquireGuiBinderFactory());
  }
  void TearDown() override {
    // root_ stays null in a test that does not call Build. Otherwise the node is fetched first,
    // because the binder that leads to it is destroyed before it; children go before their parent.
    if (root_ != nullptr) {
      GuiCfg* cfg = root_->GetCfg();
      root_->DestroyChildren();
      root_->GetControl()->RemoveFromParent(FALSE);
      controls::DestroyGuiBinder(root_);
      controls::DestroyGuiCfg(cfg);
    }
    controls::ReleaseGuiBinderFactory();
    controls::ReleaseGuiCfgFactory();
    FrameworkTest::TearDown();
  }
  // Wraps the nodes in a 300 by 200 "main" element. root_ is set before the file is read, so
  // TearDown also cleans up after a failed load.
  bool Build(const std::string& nodes) {
    WriteScreens("screen.xml", {R"(<GUI Key="main" Type="Gui" Caption="main" Size="300,200">)" + nodes + "</GUI>"});
    root_ = controls::CreateGuiBinder(1);
    return root_ != nullptr && root_->CreateFromFile("screen.xml", "main", parent_);
  }

  ::chess::engine::GUI* parent_ = nullptr;
  GuiBinder* root_ = nullptr;
};

TEST_F(PoolControls, TestExNodesReadTheirFlagAndMakeTheirElement) {
  // A node without Test has its flag on; "否" (no) and "0" both turn it off.
  ASSERT_TRUE(Build(R"(<GUI Key="plain" Type="TestEx" Caption="p" Size="20,20"/>)"
                    R"(<GUI Key="off" Type="TestEx" Caption="o" Size="20,20" Test="否"/>)"
                    R"(<GUI Key="zero" Type="TestEx" Caption="z" Size="20,20" Test="0"/>)"
                    R"(<GUI Key="look" Type="TestEx" Caption="l" Res="Skin.Button" Offset="50,60"/>)"));
  struct Case {
    const char* key;
    bool flag;
  };
  for (const Case& c : {Case{"plain", true}, Case{"off", false}, Case{"zero", false}, Case{"look", true}}) {
    SCOPED_TRACE(c.key);
    GuiBinder* binder = root_->FindBinder(c.key);
    ASSERT_NE(binder, nullptr);
    EXPECT_EQ(static_cast<const TestExCfg*>(binder->GetCfg())->Flag(), c.flag);
    EXPECT_TRUE(binder->GetControl()->IsKindOf(&uiTestEx::kTypeInfo));
  }
  ::chess::engine::GUI* look = root_->GetControlByKey("look");
  // Res gives the element its animation state, and the first number of Offset becomes its x.
  EXPECT_NE(look->GetAnimationState(), nullptr);
  EXPECT_EQ(look->GetX(), 50);
}

TEST_F(PoolControls, AReleasedControlComesBackHiddenDetachedAndOpaque) {
  controls::GuiBinder* binder = controls::CreateGuiBinder(kTestExKind);
  ASSERT_NE(binder, nullptr);
  auto* control = static_cast<uiTestEx*>(binder->GetControl());
  // The control is given looks, a parent and a changed alpha so that its release has something to
  // undo.
  ASSERT_TRUE(control->CreateWithAnimation("t", "Skin.Button", 0, 0, parent_, 0));
  ASSERT_TRUE(parent_->AddChild(control, 0, 0));
  control->GetAnimationState()->AdjustAlpha(40, 0, -1);
  controls::DestroyGuiBinder(binder);
  controls::GuiBinder* again = controls::CreateGuiBinder(kTestExKind);
  // The checks below still use the control pointer taken before the release. They hold only
  // because the same binder, with its control, comes back.
  ASSERT_EQ(again, binder);
  EXPECT_FALSE(control->IsVisible());
  EXPECT_EQ(control->GetParent(), nullptr);
  for (const auto& frame : control->GetAnimationState()->frames) EXPECT_EQ(frame->alpha, 255);
  controls::DestroyGuiBinder(again);
}

}  // namespace
}  // namespace chess::framework
