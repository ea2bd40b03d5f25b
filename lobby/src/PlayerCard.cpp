#include "lobby/PlayerCard.h"

#include "element_kit.h"
#include "engine/base/text.h"
#include "engine/controls/button_codes.h"
#include "engine/font/xfont.h"
#include "engine/gui/gui_notify_codes.h"
#include "engine/pool/object_pools.h"
#include "lobby/LobbyServices.h"
#include "lobby/LobbyState.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <string>

namespace lobby {
namespace {

constexpr uint32_t kValueColour = 0xFF4C4D4D;
constexpr uint32_t kLabelColour = 0xFF2F5F90;

engine::uiTextCtrl* AddValue(engine::GUI* parent, const char* name) {
  engine::uiTextCtrl* text = kit::AddText(parent, name, 120, 12);
  if (text != nullptr) text->SetTextColor(kValueColour);
  return text;
}

void SetNumber(engine::uiTextCtrl* text, int32_t value) { text->SetText(std::to_string(value).c_str(), 0); }

void PlaceRightOf(engine::GUI* element, engine::GUI* label) {
  element->SetPosition(label->GetX() + label->GetWidth(), label->GetY());
}

}  // namespace

PlayerCard::~PlayerCard() {
  lockRequested.DisconnectAll();
  if (cardFont_ != 0) engine::ReleaseXFont(cardFont_);
}

BOOL PlayerCard::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  cardFont_ = engine::CreateXFont("宋体", 12, engine::kFontBold, 0);
  if (cardFont_ == 0) return FALSE;

  if (!(face_ = kit::AttachNew<engine::GUI>(this, 0, 0, [&](engine::GUI& g) {
          return kit::CreateWithLook(g, "头像", "Interface.FaceM", this);
        })))
    return FALSE;
  face_->SetFrame(2, TRUE, FALSE);
  face_->SetCursor(LoadCursorA(0, IDC_HAND));

  struct Label {
    engine::uiTextCtrl** field;
    const char* name;
    const char* text;
  };
  for (const Label& label : {Label{&nicknameLabel_, "玩家昵称", "玩家昵称："}, Label{&numberLabel_, "数字帐号", "数字帐号："},
                             Label{&charmLabel_, "魅力名称", "魅    力："}, Label{&goldLabel_, "元宝名称", "元    宝："},
                             Label{&wealthLabel_, "财富名称", "    财富："}, Label{&memberLabel_, "财富名称", "会员状态："}}) {
    if (!(*label.field = kit::AddText(this, label.name, 0, 0))) return FALSE;
    (*label.field)->SetAutoSize(TRUE);
    (*label.field)->SetText(label.text, 0);
    (*label.field)->Show(FALSE);
  }

  if (!(charmValue_ = AddValue(this, "Charm"))) return FALSE;
  charmValue_->BringToFront();
  charmValue_->Enable(FALSE);

  if (!(nicknameEdit_ = kit::AttachNew<engine::uiEditCtrl>(
            this, 0, 0, [&](engine::uiEditCtrl& e) { return e.Create("玩家昵称", 150, 20, this, 0); })))
    return FALSE;
  nicknameEdit_->SetReadOnly(TRUE);
  nicknameEdit_->SetFont(cardFont_, FALSE);
  nicknameEdit_->SetTextColor(kValueColour);
  nicknameEdit_->Show(FALSE);

  for (engine::uiTextCtrl** field : {&numberValue_, &goldValue_, &wealthValue_}) {
    const char* name = field == &numberValue_ ? "PTID" : field == &goldValue_ ? "Idot" : "Wealth";
    if (!(*field = AddValue(this, name))) return FALSE;
    (*field)->Show(FALSE);
  }

  if (!(vipHint_ = kit::AddPicture(this, "会员提示语", "Default.VipHint"))) return FALSE;
  vipHint_->Show(FALSE);

  struct ButtonRow {
    engine::uiButton** field;
    const char* name;
    const char* look;
    bool disabled;
  };
  for (const ButtonRow& row : {ButtonRow{&diamondButton_, "钻石", "Default.InfoBtnDimondG", true},
                               ButtonRow{&roseButton_, "玫瑰花", "Default.InfoBtnRose", true},
                               ButtonRow{&bindButton_, "绑定", "Default.InfoBtnEKey", false},
                               ButtonRow{&lockButton_, "锁", "Default.InfoBtnLock", false},
                               ButtonRow{&unlockButton_, "解锁", "Default.InfoBtnUnLock", false}}) {
    if (!(*row.field = kit::AddButton(this, row.name, row.look))) return FALSE;
    if (row.disabled) (*row.field)->SetEnable(FALSE);
    (*row.field)->Show(FALSE);
  }
  return TRUE;
}

