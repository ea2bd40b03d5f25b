#include "chess/controls/cards_list.h"

#include "platform/user/winuser.h"

#include <algorithm>
#include <memory>

namespace chess::controls {

namespace eng = ::chess::engine;

const EngineTypeInfo uiCardsList::kTypeInfo = {"uiCardsList", sizeof(uiCardsList), &eng::uiStyleCtrl::kTypeInfo};
const EngineTypeInfo* uiCardsList::GetTypeInfo() const { return &kTypeInfo; }

uiCardsList::~uiCardsList() { DestroyPool(); }

BOOL uiCardsList::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  auto button = std::make_unique<eng::uiButton>();
  if (!button->Create("关闭按钮", closeStyle_.c_str(), this) || !AddChild(button.get(), 0, 0)) return FALSE;
  close_ = button.release();
  return TRUE;
}

int uiCardsList::GetRow(CardsListRow* row) {
  if (!pool_.empty()) {
    *row = pool_.back();
    pool_.pop_back();
  } else {
    auto hand = std::make_unique<uiPlayCards>();
    auto caption = std::make_unique<eng::uiTextCtrl>();
    auto hint = std::make_unique<eng::uiStyleCtrl>();
    if (!hand->Create("PlayCards", 0, 0, this, 0) || !caption->Create("TypeName", 0, 0, this, 0) ||
        !hint->CreateWithAnimation("Hint", hintStyle_.c_str(), 0, 0, this, 0))
      return 0;
    *row = CardsListRow{hand.release(), caption.release(), hint.release(), 0};
  }
  row->hand->SetRaise(0);
  row->hand->SetGroup(group_, FALSE);
  row->hand->Enable(FALSE);
  if (captionFont_ != 0) row->caption->SetFont(captionFont_);
  row->caption->SetTextColor(captionColor_);
  row->caption->SetSecondColor(captionBackColor_);
  SetLookAlpha(row->hint, 0);
  row->hint->SetCursor(SystemHandCursor());
  return 1;
}

int uiCardsList::AddRow(const CardCodes& codes, const std::string& caption, int32_t value) {
  CardsListRow row;
  if (!GetRow(&row)) return 0;
  if (!AddChild(row.hand, 0, 0) || !AddChild(row.caption, 0, 0) || !AddChild(row.hint, 0, 0)) {
    ReleaseRow(row);
    return 0;
  }
  row.hand->SetCards(codes, TRUE);
  row.caption->SetText(caption.c_str());
  row.value = value;
  rows_.push_back(row);
  LayoutRows();
  return 1;
}

void uiCardsList::LayoutRows() {
  int32_t y = 10, height = 0, width = 0;
  for (const CardsListRow& row : rows_) {
    row.caption->SetPosition(10, y);
    y += row.caption->GetHeight() + 3;
    row.hand->SetPosition(10, y);
    row.hint->SetPosition(10, y);
    row.hint->SetSize(row.hand->GetWidth(), row.hand->GetHeight());
    y += row.hand->GetHeight() + 10;
    height += row.caption->GetHeight() + 3 + row.hand->GetHeight() + 10;
    width = std::max(width, row.hand->GetWidth());
  }
  SetSize(width + 20, height + 20);
  if (close_ != nullptr) close_->SetPosition(GetWidth() - close_->GetWidth() - 1, 1);
}

int uiCardsList::ReleaseRow(CardsListRow& row) {
  if (row.hand == nullptr || row.caption == nullptr) return 0;
  for (GUI* part : {static_cast<GUI*>(row.hand), static_cast<GUI*>(row.caption), static_cast<GUI*>(row.hint)})
    if (part != nullptr && part->GetParent() == this) part->RemoveFromParent(FALSE);
  pool_.push_back(row);
  return 1;
}

void uiCardsList::ClearRows() {
  for (CardsListRow& row : rows_) ReleaseRow(row);
  rows_.clear();
}

void uiCardsList::DestroyPool() {
  for (CardsListRow& row : pool_) {
    delete row.hand;
    delete row.caption;
    delete row.hint;
  }
  pool_.clear();
}

LRESULT uiCardsList::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (sender == nullptr) return 0;
  const bool style_child = sender->GetParent() == this && sender->IsKindOf(&eng::uiStyleCtrl::kTypeInfo);
  if (style_child && code == eng::kNotifyMouseEnter) SetLookAlpha(sender, 255);
  if (style_child && code == eng::kNotifyMouseLeave) SetLookAlpha(sender, 0);
  if (sender == close_ && code == eng::kNotifyButtonClick) Show(FALSE);
  if (code == eng::kNotifyLButton && wparam == eng::kButtonDown) {
    for (const CardsListRow& row : rows_) {
      if (row.hint != sender) continue;
      Notify(kNotifyCardsRowPressed, static_cast<WPARAM>(row.value), 0);
      Show(FALSE);
      break;
    }
  }
  return 0;
}

}  // namespace chess::controls
