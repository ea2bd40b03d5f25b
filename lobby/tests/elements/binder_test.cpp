// The computer binding dialog in its own layered window, owned by the test
// window and driven by injected mouse and keys: offers, verification, the
// commands to the main frame, help and closing.
#include "widget_window.h"

#include "lobby/Binder.h"
#include "lobby/LobbyServices.h"
#include "lobby_stand_ins.h"
#include "lobby_test_kit.h"
#include "platform/display/layered.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"

#include <memory>
#include <string>
#include <vector>

namespace lobby {
namespace {

using lobby_test::TakeSentCommands;

class BinderTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    for (const char* look : {"BinderDlg.BtnBinder", "BinderDlg.BtnUnBinder", "BinderDlg.BtnCancel", "BinderDlg.BtnHelp",
                             "BinderDlg.BtnOK", "BinderDlg.BtnClose"})
      ASSERT_TRUE(widgets::test::AddAnimation(look, 60, 22, {0x305030, 0x507050, 0x709070, 0x90B090}));
    ASSERT_TRUE(widgets::test::AddAnimation("BinderDlg.BGStyle", 30, 30, {0xE0E0E0}));
    ASSERT_TRUE(widgets::test::AddAnimation("BinderDlg.BGInfo", 380, 120, {0xD0D0F0}));
    ASSERT_TRUE(widgets::test::AddAnimation("BinderDlg.BGInfoPassword", 30, 30, {0xD0F0D0}));
    ASSERT_TRUE(widgets::test::AddAnimation("BinderDlg.BGPassword", 300, 60, {0xF0F0D0}));
    ASSERT_TRUE(widgets::test::AddAnimation("BinderDlg.Tips", 24, 24, {0x2060C0}));
    ASSERT_TRUE(widgets::test::AddAnimation("BinderDlg.Warning", 24, 24, {0xC06020}));
    Open(640, 480);
    TakeSentCommands();
    // The typed account and the account name differ in case, so a test can tell which one is
    // shown. The "%41" would turn into "A" if the text were decoded on the way.
    record_.SetTypedAccount("Player%41");
    record_.SetAccountName("player%41");
    record_.SetPassword("secret");
    ASSERT_TRUE(host_->Create(window_));
    host_->SetLoginRecord(record_);
  }
  void TearDown() override {
    // The dialog's window is owned by the test window, so it goes before the base class takes that
    // one down.
    host_.reset();
    WidgetWindow::TearDown();
  }

  SIZE Client() {
    RECT client{};
    GetClientRect(host_->GetWindow(), &client);
    return SIZE{client.right, client.bottom};
  }
  bool Shown() { return IsWindowVisible(host_->GetWindow()) != 0; }
  void Settle() { engine::test::PumpFor(60); }
  void PressOn(engine::GUI* element) { lobby_test::PressInWindow(host_->GetWindow(), element); }
  // Opens the offer of `mode` and accepts it.
  VerifyPanel* OpenVerification(int32_t mode) {
    // Showing the host only brings up the offer. The verification panel appears after the offer's
    // action button is pressed.
    host_->Show(SW_SHOWNORMAL, mode);
    Settle();
    OfferPanel* offer = mode == 1 ? static_cast<OfferPanel*>(host_->dialog()->bindPanel())
                                  : static_cast<OfferPanel*>(host_->dialog()->unbindPanel());
    // The fatal form of this check cannot be used in a function that returns a value, so a failure
    // here is reported and the test goes on.
    EXPECT_TRUE(offer->IsVisible());
    PressOn(offer->actionButton());
    return host_->dialog()->verifyPanel();
  }
  void Type(VerifyPanel* verify, engine::uiEditCtrl* edit, const std::string& text) {
    SetForegroundWindow(host_->GetWindow());
    // The press gives the edit the focus that injected text needs. Settling afterwards lets the
    // keys arrive before the test reads the edit.
    PressOn(edit);
    platform::user::InjectText(text);
    Settle();
    (void)verify;
  }

