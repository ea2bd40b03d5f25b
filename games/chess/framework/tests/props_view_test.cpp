// The props answers shown in the own player's props view.
#include <gtest/gtest.h>

#include "chess/controls/table_controls.h"
#include "social_fixture.h"

namespace chess::framework {
namespace {

using peers::Bytes;

void PutU32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// 11051: result, gold, charm, a value, no extras, the items, no pairs.
Bytes PropsData(uint32_t gold, uint32_t charm, const std::vector<std::pair<uint32_t, uint32_t>>& items) {
  Bytes b{0};
  PutU32(b, gold), PutU32(b, charm), PutU32(b, 9);
  b.push_back(0);
  b.push_back(static_cast<uint8_t>(items.size()));
  for (const auto& [id, count] : items) PutU32(b, id), PutU32(b, count);
  b.push_back(0);
  return b;
}

class PropsViewTest : public test::SocialTest {
 protected:
  controls::uiPropView* View() { return dynamic_cast<controls::uiPropView*>(Control("KW_PROP_VIEW")); }
};

TEST_F(PropsViewTest, OwnPropsAfterTheOwnRecord) {
  ASSERT_TRUE(Connect());
  ASSERT_NE(View(), nullptr);
  Answer(11051, PropsData(120, 35, {{1001, 2}}));  // before the own player: nothing shown
  EXPECT_EQ(View()->Ingots(), 0u);
  SeatPlayers();
  Answer(11051, PropsData(120, 35, {{1001, 2}, {1002, 7}}));
  EXPECT_EQ(View()->Ingots(), 120u);
  EXPECT_EQ(View()->Charm(), 35u);
  ASSERT_EQ(View()->ItemCount(), 2u);
  EXPECT_EQ(View()->ItemId(1), 1002u);
  EXPECT_EQ(View()->ItemCountOf(1), 7u);
  EXPECT_EQ(framework_->propsList().GetRecord()[12], 9);
  auto* label = static_cast<::chess::engine::uiTextCtrl*>(framework_->FindControl("", "KW_PROP_VIEW_TEXT"));
  EXPECT_NE(std::string(label->GetText()).find("元宝：120"), std::string::npos);
  EXPECT_NE(std::string(label->GetText()).find("魅力：35"), std::string::npos);
  // A short body changes nothing.
  Bytes cut = PropsData(5, 5, {});
  cut.pop_back();
  Answer(11051, cut);
  EXPECT_EQ(View()->Ingots(), 120u);
}

TEST_F(PropsViewTest, UsingPropsBuysWhatIsNotOwnedWithGold) {
  Write("Props.zip", R"(<?xml version="1.0" encoding="GBK"?>
<props><propslist><props id="1" name="rose" propsid="50" price="100"/></propslist>
<propses><props id="50" name="rose"/></propses></props>)");
  ASSERT_TRUE(Connect());
  SeatPlayers();
  Answer(11051, PropsData(150, 0, {}));  // 150 ingots, nothing owned
  EXPECT_EQ(framework_->UseProps(9, 1, 3, 2002, nullptr), 0);  // not in the catalogue
  EXPECT_EQ(framework_->UseProps(50, 1, 3, 2002, nullptr), 1);
  EXPECT_EQ(framework_->UseProps(50, 5, 3, 2002, "x"), 1);  // the gold buys one of five
  EXPECT_TRUE(Logged("您已经用光了你所有的元宝了！"));
  Answer(11051, PropsData(50, 0, {}));
  ClearLog();
  EXPECT_EQ(framework_->UseProps(50, 1, 3, 2002, nullptr), 0);
  EXPECT_TRUE(Logged("您已经没有足够的元宝购买这个道具了！"));
  std::vector<Bytes> uses;
  ASSERT_TRUE(Pump([&] {
    uses.clear();
    for (const peers::Message& m : server_->recorder().Snapshot())
      if (m.id == 11052) uses.push_back(m.body);
    return uses.size() == 2;
  }));
  // props id, count, the target text, the value of the catalogue's entry.
  const std::string first(uses[0].begin(), uses[0].end());
  EXPECT_EQ(uses[0][0], 50);
  EXPECT_EQ(uses[0][4], 1);
  EXPECT_NE(first.find("areaid=3;numid=2002;"), std::string::npos);
  EXPECT_EQ(uses[1][4], 1);  // one of five
}

TEST_F(PropsViewTest, WithoutThePropsView) {
  screens_[1] = R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="game view" Size="500,400">)"
                R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="area" Size="500,400"/></GUI>)";
  ASSERT_TRUE(Connect());
  SeatPlayers();
  Answer(11051, PropsData(120, 35, {}));
  EXPECT_EQ(framework_->propsList().GetRecord()[4], 120);  // kept, shown nowhere
  EXPECT_EQ(framework_->players().size(), 2u);
}

}  // namespace
}  // namespace chess::framework
