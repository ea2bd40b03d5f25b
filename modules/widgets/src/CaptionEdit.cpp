#include "widgets/CaptionEdit.h"

#include "widgets/attach.h"

#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"

#include <cstring>

namespace widgets {
namespace {

constexpr uint32_t kCaptionColour = 0xFF000000u;

// A disabled text child showing `text` in black; null when it cannot be made.
engine::uiTextCtrl* AddCaption(engine::GUI* parent, const char* text) {
  auto* caption = detail::AttachNew<engine::uiTextCtrl>(
      parent, 0, 0, [](engine::uiTextCtrl& c) { return c.Create("标题编辑框文本层", 1, 1, nullptr, 0); });
  if (caption == nullptr) return nullptr;
  caption->Enable(FALSE);
  caption->SetText(text, 0);
  caption->SetTextColor(kCaptionColour);
  return caption;
}

}  // namespace

BOOL CaptionEdit::OnCreate(int32_t width, int32_t height) {
  if (!uiEditCtrl::OnCreate(width, height)) return FALSE;
  if (style_ != nullptr && style_->kind == kCaptionStyleKind) {
    const char* style = style_->style;
    background_ = detail::AttachNew<engine::uiStyleCtrl>(this, 0, 0, [&](engine::uiStyleCtrl& b) {
      return b.CreateWithAnimation("标题编辑框背景层", style, width, height, nullptr, 0);
    });
    if (background_ == nullptr) return FALSE;
    background_->Enable(FALSE);
  }
  style_ = nullptr;
  caption_ = AddCaption(this, GetName());
  if (caption_ == nullptr) return FALSE;
  ClearLook();
  return TRUE;
}

void CaptionEdit::OnSize(int32_t width, int32_t height) {
  uiEditCtrl::OnSize(width, height);
  if (background_ != nullptr) {
    background_->SetPosition(-4, -4);
    background_->SetSize(width + 8, height + 8);
  }
  if (caption_ != nullptr) caption_->SetPosition(0, -15 - caption_->GetHeight());
}

BOOL CaptionEdit::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  detail::PaintChildren(this);
  uiEditCtrl::OnPaint(x, y, width, height);
  return FALSE;
}

LRESULT CaptionEdit::FilterChar(uint32_t character) {
  const int32_t maximum = GetMaxLength();
  if (maximum == 0) return 0;
  DeleteSelection();
  const size_t bytes = std::strlen(GetText()) + (character > 127 ? 2 : 1);
  return bytes > static_cast<size_t>(maximum) ? 1 : 0;
}

BOOL RadioGroup::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  caption_ = AddCaption(this, GetName());
  return caption_ != nullptr;
}

void RadioGroup::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (caption_ != nullptr) caption_->SetPosition(0, -15 - caption_->GetHeight());
  int32_t x = 0;
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child)) {
    if (!child->IsKindOf(&engine::uiPushButton::kTypeInfo)) continue;
    child->SetPosition(x, 0);
    x += child->GetWidth() + kOptionGap;
  }
}

int32_t RadioGroup::AddOption(int32_t id, const char* text, uint32_t colour, BOOL checked) {
  auto* button = detail::AttachNew<engine::uiPushButton>(
      this, 0, 0, [](engine::uiPushButton& b) { return b.Create("单选按钮", "Interface.BtnRadio", nullptr); });
  if (button == nullptr) return 0;
  auto* caption = detail::AttachNew<engine::uiTextCtrl>(
      button, button->GetWidth() + 2, 0, [](engine::uiTextCtrl& t) { return t.Create("按钮标题", 1, 1, nullptr, 0); });
  if (caption == nullptr) {
    RemoveChild(button, TRUE);
    return 0;
  }
  caption->Enable(FALSE);
  caption->SetText(text, 0);
  caption->SetTextColor(colour);
  caption->CenterVertically(button, 0);

  button->SetSize(caption->GetWidth() + button->GetWidth() + 2, button->GetHeight());
  button->SetTag(static_cast<uint32_t>(id));
  button->SetCheck(checked);
  button->SetGroup(kRadioGroup);

  int32_t width = 0, height = 0;
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child)) {
    if (!child->IsKindOf(&engine::uiPushButton::kTypeInfo)) continue;
    width += child->GetWidth() + kOptionGap;
    if (child->GetHeight() > height) height = child->GetHeight();
  }
  SetSize(width, height);
  return 1;
}

engine::uiPushButton* RadioGroup::FindOption(int32_t id) {
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child))
    if (child->IsKindOf(&engine::uiPushButton::kTypeInfo) && static_cast<int32_t>(child->GetTag()) == id)
      return static_cast<engine::uiPushButton*>(child);
  return nullptr;
}

BOOL RadioGroup::IsOptionChecked(int32_t id) {
  engine::uiPushButton* option = FindOption(id);
  return option != nullptr ? option->GetCheck() : FALSE;
}

BOOL RadioGroup::SetOptionChecked(int32_t id, BOOL checked) {
  engine::uiPushButton* option = FindOption(id);
  if (option == nullptr) return FALSE;
  const BOOL earlier = option->GetCheck();
  option->SetCheck(checked);
  return earlier;
}

LRESULT RadioGroup::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyGroupButtonChanged && sender != nullptr && sender->GetParent() == this &&
      sender->IsKindOf(&engine::uiPushButton::kTypeInfo))
    return Notify(kNotifyRadioChosen, static_cast<WPARAM>(static_cast<int32_t>(sender->GetTag())),
                  reinterpret_cast<LPARAM>(sender));
  return GUI::OnNotify(sender, code, wparam, lparam);
}

}  // namespace widgets
