// The props panel built from a FrameworkConfig.xml the test writes: the
// gold and charm text, the cases in ascending ID order, paging by injected
// clicks on PREV and NEXT, and the icons from texture resources or from
// PNG files of the work tree.
#include "frame/framework/item_view.h"

#include "engine/file/paths.h"
#include "engine/resource/resource_manager.h"
#include "frame/framework/control_kinds.h"
#include "frame/framework/control_pool.h"
#include "kernel_window.h"
#include "resource_fixture.h"
#include "solid_animation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace frame {
namespace {

namespace fs = std::filesystem;

// The cases stand in the file as 13, 11, 12 and their x offsets follow the IDs (80, 0, 40). A view
// that kept file order would therefore give case-c first, which the name checks in the first test
// would notice.
const char kConfigFile[] = R"(<?xml version="1.0" encoding="GBK"?>
<Layouts>
  <GUI Type="CfgFramework" ID="0" Size="640,480">
    <GUI Type="CfgItemView" ID="50" Caption="props" Keyword="KW_ITEM_VIEW" Offset="10,10" Size="300,80">
      <GUI Type="TextCtrl" ID="1" Caption="gold" Keyword="KW_ITEM_VIEW_TEXT" Offset="0,0" Size="100,28"/>
      <GUI Type="Button" ID="2" Caption="prev" Keyword="KW_ITEM_VIEW_BTN_PREV" Res="ItemBtn4" Offset="200,0" Size="30,20"/>
      <GUI Type="Button" ID="3" Caption="next" Keyword="KW_ITEM_VIEW_BTN_NEXT" Res="ItemBtn4" Offset="240,0" Size="30,20"/>
      <GUI Type="CfgItemCase" ID="13" Caption="case-c" Offset="80,40" Size="32,32">
        <GUI Type="Gui" ID="1" Caption="img-c" Keyword="KW_ITEM_CASE_IMG" Size="20,20"/>
        <GUI Type="TextCtrl" ID="2" Caption="count-c" Keyword="KW_ITEM_CASE_COUNT" Offset="0,20" Size="30,12"/>
      </GUI>
      <GUI Type="CfgItemCase" ID="11" Caption="case-a" Offset="0,40" Size="32,32">
        <GUI Type="Gui" ID="1" Caption="img-a" Keyword="KW_ITEM_CASE_IMG" Size="20,20"/>
        <GUI Type="TextCtrl" ID="2" Caption="count-a" Keyword="KW_ITEM_CASE_COUNT" Offset="0,20" Size="30,12"/>
      </GUI>
      <GUI Type="CfgItemCase" ID="12" Caption="case-b" Offset="40,40" Size="32,32">
        <GUI Type="Gui" ID="1" Caption="img-b" Keyword="KW_ITEM_CASE_IMG" Size="20,20"/>
        <GUI Type="TextCtrl" ID="2" Caption="count-b" Keyword="KW_ITEM_CASE_COUNT" Offset="0,20" Size="30,12"/>
      </GUI>
    </GUI>
  </GUI>
</Layouts>
)";

// Fills the holdings in the order given, with item_count serving as the next free index. Counts
// are stored unsigned, so -3 goes in as 4294967293 and the view has to turn it back into a signed
// number for its text.
PropsHoldings Holdings(uint32_t gold, uint32_t charm, const std::vector<std::pair<uint32_t, int32_t>>& items) {
  PropsHoldings h;
  PropsCounts& c = h.counts;
  c.gold = gold;
  c.charm = charm;
  for (auto [id, count] : items) {
    c.item_ids[c.item_count] = id;
    c.item_counts[c.item_count] = static_cast<uint32_t>(count);
    ++c.item_count;
  }
  return h;
}

class ItemViewTest : public engine::test::KernelWindow {
 protected:
  ItemViewTest() {
    width_ = 640;
    height_ = 480;
  }

