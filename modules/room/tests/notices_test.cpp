// The room's message boxes, link button, notice strip and web pop-ups on the
// headless desktop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chat_window_fixture.h"
#include "engine/shell/update_timer.h"
#include "notices/link_button.h"
#include "notices/message_box_panel.h"
#include "notices/notice_strip.h"
#include "panel/PanelNotifyRecord.h"
#include "peers/http_responder.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"
#include "web/web_popup.h"

namespace room_test {
namespace {

using TableRoomOne::MessageBoxPanel;

struct Result {
  uint32_t result, value1, value2;
};
// Adds each result to a list, so a test can tell no call, one call and a repeated call apart.
class Callback : public widgets::MsgDlgListener {
 public:
  void OnMsgDlgResult(uint32_t result, uint32_t value1, uint32_t value2) override {
    results.push_back({result, value1, value2});
  }
  std::vector<Result> results;
};

// Messages a window received, recorded by a subclass.
std::vector<MSG>& Seen() {
  // A window procedure is a plain function with no object behind it, so the list and the replaced
  // procedure live in function statics. They serve one recorded window at a time.
  static std::vector<MSG> seen;
  return seen;
}
WNDPROC& Previous() {
  static WNDPROC previous = nullptr;
  return previous;
}
// Notes each message and passes it on to the window's former procedure, so the window goes on
// working while it is watched.
LRESULT CALLBACK Recording(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  MSG m{};
  m.hwnd = hwnd, m.message = message, m.wParam = wparam, m.lParam = lparam;
  if (message == 0x2400 && lparam) {
    // The record lives only during the send.
    const auto* record = reinterpret_cast<const PanelNotifyRecord*>(lparam);
    // Folds the three fields into one value that can be kept: the OR is 0 only if code, a and b
    // are all 0.
    m.lParam = static_cast<LPARAM>(record->code | record->a | record->b);
  }
  Seen().push_back(m);
  // Not passed on, because the default handling of a press on the caption enters a move loop that
  // would hold up the test.
  if (message == WM_NCLBUTTONDOWN) return 0;
  return CallWindowProcA(Previous(), hwnd, message, wparam, lparam);
}
// Starts with an empty list and puts Recording in front of the window's procedure. Call it once
// per window: a second time would save Recording as its own predecessor, and forwarding would
// never end.
void Record(HWND window) {
  Seen().clear();
  Previous() = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording)));
}
size_t Count(UINT message) {
  size_t n = 0;
  for (const MSG& m : Seen()) n += m.message == message;
  return n;
}

