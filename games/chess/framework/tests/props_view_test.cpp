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
