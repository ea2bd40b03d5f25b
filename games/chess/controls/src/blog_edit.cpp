/*
 * Runs a small message composer: a text box with a countdown, an optional picture with a tick box,
 * and buttons to send or close. SetScreenshot stores the picture state and calls Refresh, which
 * picks one of two backdrops and takes the panel's size from it; OnSize then places the parts to
 * suit the visible backdrop. OnUpdate polls the text box for the countdown and the send button,
 * while OnNotify turns clicks into OnSend and notifications to the owner. A null input_ means the
 * parts are not there yet, so these methods test it first.
 */
#include "chess/controls/blog_edit.h"

#include "platform/user/winuser.h"

#include <cstring>

namespace chess::controls {

using ::chess::engine::kButtonDown;
using ::chess::engine::kButtonClick;
using ::chess::engine::kNotifyButtonClick;
using ::chess::engine::kNotifyLButton;
using ::chess::engine::kNotifyPushButtonChanged;
using ::chess::engine::kRoleFocus;
using ::chess::engine::uiButton;
using ::chess::engine::uiPushButton;
using ::chess::engine::uiTextCtrl;

const EngineTypeInfo uiBlogEdit::kTypeInfo = {"uiBlogEdit", sizeof(uiBlogEdit), &GUI::kTypeInfo};
const EngineTypeInfo* uiBlogEdit::GetTypeInfo() const { return &kTypeInfo; }

LRESULT ComposerEdit::OnEditAction(int32_t) { return 0; }
LRESULT ComposerEdit::OnCharacter(uint32_t) { return 0; }
void ComposerEdit::OnTextChanged() { Invalidate(nullptr, FALSE); }

namespace {

// The widest line of the label and the warning.
constexpr int32_t kTextLineLimit = 400;

HCURSOR HandCursor() {
  static const HCURSOR hand = LoadCursorA(0, IDC_HAND);
  return hand;
}

}  // namespace

// The part made by `make`, added at (x, y) and kept; null (the part gone)
// when either fails.
template <typename Part, typename Make>
Part* uiBlogEdit::Add(Part* part, Make&& make, int32_t x, int32_t y) {
  // AddChild is not tried when `make` fails. The part is deleted either way, so a caller must use
  // the returned pointer and not the one it passed in.
  if (!make(part) || !AddChild(part, x, y)) {
    delete part;
    return nullptr;
  }
  return part;
}

// Takes its handle from font_, so font_.Make has to run before the first call.
uiTextCtrl* uiBlogEdit::MakeText(const char* text, uint32_t colour) {
  auto* made = Add(new uiTextCtrl, [&](uiTextCtrl* t) { return t->Create("提示信息", 0, 0, this, 0); }, 0, 0);
  if (made == nullptr) return nullptr;
  made->SetFont(font_.get());
  made->SetText(text);
  made->SetTextColor(colour);
  made->SetAlign(-1, -1);
  // Adds the ellipsis bit to the flags the control already has, so the others stay set.
  made->SetFlags(made->record().flags | DT_END_ELLIPSIS);
  made->SetLineLimit(kTextLineLimit);
  return made;
}

// Builds the parts in turn and gives up with FALSE at the first that fails. Positions given here
// are mostly placeholders, as OnSize sets the real ones.
BOOL uiBlogEdit::OnCreate(int32_t, int32_t) {
  font_.Make("宋体", 12, 0, 0);
  auto back = [&](const char* look) {
    GUI* made = Add(new GUI, [&](GUI* g) { return g->CreateWithAnimation("编辑背景", look, 0, 0, this, 0); }, 0, 0);
    if (made != nullptr) made->Enable(FALSE);
    return made;
  };
  if ((pictureBack_ = back("BlogEdit.EditBlogBack")) == nullptr) return FALSE;
  if ((plainBack_ = back("BlogEdit.EditBlogBack1")) == nullptr) return FALSE;
  if ((label_ = MakeText("同时发送游戏截图", 0xFF2D2D2Du)) == nullptr) return FALSE;
  if ((warning_ = MakeText("(温馨提示:发送截图有可能泄漏您的游戏数据)", 0xFFFF0000u)) == nullptr) return FALSE;
  // Automatic sizing goes off first, so that the fixed size below holds whatever the text.
  warning_->SetAutoSize(FALSE);
  warning_->SetSize(400, 35);
  warning_->Enable(FALSE);
  auto button = [&](const char* name, const char* look) {
    uiButton* made = Add(new uiButton, [&](uiButton* b) { return b->Create(name, look, this); }, 0, 0);
    if (made != nullptr) {
      made->SetEnable(TRUE);
      made->SetCursor(HandCursor());
    }
    return made;
  };
  if ((send_ = button("发送按钮", "BlogEdit.ButtonSend")) == nullptr) return FALSE;
  if ((close_ = button("关闭按钮", "BlogEdit.ButtonClose")) == nullptr) return FALSE;
  input_ = Add(new ComposerEdit, [&](ComposerEdit* e) { return e->Create("输入框", 0, 0, this, 0); }, 0, 0);
  if (input_ == nullptr) return FALSE;
  input_->SetFont(font_.get());
  input_->SetText("");
  input_->SetTextColor(0xFF141414u);
  // The same constant caps the input and starts the countdown; change both together or the count
  // will not end at zero.
  input_->SetMaxLength(kMaxCharacters);
  picture_ = Add(new uiZoomBack, [&](uiZoomBack* z) { return z->Create("缩放", 310, 230, this, 0); }, 0, 40);
  if (picture_ == nullptr) return FALSE;
  picture_->Enable(FALSE);
  counter_ = Add(new uiNumber, [&](uiNumber* n) { return n->Create("剩余字数", 0, 0, this, 0); }, 0, 0);
  if (counter_ == nullptr) return FALSE;
  counter_->CreateDigits("BlogEdit.WordCount");
  counter_->SetAlignment(1);
  counter_->SetNumber(kMaxCharacters, 0, 0);
  check_ = Add(new uiPushButton, [&](uiPushButton* p) { return p->Create("声音", "BlogEdit.EditBlogPushButton", this); },
               14, 49);
  if (check_ == nullptr) return FALSE;
  check_->SetCheck(FALSE);
  // Centres the picture: in a panel 600 wide, a 310 wide picture starts at 300 - 155 = 145.
  picture_->SetPosition(GetWidth() / 2 - picture_->GetWidth() / 2, 40);
  return TRUE;
}

void uiBlogEdit::SetScreenshot(const char* file, BOOL include, BOOL offered) {
  // A null name is stored as empty, which Refresh reads as no picture. All three values are stored
  // before Refresh, since it works from the members alone.
  file_ = file != nullptr ? file : "";
  include_ = include;
  offered_ = offered;
  if (check_ != nullptr) check_->SetCheck(include);
  Refresh();
}

void uiBlogEdit::Refresh() {
  if (input_ == nullptr) return;
  // Shows the full allowance for the moment; the next OnUpdate takes off what is already typed.
  counter_->SetNumber(kMaxCharacters, 0, 0);
  picture_->SetBackImage(file_.c_str(), 230, 170);
  // Needs both a file and the choice to include it. A ticked box with no file still gives the
  // plain look.
  const BOOL with_picture = !file_.empty() && include_;
  picture_->Show(with_picture);
  pictureBack_->Show(with_picture);
  plainBack_->Show(!with_picture);
  for (GUI* part : {static_cast<GUI*>(check_), static_cast<GUI*>(label_), static_cast<GUI*>(warning_)})
    part->Show(offered_);
  input_->SetKeepSelection(TRUE);
  GUI* shown = with_picture ? pictureBack_ : plainBack_;
  // The Show calls above must come first, because OnSize tells the layout from which backdrop is
  // visible.
  SetSize(shown->GetWidth(), shown->GetHeight());
}

void uiBlogEdit::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (input_ == nullptr) return;
  const int32_t w = GetWidth();
  pictureBack_->SetPosition(0, 0);
  plainBack_->SetPosition(0, 0);
  // Both backdrops visible counts as the plain layout.
  const bool with_picture = pictureBack_->IsVisible() && !plainBack_->IsVisible();
  struct Layout {
    // The fields ending in Up are distances from the bottom edge and counterLeft is one from the
    // right edge; the others are plain positions or a width. At height 300 the send button sits at
    // y = 234 with a picture (300 - 66) and at 256 without (300 - 44).
    int32_t pictureY, sendUp, inputX, inputUp, inputWidth, counterLeft, counterUp, rowUp;
  };
  static constexpr Layout kPicture{35, 66, 44, 120, 490, 80, 98, 48};
  static constexpr Layout kPlain{67, 44, 25, 103, 525, 117, 139, 34};
  const Layout& l = with_picture ? kPicture : kPlain;
  picture_->SetPosition(w / 2 - picture_->GetWidth() / 2, l.pictureY);
  send_->SetPosition(w - 30 - send_->GetWidth(), height - l.sendUp);
  close_->SetPosition(w - 10 - close_->GetWidth(), 8);
  input_->SetPosition(l.inputX, height - l.inputUp);
  input_->SetSize(l.inputWidth, 13);
  counter_->SetPosition(width - l.counterLeft, height - l.counterUp);
  const int32_t row = height - l.rowUp;
  check_->SetPosition(30, row);
  label_->SetPosition(50, row);
  warning_->SetPosition(150, row);
}