void PlayerCard::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  if (unlockButton_ == nullptr) return;  // not created yet
  face_->SetPosition(10, 9);
  nicknameLabel_->SetPosition(70, 10);
  numberLabel_->SetPosition(70, 28);
  goldLabel_->SetPosition(70, 46);
  charmLabel_->SetPosition(198, 46);
  memberLabel_->SetPosition(198, 64);
  for (engine::uiTextCtrl* label : {nicknameLabel_, numberLabel_, goldLabel_, memberLabel_, charmLabel_})
    label->SetTextColor(kLabelColour);
  PlaceRightOf(nicknameEdit_, nicknameLabel_);
  PlaceRightOf(numberValue_, numberLabel_);
  PlaceRightOf(goldValue_, goldLabel_);
  vipHint_->SetPosition(goldLabel_->GetX(), goldValue_->GetY() + 18);
  wealthValue_->SetPosition(215, 60);
  diamondButton_->SetPosition(253, 58);
  roseButton_->SetPosition(102, 8);
  charmValue_->SetPosition(258, 46);
  bindButton_->SetPosition(252, 8);
  lockButton_->SetPosition(width - 49, height - 87);
  unlockButton_->SetPosition(width - 49, height - 87);
}

void PlayerCard::UpdateCard(const LoginRecord& record) {
  if (nicknameEdit_ == nullptr) return;
  nicknameLabel_->SetText("玩家昵称：", 0);
  for (engine::GUI* shown : std::initializer_list<engine::GUI*>{nicknameLabel_, numberLabel_, goldLabel_, charmLabel_,
                                                                vipHint_, memberLabel_, charmValue_})
    shown->Show(TRUE);
  nicknameEdit_->Show(nicknameLabel_->IsVisible());
  numberValue_->Show(numberLabel_->IsVisible());
  goldValue_->Show(goldLabel_->IsVisible());
  diamondButton_->Show(memberLabel_->IsVisible());
  // At most 50 bytes, whole characters only, also when the field runs on.
  const std::string_view nickname(record.nickname, strnlen(record.nickname, sizeof record.nickname));
  const std::string cut(nickname.substr(0, engine::GbkCutLength(nickname, kNicknameBytes)));
  nicknameEdit_->SetText(cut.c_str(), static_cast<int32_t>(cut.size()), FALSE);

  face_->SetFrame(record.sex == '0' || record.sex == 0 ? 0 : 1, TRUE, FALSE);
  SetNumber(numberValue_, record.numberId);
  roseButton_->Show(FALSE);
  if (OpenMacLock() != 0) {
    lockButton_->Show(!record.IsBoundToMachine());
    unlockButton_->Show(record.IsBoundToMachine());
  }
  const bool member = record.vipLevel > 0;
  vipHint_->SetFrame(member ? 1 : 0, TRUE, FALSE);
  diamondButton_->SetEnable(member);
  diamondButton_->Show(member);
  memberLabel_->Show(member);
  SetNumber(goldValue_, record.propsAttributes[0]);
  SetNumber(charmValue_, record.propsAttributes[1]);
  OnSize(GetWidth(), GetHeight());
}

LRESULT PlayerCard::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == lockButton_) {
    lockRequested.Emit(1);
  } else if (code == engine::kNotifyButtonClick && sender == unlockButton_) {
    lockRequested.Emit(0);
  } else if (code == engine::kNotifyLButton && sender == face_) {
    SendLobbyCommand(kShowPlayerInfo, 1, 0);
  } else if (code == engine::kNotifyLButton && sender == vipHint_ && wparam == 2 && vipHint_->GetFrameIndex() == 0) {
    OpenMemberPage();
  }
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

void PlayerCard::OpenMemberPage() {
  const std::string address = CatalogWebUrl(LobbyCatalog(), kMemberPageUrl);
  if (address.empty()) return;
  static const LoginRecord kNoRecord{};
  const LoginRecord* record = CurrentLoginRecord();
  OpenWebPage(GetShellWindow(), FillMemberPlaceholders(address, record != nullptr ? *record : kNoRecord));
}

}  // namespace lobby
