/*
 * Builds a player's name plate with a card count, and the panel that shows a finished game in
 * three rows. Create makes all the children once; afterwards the setters only change text, colour,
 * font, frame or visibility. They use the child pointers unchecked, so Create must have succeeded
 * first.
 */
#include "doudizhu/table/table_panels.h"

#include <memory>
#include <string>

namespace doudizhu {
namespace {

constexpr uint32_t kRowColour = 0xFF565144;

// A text of `width` x `height` added to `parent` at (x, y), no mouse.
engine::uiTextCtrl* AddText(engine::GUI* parent, const char* name, int32_t x, int32_t y, int32_t width,
                            int32_t height, uint32_t colour) {
  // Held here until the parent accepts it, so a failure on the way destroys the text.
  auto text = std::make_unique<engine::uiTextCtrl>();
  if (text->GUI::Create(name, width, height, parent, nullptr) == 0) return nullptr;
  text->SetTextColor(colour);
  text->Enable(0);
  if (parent->AddChild(text.get(), x, y) == 0) return nullptr;
  return text.release();
}

// A picture of `animation` added to `parent` at (x, y), no mouse.
engine::GUI* AddSign(engine::GUI* parent, const char* name, const char* animation, int32_t x, int32_t y) {
  auto sign = std::make_unique<engine::GUI>();
  if (sign->CreateWithAnimation(name, animation, 0, 0, parent, nullptr) == 0) return nullptr;
  sign->Enable(0);
  if (parent->AddChild(sign.get(), x, y) == 0) return nullptr;
  return sign.release();
}

}  // namespace

const engine::EngineTypeInfo PlayerInfo::kTypeInfo{"PlayerInfo", sizeof(PlayerInfo), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* PlayerInfo::GetTypeInfo() const { return &kTypeInfo; }

// `position` affects nothing but the side on which the card count stands.
int PlayerInfo::Create(uint8_t position, engine::GUI* event_target) {
  if (CreateWithTexture("玩家信息", kTableImage, 409, 129, 133, 24, event_target, nullptr) == 0) return 0;
  name_ = AddText(this, "文本层", 0, 0, GetWidth(), GetHeight(), 0xFFFFFFFF);
  if (name_ == nullptr) return 0;
  auto count = std::make_unique<NumberDisplay>();
  if (count->Create("数字", kCardCountDigits, this) == 0) return 0;
  count->Enable(0);
  // Stays hidden until SetCount asks for it.
  count->Hide();
  count->SetNumber(0);
  // The count stands outside the plate: to the left of it at position 2, otherwise starting at its
  // right edge.
  if (AddChild(count.get(), position == 2 ? -30 : GetWidth(), 5) == 0) return 0;
  count_ = count.release();
  return 1;
}

void PlayerInfo::SetPlayer(const char* name) { name_->SetText(name, 0); }

void PlayerInfo::SetNameColour(uint32_t colour) { name_->SetTextColor(colour); }

void PlayerInfo::SetFont(engine::GlyphFont* font) { name_->SetFont(font, 0); }

// The number is updated even while hidden. It is shown modulo 100, so 103 would read 3.
void PlayerInfo::SetCount(int32_t count, bool visible) {
  count_->SetNumber(count);
  count_->SetVisible(visible);
}

const engine::EngineTypeInfo EndPanel::kTypeInfo{"EndPanel", sizeof(EndPanel), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* EndPanel::GetTypeInfo() const { return &kTypeInfo; }

int EndPanel::Create(const char* panel, engine::GUI* event_target) {
  if (CreateWithTexture("结束面板", panel, 293, 0, 307, 241, event_target, nullptr) == 0) return 0;
  SetDraggable(1);
  // The three signs start at (0, 0); OnSize gives them their places.
  top_sign_ = AddSign(this, "结束标记", kEndSignTop, 0, 0);
  result_sign_ = AddSign(this, "结束标记", kEndSignString, 0, 0);
  shown_mark_ = AddSign(this, "亮牌标记", kShowCardSign, 0, 0);
  if (top_sign_ == nullptr || result_sign_ == nullptr || shown_mark_ == nullptr) return 0;
  for (int i = 0; i < 3; ++i) {
    // The rows stand at y = 155, 178 and 201.
    const int32_t y = 155 + 23 * i;
    Row& row = rows_[i];
    row.mark = AddSign(this, "结束标记", kEndSignName, 31, y);
    row.name = AddText(this, "名字", 74, y, 100, 22, kRowColour);
    row.doubles = AddText(this, "翻倍", 167, y, 40, 22, kRowColour);
    row.score = AddText(this, "积分", 220, y, 75, 22, kRowColour);
    if (row.mark == nullptr || row.name == nullptr || row.doubles == nullptr || row.score == nullptr) return 0;
  }
  // OnSize skips signs that are still null, so it is called once more now that all of them exist.
  OnSize(GetWidth(), GetHeight());
  return 1;
}

// Only the result sign depends on the width: in a panel 307 wide, a sign 107 wide goes to x = 100.
// The other two have fixed places.
int EndPanel::OnSize(int32_t width, int32_t height) {
  if (top_sign_ != nullptr) top_sign_->SetPosition(131, 46);
  if (result_sign_ != nullptr) result_sign_->SetPosition((width - result_sign_->GetWidth()) / 2, 92);
  if (shown_mark_ != nullptr) shown_mark_->SetPosition(225, 100);
  return GUI::OnSize(width, height);
}

// A row outside 0 to 2 is ignored.
void EndPanel::SetRow(int row, const char* name, int32_t doubles, int32_t score, bool won) {
  if (row < 0 || row >= 3) return;
  Row& r = rows_[row];
  r.mark->SetFrame(won ? 1 : 0, 0);
  r.name->SetText(name, 0);
  r.doubles->SetText(std::to_string(doubles).c_str(), 0);
  r.score->SetText(std::to_string(score).c_str(), 0);
}

// Reaches the nine row texts; the signs are pictures and have no font.
void EndPanel::SetFont(engine::GlyphFont* font) {
  for (Row& row : rows_) {
    for (engine::uiTextCtrl* text : {row.name, row.doubles, row.score}) text->SetFont(font, 0);
  }
}

// Centring on each call brings a panel that was dragged away back to the middle; without a parent
// it stays where it is. The two outcomes are separate: when the viewer wins against the landlord,
// the top sign gets frame 1 and the result sign frame 0.
void EndPanel::ShowResult(bool cards_shown, bool own_win, bool landlord_win) {
  Show();
  if (GetParent() != nullptr) CenterOn(GetParent(), 0, 0);
  BringToFront();
  result_sign_->SetFrame(landlord_win ? 1 : 0, 0);
  top_sign_->SetFrame(own_win ? 1 : 0, 0);
  shown_mark_->SetVisible(cards_shown);
}

}  // namespace doudizhu
