// Locking the computer end to end: the player card's lock button opens the
// binding dialog, the verified entry becomes 0x801, and a stand-in of the
// main frame runs the lobby server session against the lobby-server peer on
// 127.0.0.1 and applies its outcome to the record and the card.
#include "widget_window.h"

#include "identity/testing/FakeMachine.h"
#include "lobby/Binder.h"
#include "lobby/LobbyServices.h"
#include "lobby/LobbyState.h"
#include "lobby/PlayerCard.h"
#include "lobby/ServerSession.h"
#include "lobby_stand_ins.h"
#include "lobby_test_kit.h"
#include "peers/lobby_server.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "transport_support.h"

#include <memory>
#include <string>

namespace lobby {
namespace {

using lobby_test::SentCommand;
using lobby_test::TakeSentCommands;

// The main frame's part in binding: opens the dialog on the card's signal,
// starts the session on 0x801 / 0x802 and applies 0x803 to 0x806.
class StandInFrame : public engine::SlotReceiver {
 public:
  // The card, host and session are kept as plain pointers and must outlive the frame.
  StandInFrame(PlayerCard* card, BinderHost* host, ServerSession* session, uint16_t port)
      : card_(card), host_(host), session_(session), port_(port) {
    card_->lockRequested.Connect(this, &StandInFrame::OnLockRequested);
  }
  // The card and the dialog's host get the same record, so the buttons shown and the credentials
  // checked belong to one sign-in.
  void SignIn(const LoginRecord& record) {
    record_ = record;
    SetCurrentLoginRecord(&record_);
    card_->UpdateCard(record_);
    host_->SetLoginRecord(record_);
  }
  // The signal's value is passed on unchanged as the mode that chooses between the lock and the
  // unlock offer.
  void OnLockRequested(int32_t value) { host_->Show(SW_SHOWNORMAL, value); }
  // Applies the recorded commands; returns them.
  std::vector<SentCommand> Dispatch() {
    // Taking empties the recording, so each command is applied once. The list is returned because
    // the test could not read it again.
    std::vector<SentCommand> sent = TakeSentCommands();
    for (const SentCommand& c : sent) {
      if (c.code == lobby_command::kBindMachine || c.code == lobby_command::kUnbindMachine) {
        // The record is handed over before each start, so an unlock works with the flags that the
        // preceding lock left behind.
        session_->SetLoginRecord(record_);
        session_->Start(port_, "127.0.0.1");
      } else if (c.code >= lobby_command::kMachineBound && c.code <= lobby_command::kReleaseFailed) {
        // The four outcomes are tested as one range of codes. The dialog is hidden for all of
        // them, failures included.
        host_->Show(SW_HIDE, 0);
        // Only the two successes bring new flags. After a failure the record, the host and the
        // card stay as they were.
        if (c.code == lobby_command::kMachineBound || c.code == lobby_command::kMachineReleased) {
          // The flags are replaced, not merged: 0x10 from the lock answer makes the record bound,
          // and 0 from the unlock answer makes it unbound again.
          record_.accountFlags = static_cast<int32_t>(c.a);
          host_->SetLoginRecord(record_);
          card_->UpdateCard(record_);
        }
      }
    }
    return sent;
  }
  const LoginRecord& record() const { return record_; }

 private:
  PlayerCard* card_;
  BinderHost* host_;
  ServerSession* session_;
  uint16_t port_;
  LoginRecord record_;
};

// Joins the real card, dialog host and session through the frame. The peer server runs in this
// process and shares state_ with the test, which sets the next answer there and reads the recorded
// checks from it.
class BinderSessionTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    // TearDown still runs after a skip, so it has to cope with members that were never made.
    if (IsSkipped()) return;
    ASSERT_TRUE(transport_.loaded());
    for (const char* look : {"BinderDlg.BtnBinder", "BinderDlg.BtnUnBinder", "BinderDlg.BtnCancel", "BinderDlg.BtnHelp",
                             "BinderDlg.BtnOK", "BinderDlg.BtnClose", "Default.InfoBtnDimondG", "Default.InfoBtnRose",
                             "Default.InfoBtnEKey", "Default.InfoBtnLock", "Default.InfoBtnUnLock"})
      ASSERT_TRUE(widgets::test::AddAnimation(look, 40, 20, {0x305030, 0x507050, 0x709070, 0x90B090}));
    ASSERT_TRUE(widgets::test::AddAnimation("Interface.FaceM", 48, 48, {0x800000, 0x008000, 0x000080}));
    ASSERT_TRUE(widgets::test::AddAnimation("Default.InforBarBack", 20, 20, {0x202020}));
    Open(400, 300);
    state_ = std::make_shared<peers::LobbyServerState>();
    state_->answer = {peers::BindMachineAnswer::kAnswer, 0, 7, 0x10};
    peers::PeerOptions options;
    // The lambda holds its own reference to the state, so roles can use it without reaching into
    // the fixture.
    auto state = state_;
    options.make_role = [state] { return std::make_unique<peers::LobbyServerRole>(state); };
    server_ = std::make_unique<peers::PeerServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;

