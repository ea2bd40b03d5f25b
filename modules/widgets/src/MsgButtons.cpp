#include "widgets/MsgButtons.h"

#include "widgets/MsgDlg.h"
#include "widgets/attach.h"

namespace widgets {
namespace {

using engine::GUI;

int32_t WidthOf(GUI* element) { return element->IsVisible() ? element->GetWidth() : 0; }
int32_t HeightOf(GUI* element) { return element->IsVisible() ? element->GetHeight() : 0; }

}  // namespace

bool CreateMsgButtons(GUI* parent, MsgButtonSet* out) {
  const struct {
    engine::uiButton** button;
    const char* name;
    const char* skin;
  } buttons[] = {{&out->close, "关闭按钮", "MsgDlg.Btnclose"},      {&out->ok, "确定按钮", "MsgDlg.BtnOK"},
                 {&out->cancel, "取消按钮", "MsgDlg.BtnCancel"},    {&out->yes, "Yes按钮", "MsgDlg.BtnYes"},
                 {&out->no, "No按钮", "MsgDlg.BtnNo"},              {&out->exitLobby, "退出大厅按钮", "MsgDlg.BtnExitLobby"},
                 {&out->exitRoom, "退出房间按钮", "MsgDlg.BtnExitRoom"}};
  for (const auto& b : buttons) {
    *b.button = detail::AttachNew<engine::uiButton>(
        parent, 0, 0, [&](engine::uiButton& button) { return button.Create(b.name, b.skin, nullptr); });
    if (*b.button == nullptr) return false;
  }
  return true;
}

void ShowMsgButtons(const MsgButtons& b, uint32_t flags) {
  b.ok->Show((flags & MsgOk) != 0);
  b.cancel->Show((flags & MsgCancel) != 0);
  b.yes->Show((flags & MsgYes) != 0);
  b.no->Show((flags & MsgNo) != 0);
  b.exitLobby->Show((flags & MsgExitLobby) != 0);
  b.exitRoom->Show((flags & MsgExitRoom) != 0);
}

void PlaceMsgButtons(const MsgButtons& b, int32_t w, int32_t h, uint32_t flags) {
  auto bottom = [&](GUI* reference) { return h - 12 - HeightOf(reference); };
  auto has = [&](uint32_t bits) { return (flags & bits) == bits; };
  if (has(MsgOk | MsgCancel)) {
    const int32_t y = bottom(b.ok);
    b.cancel->SetPosition(w - 15 - WidthOf(b.ok), y);
    b.ok->SetPosition(b.cancel->GetX() - WidthOf(b.ok) - 15, y);
  } else if (has(MsgYes | MsgNo)) {
    const int32_t y = bottom(b.yes);
    b.no->SetPosition(w - 15 - WidthOf(b.yes), y);
    b.yes->SetPosition(b.no->GetX() - WidthOf(b.yes) - 15, y);
  } else if (has(MsgExitLobby | MsgExitRoom | MsgCancel)) {
    const int32_t y = bottom(b.cancel);
    b.cancel->SetPosition(w - 15 - WidthOf(b.cancel), y);
    b.exitRoom->SetPosition(b.cancel->GetX() - 15 - WidthOf(b.exitRoom), y);
    b.exitLobby->SetPosition(b.exitRoom->GetX() - 15 - WidthOf(b.exitLobby), y);
  } else if (has(MsgOk)) {
    b.ok->SetPosition((w - WidthOf(b.ok)) / 2, bottom(b.ok));
  }
}

}  // namespace widgets