  LoginRecord record_;
  std::unique_ptr<BinderHost> host_ = std::make_unique<BinderHost>();
};

// Mode 1 selects the lock offer and mode 0 the unlock offer. The host keeps its window hidden
// until the first Show.
TEST_F(BinderTest, TheOffersFollowTheModeAndKeepTheirSize) {
  EXPECT_FALSE(Shown());
  LONG exStyle = GetWindowLongA(host_->GetWindow(), GWL_EXSTYLE);
  EXPECT_NE(exStyle & WS_EX_LAYERED, 0);

  host_->Show(SW_SHOWNORMAL, 1);
  Settle();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Client().cx, 399);
  EXPECT_EQ(Client().cy, 184);
  EXPECT_EQ(host_->dialog()->mode(), BinderDlg::kBindOffer);
  EXPECT_TRUE(host_->dialog()->bindPanel()->IsVisible());
  EXPECT_FALSE(host_->dialog()->unbindPanel()->IsVisible());
  EXPECT_EQ(host_->dialog()->GetWidth(), 399) << "the dialog takes the window's size";

  host_->Show(SW_SHOWNORMAL, 0);
  Settle();
  EXPECT_EQ(host_->dialog()->mode(), BinderDlg::kUnbindOffer);
  EXPECT_FALSE(host_->dialog()->bindPanel()->IsVisible());
  EXPECT_TRUE(host_->dialog()->unbindPanel()->IsVisible());
  EXPECT_STREQ(host_->dialog()->unbindPanel()->warning()->text()->GetText(), "你的帐号已经进行了电脑绑定。");

  // The same mode again changes nothing, also not a size set meanwhile.
  SetClientSize(host_->GetWindow(), SIZE{300, 150});
  Settle();
  // Mode 7 ends as bind mode 0, which is already on show. The window therefore keeps its width of
  // 300 and does not return to the offer's 399.
  host_->Show(SW_SHOWNORMAL, 7);
  Settle();
  EXPECT_EQ(Client().cx, 300);
  EXPECT_EQ(host_->bindMode(), 0);
  EXPECT_TRUE(host_->dialog()->unbindPanel()->IsVisible());

  // Cancel and close only hide.
  PressOn(host_->dialog()->unbindPanel()->cancelButton());
  EXPECT_FALSE(Shown());
  host_->Show(SW_SHOWNORMAL, 1);
  Settle();
  PressOn(host_->dialog()->closeButton());
  EXPECT_FALSE(Shown());
  // Hiding does not reset the dialog, which still holds the last offer.
  EXPECT_EQ(host_->dialog()->mode(), BinderDlg::kBindOffer);
  // Opening, switching, cancelling and closing must not send the main frame anything.
  EXPECT_TRUE(TakeSentCommands().empty());
}