    card_ = new PlayerCard;
    ASSERT_TRUE(card_->CreateWithAnimation("用户信息栏", "Default.InforBarBack", 281, 90, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(card_, 0, 0));
    host_ = std::make_unique<BinderHost>();
    ASSERT_TRUE(host_->Create(window_));
    session_ = std::make_unique<ServerSession>(transport_.factory);
    frame_ = std::make_unique<StandInFrame>(card_, host_.get(), session_.get(), server_->port());
    SetOpenMacLock(1);
    // Drops whatever the setup itself sent, so the test sees only the commands it causes.
    TakeSentCommands();
  }
  void TearDown() override {
    // The frame goes first because it points to the session, the host and the card.
    frame_.reset();
    session_.reset();
    host_.reset();
    // Null when SetUp stopped early. The test deletes the card itself, so it is first taken out of
    // the shell, which must not keep a deleted child.
    if (card_ != nullptr) {
      card_->RemoveFromParent(FALSE);
      delete card_;
    }
    server_.reset();
    SetOpenMacLock(0);
    SetCurrentLoginRecord(nullptr);
    WidgetWindow::TearDown();
  }
  SIZE Client() {
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    RECT client{};
    GetClientRect(host_->GetWindow(), &client);
    return SIZE{client.right, client.bottom};
  }

  outside_test::Transport transport_;
  identity_testing::ScopedFakeMachine machine_{identity_testing::TableMachine()};
  std::shared_ptr<peers::LobbyServerState> state_;
  std::unique_ptr<peers::PeerServer> server_;
  PlayerCard* card_ = nullptr;
  std::unique_ptr<BinderHost> host_;
  std::unique_ptr<ServerSession> session_;
  std::unique_ptr<StandInFrame> frame_;
};

TEST_F(BinderSessionTest, LockingAndUnlockingGoThroughTheSessionAndTheCardFollows) {
  LoginRecord record;
  record.areaId = 12;
  record.numberId = 4711;
  record.SetAccountName("Server.Name");
  record.SetTypedAccount("Server.Name");
  record.SetPassword("pass word");
  frame_->SignIn(record);
  ASSERT_TRUE(card_->lockButton()->IsVisible());
  ASSERT_FALSE(card_->unlockButton()->IsVisible());

  // The order matters: the unlock button is visible only once the first round has bound the
  // record. Each row gives the flags the peer answers with, the command the dialog sends, the
  // command the session ends with and the kind of check the peer records.
  const struct {
    bool lock;
    uint32_t answeredFlags;
    uint32_t asked, outcome;
    uint8_t kind;
  } rounds[] = {
      {true, 0x10, lobby_command::kBindMachine, lobby_command::kMachineBound, 1},
      {false, 0, lobby_command::kUnbindMachine, lobby_command::kMachineReleased, 2},
  };
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.lock ? "lock" : "unlock");
    state_->answer = {peers::BindMachineAnswer::kAnswer, 0, 7, round.answeredFlags};
    // Checks of earlier rounds stay recorded, so the round compares with the count before it and
    // expects exactly one more.
    const size_t checks = state_->Checks().size();
    Frames();
    lobby_test::PressInWindow(window_, round.lock ? card_->lockButton() : card_->unlockButton());
    ASSERT_TRUE(IsWindowVisible(host_->GetWindow()));
    EXPECT_EQ(Client().cx, 399);
    EXPECT_EQ(Client().cy, 184);
    // The two panels have different types. The casts bring them to their common base so that one
    // path serves both rounds.
    OfferPanel* offer = round.lock ? static_cast<OfferPanel*>(host_->dialog()->bindPanel())
                                   : static_cast<OfferPanel*>(host_->dialog()->unbindPanel());
    ASSERT_TRUE(offer->IsVisible());
    lobby_test::PressInWindow(host_->GetWindow(), offer->actionButton());
    VerifyPanel* verify = host_->dialog()->verifyPanel();
    ASSERT_TRUE(verify->IsVisible());
    EXPECT_EQ(Client().cx, 343);
    EXPECT_STREQ(verify->accountEdit()->GetText(), "Server.Name");

    // Injected text goes to the control with the focus, so the window is brought forward and the
    // edit pressed before typing.
    SetForegroundWindow(host_->GetWindow());
    lobby_test::PressInWindow(host_->GetWindow(), verify->passwordEdit());
    platform::user::InjectText("pass word");
    engine::test::PumpFor(60);
    lobby_test::PressInWindow(host_->GetWindow(), verify->okButton());
    EXPECT_FALSE(IsWindowVisible(host_->GetWindow()));
    // The dialog only sends the command. This Dispatch is what starts the session, so no outcome
    // can be among the commands returned here.
    const std::vector<SentCommand> asked = frame_->Dispatch();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].code, round.asked);

    std::vector<SentCommand> outcome;
    // The answer comes over the network while messages are pumped. Dispatch also applies what it
    // takes, so the record and the card are up to date when the loop ends.
    ASSERT_TRUE(outside_test::PumpUntil([&] {
      for (const SentCommand& c : frame_->Dispatch()) outcome.push_back(c);
      return !outcome.empty();
    }));
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_EQ(outcome[0].code, round.outcome);
    EXPECT_EQ(outcome[0].a, round.answeredFlags);
    ASSERT_EQ(state_->Checks().size(), checks + 1);
    EXPECT_EQ(state_->Checks().back().kind, round.kind);
    EXPECT_EQ(state_->Checks().back().password, "pass word");
    EXPECT_EQ(frame_->record().IsBoundToMachine(), round.lock);
    // Exactly one of the two buttons may be visible, and which one follows the bound state.
    EXPECT_EQ(card_->unlockButton()->IsVisible() != 0, round.lock);
    EXPECT_EQ(card_->lockButton()->IsVisible() != 0, !round.lock);
  }
}

}  // namespace
}  // namespace lobby