class Notices : public ChatWindowTest {
 protected:
  static bool LoadMessageSkin() { return AddMessageBoxLooks(); }
  // Loads the looks before creating the box, which takes its sizes and button places from them,
  // and hides it so that a test sees ShowMessage bring it up.
  MessageBoxPanel* MakeBox() {
    EXPECT_TRUE(LoadMessageSkin());
    Open(900, 400);
    auto* box = new MessageBoxPanel;
    EXPECT_TRUE(box->Create("消息面板1", 320, 170, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(box, 0, 0));
    box->Show(FALSE);
    return box;
  }
};

TEST_F(Notices, MessageBoxSizesFromTheLongestLineAndReadsItsMarkup) {
  MessageBoxPanel* box = MakeBox();
  // The expected widths follow 6 pixels per byte of the longest line plus 141, with a minimum of
  // 320: 30 bytes give 321, 40 give 381 and the 32 bytes of the markup with an empty TEXT give
  // 333. Markup that cannot be used is shown as it was written; a missing caption only drops the
  // link.
  const struct Case {
    const char* name;
    std::string text;
    std::string shown;
    int32_t width;
    bool link;
    POINT link_at;
  } cases[] = {
      {"plain", "abc", "abc", 320, false, {}},
      {"a 30-byte line", std::string(30, 'x'), std::string(30, 'x'), 321, false, {}},
      {"the last line is the longest", "ab\n" + std::string(40, 'y'), "ab\n" + std::string(40, 'y'), 381, false, {}},
      {"markup, a link without X",
       "<MSG><TEXT>去看看</TEXT><A LINK=\"http://example.test/a\">这里</A></MSG>", "去看看", 320, true, {85, 100}},
      {"markup, a placed link", "<MSG><TEXT>t</TEXT><A LINK=\"http://e.test\" X=\"7\" Y=\"9\">go</A></MSG>", "t", 320,
       true, {7, 9}},
      {"markup without a caption", "<MSG><TEXT>t</TEXT><A LINK=\"http://e.test\"></A></MSG>", "t", 320, false, {}},
      {"markup with an empty TEXT", "<MSG><TEXT></TEXT><A>x</A></MSG>", "<MSG><TEXT></TEXT><A>x</A></MSG>", 333,
       false, {}},
      {"malformed markup", "<MSG><TEXT>a</MSG>", "<MSG><TEXT>a</MSG>", 320, false, {}},
  };
  // One box serves all cases, so each also shows that nothing is left from the one before: the
  // width goes back from 381 to 320, and the link disappears after the placed one.
  for (const Case& c : cases) {
    box->ShowMessage(c.text.c_str(), 0x2001, nullptr, 0, 0);
    EXPECT_TRUE(box->IsVisible()) << c.name;
    EXPECT_EQ(box->text()->GetText(), c.shown) << c.name;
    EXPECT_EQ(box->GetWidth(), c.width) << c.name;
    EXPECT_EQ(box->GetHeight(), 170) << c.name;
    EXPECT_EQ(box->link()->IsVisible() != 0, c.link) << c.name;
    if (c.link) {
      EXPECT_EQ(box->link()->GetX(), c.link_at.x) << c.name;
      EXPECT_EQ(box->link()->GetY(), c.link_at.y) << c.name;
    }
  }
}

TEST_F(Notices, MessageBoxFlagsPlaceTheButtonsAndTheCallbackIsReplaced) {
  MessageBoxPanel* box = MakeBox();
  box->ShowMessage("abc", 0x0003, nullptr, 0, 0);
  // The buttons are 60 by 24 and stand 12 above the lower edge, at y = 134. With two of them,
  // Cancel is 15 from the right at x = 245 and OK another 15 to its left at x = 170.
  const int32_t y = 170 - 12 - 24;
  EXPECT_EQ(box->cancelButton()->GetX(), 320 - 15 - 60);
  EXPECT_EQ(box->okButton()->GetX(), 320 - 15 - 60 - 60 - 15);
  EXPECT_LT(box->okButton()->GetX(), box->cancelButton()->GetX());
  EXPECT_EQ(box->okButton()->GetY(), y);
  // With OK alone the button is centred at x = 130, and these flags also choose icon frame 2.
  box->ShowMessage("abc", 0x4001, nullptr, 0, 0);
  EXPECT_EQ(box->okButton()->GetX(), (320 - 60) / 2);
  EXPECT_FALSE(box->cancelButton()->IsVisible());
  EXPECT_EQ(box->icon()->GetFrameIndex(), 2);
  EXPECT_EQ(box->closeButton()->GetX(), 320 - 16 - 5);

  Callback first, second;
  // The second message arrives while the first is unanswered. It takes over the listener and both
  // values, and the first listener hears nothing.
  box->ShowMessage("one", 0x2001, &first, 1, 2);
  box->ShowMessage("two", 0x2001, &second, 3, 4);
  box->OnNotify(box->closeButton(), engine::kNotifyButtonClick, 1, 0);
  EXPECT_TRUE(first.results.empty());
  ASSERT_EQ(second.results.size(), 1u);
  // The close button reports 4, where OK reports 1 in the room's own message box below.
  EXPECT_EQ(second.results[0].result, 4u);
  EXPECT_EQ(second.results[0].value1, 3u);
  EXPECT_EQ(second.results[0].value2, 4u);
  EXPECT_FALSE(box->IsVisible());
  // The listener was let go with its result, so another click on the closed box must not report
  // again.
  box->OnNotify(box->okButton(), engine::kNotifyButtonClick, 1, 0);
  EXPECT_EQ(second.results.size(), 1u) << "nothing pending any more";
}

TEST_F(Notices, LinksOpenOnlyWebAddresses) {
  MessageBoxPanel* box = MakeBox();
  std::vector<std::vector<std::string>> opened;
  // Catches the command that would open the address, so no browser is started; returning true
  // reports success.
  platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  platform::CaptureDebugOutput(true);
  const struct {
    const char* address;
    bool opens;
  } cases[] = {{"http://example.test/a", true}, {"file:///etc/passwd", false}, {"/etc/passwd", false},
               {"C:\\Windows\\x.exe", false},   {"x.exe", false}};
  for (const auto& c : cases) {
    opened.clear();
    // Empties the captured output before each case, so an address found afterwards was logged by
    // this click.
    platform::TakeDebugOutput();
    const std::string markup = std::string("<MSG><TEXT>t</TEXT><A LINK=\"") + c.address + "\">go</A></MSG>";
    box->ShowMessage(markup.c_str(), 0x2001, nullptr, 0, 0);
    box->link()->Click();
    if (c.opens) {
      ASSERT_EQ(opened.size(), 1u) << c.address;
      // The address is an argument of its own after xdg-open, not part of a command line.
      EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", c.address}));
    } else {
      EXPECT_TRUE(opened.empty()) << c.address;
      // A refused address opens nothing but is named in the debug output.
      EXPECT_NE(platform::TakeDebugOutput().find(c.address), std::string::npos) << c.address;
    }
  }
  EXPECT_TRUE(box->IsVisible()) << "a link keeps the box";
  // The hook refers to the local `opened`, so it has to be taken out before the test returns.
  platform::SetOpenerHook({});
}

TEST_F(Notices, RoomMessageBoxTellsItsParentWithAZeroedRecord) {
  ASSERT_TRUE(LoadMessageSkin());
  Open(320, 169);
  auto* box = new TableRoomOne::RoomMessageBox;
  ASSERT_TRUE(box->Create("消息面板", 320, 169, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(box, 0, 0));
  EXPECT_EQ(box->NotifyParentWindow(), 0);  // no parent: nothing sent

  // In a window of its own with a parent.
  HWND parent = CreateWindowExA(0, "static", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0, nullptr);
  // The notification goes to the parent of the window that holds the box, so this part needs a
  // second shell window created with one.
  engine::BaseWnd owned;
  const HWND owned_window = owned.Create("消息面板", 320, 169, engine::kShellPopup, parent, 0);
  ASSERT_NE(owned_window, 0u);
  auto* inner = new TableRoomOne::RoomMessageBox;
  ASSERT_TRUE(inner->Create("消息面板", 320, 169, nullptr, 0));
  ASSERT_TRUE(owned.GetShell()->AddChild(inner, 0, 0));
  // Recording starts after both windows exist, so messages from their creation are not in the
  // list.
  Record(parent);
  EXPECT_EQ(inner->NotifyParentWindow(), 0);
  ASSERT_EQ(Count(0x2400), 1u);
  for (const MSG& m : Seen()) {
    if (m.message != 0x2400) continue;
    // wParam names the window that sent the notification; lParam is the folded record, where 0
    // means that all three fields were zero.
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(owned_window));
    EXPECT_EQ(m.lParam, 0);
  }
  // The owned window goes before its parent, and both before Record(window_) replaces the saved
  // procedure, which the parent's last messages still pass through.
  owned.Destroy();
  DestroyWindow(parent);

  // Dragged by its top 22 pixels.
  Record(window_);
  // Rows 0 to 21 form the band, so y = 21 starts a drag and y = 22 does not.
  for (const auto& [y, drags] : {std::pair{22, 0u}, std::pair{21, 1u}}) {
    Seen().clear();
    box->OnLButton(100, y, engine::kButtonDown);
    // Where a drag is expected the wait ends as soon as it arrives; where none is, the full 200 ms
    // pass before the count of 0 is believed.
    Pump([&] { return Count(WM_NCLBUTTONDOWN) > 0; }, 200);
    EXPECT_EQ(Count(WM_NCLBUTTONDOWN), drags) << y;
  }

  Callback callback;
  box->ShowMessage("<MSG><TEXT>x</TEXT></MSG>", 0x2001, &callback, 5, 6);
  EXPECT_STREQ(box->text()->GetText(), "<MSG><TEXT>x</TEXT></MSG>");  // plain text only
  box->OnNotify(box->okButton(), engine::kNotifyButtonClick, 1, 0);
  ASSERT_EQ(callback.results.size(), 1u);
  EXPECT_EQ(callback.results[0].result, 1u);
  // Answering hides the whole window that holds the box, not just the box.
  EXPECT_FALSE(IsWindowVisible(window_));
}

class Strip : public ChatWindowTest {
 protected:
  // Stops the shared update timer once the window is open, so strip time advances only by what a
  // test passes to OnUpdate.
  TableRoomOne::NoticeStrip* Make() {
    Open(300, 100);
    // The strip is stepped by hand: the shell's own updates stand still.
    engine::UpdateTimer::Instance().Stop();
    auto* strip = new TableRoomOne::NoticeStrip;
    EXPECT_TRUE(strip->Create("公告", 200, 20, &notes_, 0));
    EXPECT_TRUE(shell_->AddChild(strip, 0, 0));
    return strip;
  }
  // The timer belongs to the whole process, so it is started again for the tests that follow.
  void TearDown() override {
    engine::UpdateTimer::Instance().Start();
    ChatWindowTest::TearDown();
  }
  // Gives the ids of the notices reported since the last call, in order, and then forgets them, so
  // each call covers only the updates in between.
  std::vector<std::string> Due() {
    std::vector<std::string> out;
    for (const auto& n : notes_.Of(TableRoomOne::kNotifyNoticeDue))
      out.push_back(std::to_string(n.wparam));
    notes_.notes.clear();
    return out;
  }
  widgets::test::NoteTaker notes_;
};

TEST_F(Strip, NoticesFallDueOnTheirIntervalOneAtATime) {
  TableRoomOne::NoticeStrip* strip = Make();
  // AddNotice returns 0 for what it refuses: here a count of 101, a first argument of 3 and a
  // count of 0. The largest accepted count, 100, follows.
  EXPECT_EQ(strip->AddNotice(4, 1, "x", 60000, 101), 0);
  EXPECT_EQ(strip->AddNotice(3, 1, "x", 60000, 1), 0);
  EXPECT_EQ(strip->AddNotice(4, 1, "x", 60000, 0), 0);
  ASSERT_EQ(strip->AddNotice(4, 7, "hundred", 60000, 100), 1);
  int due = 0;
  strip->OnUpdate(0.016f);
  due += static_cast<int>(Due().size());
  EXPECT_EQ(due, 1) << "due at the first update";
  // The interval is 60000 ms, so 59 seconds bring nothing and one more makes the notice due. With
  // the one at the first update, minutes 1 to 99 complete the hundred; the minutes up to 199 show
  // that none comes after, and the notice is gone from the list.
  for (int minute = 1; minute < 200; ++minute) {
    strip->OnUpdate(59.0f);
    EXPECT_TRUE(Due().empty()) << minute;
    strip->OnUpdate(1.0f);
    due += static_cast<int>(Due().size());
  }
  EXPECT_EQ(due, 100);
  EXPECT_TRUE(strip->notices().empty());

  // Two at once: reported at two successive updates.
  strip->Show(TRUE);
  // Both have a count of 1 and are due at the first update, yet each update reports a single
  // notice. The second waits for the next one, and the strip hides itself when the list is empty.
  strip->AddNotice(4, 1, "one", 1000, 1);
  strip->AddNotice(4, 2, "two", 1000, 1);
  strip->OnUpdate(0.1f);
  EXPECT_EQ(Due(), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(strip->IsVisible());
  strip->OnUpdate(0.1f);
  EXPECT_EQ(Due(), (std::vector<std::string>{"2"}));
  EXPECT_FALSE(strip->IsVisible()) << "nothing left";

  // The last character takes more than one byte and does not fit whole behind the 258 letters, so
  // all of it is dropped and no broken half remains.
  const std::string long_text = std::string(258, 'a') + "中";
  strip->AddNotice(4, 1, long_text.c_str(), 1000, 1);
  EXPECT_EQ(std::string(strip->notices().back().text), std::string(258, 'a'));
}

class Popup : public ChatWindowTest {
 protected:
  // Opens a window of the popup's own size and fills it with a popup of the given kind; the looks
  // must be loaded before Create.
  TableRoomOne::WebPopup* Make(TableRoomOne::WebPopupKind kind) {
    EXPECT_TRUE(LoadMessageSkin());
    Open(400, 300);
    auto* popup = new TableRoomOne::WebPopup(kind);
    EXPECT_TRUE(popup->Create("房间提示", 400, 300, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(popup, 0, 0));
    return popup;
  }
  // A set of looks for the popups' buttons, each 60 by 24.
  static bool LoadMessageSkin() { return AddLooks({"MsgDlg.Btnclose", "MsgDlg.BtnExitRoom", "MsgDlg.BtnCancel"}, 60, 24); }
};

TEST_F(Popup, RoomTipPostsItsFormOnceAndConfirmsToItsOwner) {
  peers::HttpResponder server;
  server.Answer("/tip", peers::HttpAnswer{200, "text/html", "<html><body>tip</body></html>", {}});
  TableRoomOne::WebPopup* tip = Make(TableRoomOne::WebPopupKind::kRoomTip);
  ASSERT_NE(tip->shell(), nullptr);
  HWND owner = CreateWindowExA(0, "static", "owner", WS_OVERLAPPEDWINDOW, 100, 100, 800, 600, 0, 0, 0, nullptr);
  // Recording begins before the page is shown, so nothing sent to the owner is missed.
  Record(owner);
  const std::string url = server.Url("/tip");
  // An empty address is refused with 0. The same page asked for twice returns 1 both times, but
  // the counts below show a single navigation and a single request.
  EXPECT_EQ(tip->ShowPage(9, owner, "", "a=1"), 0);
  EXPECT_EQ(tip->ShowPage(9, owner, url.c_str(), "a=1&b=2"), 1);
  EXPECT_EQ(tip->ShowPage(9, owner, url.c_str(), "a=1&b=2"), 1);
  ASSERT_TRUE(WaitComplete(tip->shell()));
  EXPECT_EQ(Engine(tip->shell())->Record().navigations.size(), 1u);
  ASSERT_EQ(server.Requests().size(), 1u);
  // A copy of the request as the server received it: the last argument of ShowPage has to arrive
  // unchanged as a form body.
  const peers::HttpRequest request = server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.body, "a=1&b=2");
  EXPECT_EQ(tip->owner_value(), 9u);
  EXPECT_TRUE(IsWindowVisible(window_));

  tip->OnNotify(tip->okButton(), engine::kNotifyButtonClick, 1, 0);
  // The confirmation is looked for while messages are pumped, as it need not have reached the
  // owner when OnNotify returns.
  ASSERT_TRUE(Pump([] { return Count(0x2301) == 1; }));
  DestroyWindow(owner);
}

TEST_F(Popup, LoudspeakerPageDragsOnlyByItsTopBand) {
  TableRoomOne::WebPopup* page = Make(TableRoomOne::WebPopupKind::kLoudspeaker);
  // This kind has no OK button, so okButton() is null and must not be used.
  EXPECT_EQ(page->okButton(), nullptr);
  Frames();
  Record(window_);
  // The band ends at row 27: y = 28 does not drag, while 27 and 2 do.
  for (const auto& [y, drags] : {std::pair{28, 0u}, std::pair{27, 1u}, std::pair{2, 1u}}) {
    Seen().clear();
    page->OnLButton(200, y, engine::kButtonDown);
    Pump([&] { return Count(WM_NCLBUTTONDOWN) > 0; }, 200);
    EXPECT_EQ(Count(WM_NCLBUTTONDOWN), drags) << y;
  }
}

TEST_F(Popup, WebStripLoadsSilentlyInsideItsFrame) {
  Open(400, 300);
  auto* strip = new TableRoomOne::WebStrip;
  ASSERT_TRUE(strip->Create("网页视图", 130, 90, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(strip, 20, 30));
  ASSERT_NE(strip->shell(), nullptr);
  char name[16] = {};
  GetClassNameA(strip->host(), name, sizeof name);
  EXPECT_STREQ(name, "static");
  // The strip stands at (20, 30) with a frame one pixel wide, so the browser's window starts at
  // (21, 31) and measures 130 - 2 by 88 - 2.
  strip->SetSize(130, 88);
  EXPECT_EQ(PlaceOf(strip->host()), (Place{21, 31, 128, 86}));

  // An empty address returns 0 and navigates nowhere; the single navigation counted below belongs
  // to the page that follows.
  EXPECT_EQ(strip->Load(""), 0);
  const std::string page = tree_.Path("Theme/messages/style_public.html");
  EXPECT_EQ(strip->Load(page.c_str()), 1);
  ASSERT_TRUE(WaitComplete(strip->shell()));
  const platform::com::BrowserRecord& record = Engine(strip->shell())->Record();
  ASSERT_EQ(record.navigations.size(), 1u);
  bool silent = false;
  // Looks through all recorded options for a non-zero "Silent", since its position among them does
  // not matter.
  for (const auto& [option, value] : record.options) silent = silent || (option == "Silent" && value != 0);
  EXPECT_TRUE(silent);
  strip->Show(FALSE);
  // The browser sits in a window of its own, so hiding the strip has to hide that window too.
  EXPECT_FALSE(IsWindowVisible(strip->host()));
}

}  // namespace
}  // namespace room_test