// Goes from a wrong password to a wrong account and then to matching credentials, first for
// locking and then for unlocking. The command recording is checked after each attempt.
TEST_F(BinderTest, VerificationSendsTheCommandOfTheOfferOnlyForTheSignedInCredentials) {
  VerifyPanel* verify = OpenVerification(1);
  ASSERT_TRUE(verify->IsVisible());
  EXPECT_EQ(Client().cx, 343);
  EXPECT_EQ(Client().cy, 209);
  EXPECT_STREQ(verify->accountEdit()->GetText(), "Player%41") << "as typed at sign-in, unchanged";
  EXPECT_STREQ(verify->passwordEdit()->GetText(), "");
  EXPECT_STREQ(verify->warning()->text()->GetText(), "请输入正确的密码后按确定按钮。");

  // Differs from "secret" only in the case of the last letter, so the comparison has to respect
  // case.
  Type(verify, verify->passwordEdit(), "secreT");
  EXPECT_STREQ(verify->passwordEdit()->GetText(), "secreT");
  PressOn(verify->okButton());
  EXPECT_STREQ(verify->warning()->text()->GetText(), "错误的帐号或密码，请重新输入。");
  EXPECT_EQ(verify->warning()->text()->record()->color, 0xFFFF0000u);
  // A refused attempt leaves the dialog open and the button enabled, so the player can try again
  // without a new offer.
  EXPECT_TRUE(verify->okButton()->IsEnable());
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(TakeSentCommands().empty());

  // The right password with a changed account.
  verify->passwordEdit()->SetText("secret", 6, FALSE);
  Type(verify, verify->accountEdit(), "x");
  PressOn(verify->okButton());
  EXPECT_STREQ(verify->warning()->text()->GetText(), "错误的帐号或密码，请重新输入。");
  EXPECT_TRUE(TakeSentCommands().empty());

  // A new offer starts over: account prefilled, password empty.
  verify = OpenVerification(1);
  EXPECT_STREQ(verify->passwordEdit()->GetText(), "");
  Type(verify, verify->passwordEdit(), "secret");
  PressOn(verify->okButton());
  EXPECT_STREQ(verify->warning()->text()->GetText(), "正在进行锁机或解锁，请稍等...");
  // With the button disabled and the dialog hidden, the same request cannot be sent again by
  // another press.
  EXPECT_FALSE(verify->okButton()->IsEnable());
  EXPECT_FALSE(Shown());
  auto sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].code, lobby_command::kBindMachine);
  // The command carries no value of its own here. Its code alone tells locking from unlocking.
  EXPECT_EQ(sent[0].a, 0u);

  // The same panel serves both offers, so the command must follow the offer accepted last. This
  // also shows that a new offer makes the disabled button usable again.
  verify = OpenVerification(0);
  Type(verify, verify->passwordEdit(), "secret");
  PressOn(verify->okButton());
  sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].code, lobby_command::kUnbindMachine);
}

TEST_F(BinderTest, APasswordLongerThanTheRecordKeepsVerifies) {
  const std::string typed = "0123456789abcdefghijklmnopqrstuvWXYZ";  // 36 bytes
  // If the record shortens the password, the typed text has to be shortened the same way before
  // comparing, or a player with a long password could never pass the check.
  record_.SetPassword(typed);
  // SetUp handed the host the record with the old password, so the changed one has to be passed
  // again.
  host_->SetLoginRecord(record_);
  VerifyPanel* verify = OpenVerification(1);
  Type(verify, verify->passwordEdit(), typed);
  PressOn(verify->okButton());
  const auto sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].code, lobby_command::kBindMachine);
}

TEST_F(BinderTest, HelpOpensTheCataloguesWebPage) {
  VerifyPanel* verify = OpenVerification(1);
  // Only an entry of type 19 with a web address is opened. The same address under type 11 is
  // passed over, and "cmd.exe" under type 19 must not reach the opener.
  const struct {
    std::vector<std::pair<int, std::string>> urls;
    std::vector<std::string> opened;
  } cases[] = {
      {{{19, "http://127.0.0.1/help"}}, {"http://127.0.0.1/help"}},
      {{{11, "http://127.0.0.1/help"}}, {}},
      {{{19, "cmd.exe"}}, {}},
  };
  {
    lobby_test::CapturedOpener opener;
    PressOn(verify->helpButton());
    EXPECT_TRUE(opener.Take().empty()) << "no catalogue";
  }
  for (const auto& c : cases) {
    auto catalog = lobby_test::CatalogWithUrls(c.urls);
    host_->SetGameCatalog(catalog.get());
    // A new opener for each case, so what it returns comes from this press alone.
    lobby_test::CapturedOpener opener;
    PressOn(verify->helpButton());
    EXPECT_EQ(opener.Take(), c.opened);
    // The catalogue is destroyed at the end of this pass, so the host must let go of its pointer
    // first.
    host_->SetGameCatalog(nullptr);
  }
}

}  // namespace
}  // namespace lobby