BOOL uiBlogEdit::OnUpdate(float seconds) {
  if (input_ != nullptr) {
    // strlen counts bytes, so a character stored in two bytes takes two off the number shown.
    counter_->SetNumber(kMaxCharacters - static_cast<int32_t>(std::strlen(input_->GetText())), 0, 0);
    // Takes the focus back on each update if another element holds it, so typing goes to the text
    // box while the panel is being updated.
    if (GetShellRoleElement(kRoleFocus) != input_) input_->SetShellRole(kRoleFocus);
    // A ticked box counts only while it is visible; otherwise some text is needed.
    const BOOL can_send = (check_->IsVisible() && check_->GetCheck()) || *input_->GetText() != '\0';
    // Compared first, so SetEnable is called only on a change.
    if (send_->IsEnable() != can_send) send_->SetEnable(can_send);
  }
  return GUI::OnUpdate(seconds);
}

void uiBlogEdit::OnLButton(int32_t x, int32_t y, int32_t state) {
  // A press in the top 60 rows drags the window and is not passed on to the base class.
  if (state == kButtonDown && y < 60) {
    DragShellWindow();
    return;
  }
  GUI::OnLButton(x, y, state);
}

LRESULT uiBlogEdit::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (input_ == nullptr) return 0;
  if (code == kNotifyButtonClick && (sender == send_ || sender == close_)) {
    if (sender == send_) {
      // A copy, so the text handed to OnSend stays valid even if the input box changes during the
      // call.
      const std::string text = input_->GetText();
      OnSend(include_ ? file_.c_str() : "", text.c_str());
    }
    input_->SetText("");
    file_.clear();
    // Sent for both buttons, so the code alone does not tell the owner which was pressed; only the
    // send button calls OnSend before it.
    Notify(kNotifyComposerDone, 0, 0);
  } else if ((code == kNotifyPushButtonChanged && sender == check_) ||
             (code == kNotifyLButton && wparam == static_cast<WPARAM>(kButtonClick) && sender == label_)) {
    // A click on the label has not touched the box, so it is flipped here. A click on the box
    // arrives with its state already changed, and both routes then read include_ back from it.
    if (sender == label_) check_->SetCheck(!check_->GetCheck());
    include_ = check_->GetCheck();
    Refresh();
    Notify(kNotifyComposerChoice, 0, 0);
  }
  return 0;
}

}  // namespace chess::controls