  // Looks and icon textures come first, then the config file, then the base directory, and last
  // the panel, whose children are created from all of these.
  void SetUp() override {
    KernelWindow::SetUp();
    engine::test::SolidAnimation("ItemBtn4", 4, 30, 20, 255);
    for (uint32_t id = 50; id <= 54; ++id) Icon(id);
    // mkdtemp writes the final name into its argument, so this has to be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/item-view-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFrameworkConfig reads it.
    std::ofstream(folder_ + "/FrameworkConfig.xml", std::ios::binary) << kConfigFile;
    ASSERT_TRUE(LoadFrameworkConfig(nullptr, folder_, &config_));
    char base[MAX_PATH] = {};
    // The old base directory is kept so that TearDown can put it back; from here on it is the
    // test's own folder, where icon PNG files are looked up.
    engine::GetBaseDirectory(base, sizeof base);
    base_ = base;
    ASSERT_TRUE(engine::SetBaseDirectory(folder_.c_str()));

    // The panel needs its config before CreateChildren can build anything from it. The fixture
    // keeps a plain pointer and does not delete the panel itself.
    root_ = new ConfigPanel;
    ASSERT_TRUE(root_->Create("root", 1, 1, nullptr, 0));
    ASSERT_TRUE(root_->SetConfig(config_.FindGroupConfig(0)));
    ASSERT_TRUE(kernel_->AddChild(root_, 0, 0));
    ASSERT_TRUE(root_->CreateChildren());
    // A control of another class makes the cast give null, so the assertion below covers both a
    // missing and a wrong control.
    view_ = dynamic_cast<ItemView*>(
        root_->FindControl(kMatchKind | kMatchKeyword, kKindCfgItemView, 0, "KW_ITEM_VIEW", nullptr));
    ASSERT_NE(view_, nullptr);
  }

  // The base directory is restored before its folder is deleted, and the control pools are drained
  // while the kernel window is still up.
  void TearDown() override {
    engine::SetBaseDirectory(base_.c_str());
    DrainControlPools();
    KernelWindow::TearDown();
    fs::remove_all(folder_);
  }

  // Registers a texture under the name the view looks for. SetUp calls this for every test, and a
  // name that is already registered is left alone.
  static void Icon(uint32_t id) {
    const std::string name = "Items.Icons_" + std::to_string(id);
    if (engine::ResourceExists(engine::kResourceTexture, name.c_str())) return;
    const std::string png = engine::test::SolidPng(20, 20, static_cast<uint8_t>(id), 0, 0);
    ASSERT_TRUE(engine::LoadResource(engine::kResourceTexture, name.c_str(), png.data(),
                                     static_cast<DWORD>(png.size())));
  }

  // The props each case shows.
  std::vector<uint32_t> Shown() const {
    std::vector<uint32_t> ids;
    // The loop ends at the first index without a case, so the result has one entry per case; a
    // case that shows nothing contributes 0.
    for (size_t i = 0; view_->GetCase(i); ++i) ids.push_back(view_->GetCase(i)->props_id());
    return ids;
  }
  // The index must be that of an existing case, since neither the case nor the control found in it
  // is checked for null.
  std::string CountText(size_t index) const {
    auto* text = static_cast<adapter::TextCtrl*>(view_->GetCase(index)->FindControl(
        kMatchKind | kMatchKeyword, kKindTextCtrl, 0, "KW_ITEM_CASE_COUNT", nullptr));
    return text->GetText();
  }
  // Compares icons by the look name in the image control's creation record, not by pixels.
  std::string IconOf(size_t index) const {
    return view_->GetCase(index)
        ->FindControl(kMatchKind | kMatchKeyword, kKindGui, 0, "KW_ITEM_CASE_IMG", nullptr)
        ->GetCreationRecord()
        .lookName;
  }
  // Joins a move, a press and a release into one step. Each run goes on from the step that was not
  // finished last time and may pass several at once; it reports done when all three are through.
  // The position is kept in the lambda, so a click can be used once.
  Step Click(int x, int y) {
    return [this, x, y, steps = std::vector<Step>{MouseTo(x, y), LeftButton(true), LeftButton(false)},
            at = size_t{0}]() mutable {
      while (at < steps.size() && steps[at].run()) ++at;
      return at == steps.size();
    };
  }

  std::string folder_, base_;
  FrameworkConfig config_;
  ConfigPanel* root_ = nullptr;
  ItemView* view_ = nullptr;
};

TEST_F(ItemViewTest, TextCasesAndPaging) {
  ASSERT_NE(view_->GetCase(2), nullptr);
  // The config holds three cases, so index 3 is the first one past the end.
  EXPECT_EQ(view_->GetCase(3), nullptr);
  // Ascending configured IDs, whatever their order in the file.
  EXPECT_STREQ(view_->GetCase(0)->GetName(), "case-a");
  EXPECT_STREQ(view_->GetCase(2)->GetName(), "case-c");

  // Five props for three cases: the first three are shown and two are left for paging.
  view_->catalogue().SetHoldings(Holdings(1200, 35, {{50, 1}, {51, 2}, {52, -3}, {53, 4}, {54, 5}}));
  auto* text = static_cast<adapter::TextCtrl*>(
      view_->FindControl(kMatchKind | kMatchKeyword, kKindTextCtrl, 0, "KW_ITEM_VIEW_TEXT", nullptr));
  // The two spaces after the charm number are part of the text the view produces, so they must
  // stay in the comparison.
  EXPECT_STREQ(text->GetText(), "元宝：1200\n魅力：35  ");
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{50, 51, 52}));
  EXPECT_EQ(CountText(2), "-3");  // below zero, with its sign
  EXPECT_EQ(IconOf(0), "Items.Icons_50");

  // NEXT, NEXT, NEXT (no partial page), PREV, PREV, PREV.
  const int next_x = 10 + 240 + 15, prev_x = 10 + 200 + 15, y = 10 + 10;
  std::vector<std::vector<uint32_t>> seen;
  // Runs as a step after each click, so it records what the cases show at that moment, not when
  // the list of steps is built.
  auto note = [&] { seen.push_back(Shown()); };
  std::vector<Step> steps;
  // Each click moves the view by one prop, not by a page: 50 to 52, then 51 to 53, then 52 to 54.
  // A third NEXT would leave a case empty and changes nothing, and neither does a PREV at the
  // start.
  for (int x : {next_x, next_x, next_x, prev_x, prev_x, prev_x}) {
    steps.push_back(Click(x, y));
    steps.push_back(note);
  }
  // A holdings update on the second page goes back to the first.
  steps.push_back(Click(next_x, y));
  // Four props would still allow a start at the second one, so the return to 50, 51, 52 comes from
  // the update itself and not from a lack of props.
  steps.push_back([&] { view_->catalogue().SetHoldings(Holdings(1, 2, {{50, 1}, {51, 2}, {52, 3}, {53, 4}})); });
  steps.push_back(note);
  ASSERT_TRUE(RunSteps(std::move(steps)));
  const std::vector<std::vector<uint32_t>> expected = {
      {51, 52, 53}, {52, 53, 54}, {52, 53, 54}, {51, 52, 53}, {50, 51, 52}, {50, 51, 52}, {50, 51, 52}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(view_->first_shown(), 0u);
  EXPECT_EQ(CountText(0), "1");
}

TEST_F(ItemViewTest, FewerPropsThanCasesAndIconSources) {
  // The third case's own look is dropped; paging does nothing.
  ASSERT_TRUE(view_->GetCase(2)->SetAnimation("ItemBtn4", 0, 1, FALSE));
  view_->catalogue().SetHoldings(Holdings(0, 0, {{50, 1}, {51, 2}}));
  EXPECT_EQ(view_->GetCase(2)->GetAnimationState(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{50, 51, 0}));
  // Two props do not fill three cases, so there is no later start to move to and first_shown stays
  // 0.
  view_->ShowFrom(1);
  EXPECT_EQ(view_->first_shown(), 0u);
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{50, 51, 0}));

  // From a PNG of the work tree (registered once under the texture name),
  // or neither: that case stays as it was, the others fill.
  fs::create_directories(folder_ + "/Res/Items");
  // The path is the base directory, Res/Items and the prop's ID. SetUp made the test folder the
  // base directory, so the file is found there.
  std::ofstream(folder_ + "/Res/Items/60.png", std::ios::binary) << engine::test::SolidPng(16, 16, 1, 2, 3);
  // 60 has only the PNG, 77 has neither source, and 53 has a texture from SetUp. The middle case
  // therefore keeps prop 51 with its old count 2 and icon, while the cases on both sides of it
  // change.
  view_->catalogue().SetHoldings(Holdings(0, 0, {{60, 7}, {77, 8}, {53, 9}}));
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{60, 51, 53}));
  EXPECT_EQ(IconOf(0), "Items.Icons_60");
  EXPECT_TRUE(engine::ResourceExists(engine::kResourceTexture, "Items.Icons_60"));
  EXPECT_EQ(CountText(0), "7");
  EXPECT_EQ(CountText(1), "2");  // unchanged
  EXPECT_EQ(IconOf(1), "Items.Icons_51");
  EXPECT_EQ(CountText(2), "9");
  // The failed lookup of 77 must not leave a texture registered under its name.
  EXPECT_FALSE(engine::ResourceExists(engine::kResourceTexture, "Items.Icons_77"));
}

}  // namespace
}  // namespace frame
