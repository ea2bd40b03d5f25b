// The dialog frames run modally from template 211 on the headless desktop,
// driven by a script of steps run inside the modal loop.
#include "contacts/windows/QrDialogs.h"

#include "skin_support.h"

#include "platform/kernel/slowdown.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace skin_test;
using contacts::QrDialogFrame;
using contacts::QrInputDlg;
using contacts::QrMessageDlg;

// Steps run one per posted message, so they run inside a modal loop.
class Script {
 public:
  // The window class is registered once per process, through the initialiser of a static local.
  // The object's address is stored only after the window exists, so Proc has to cope with a null
  // pointer for earlier messages.
  Script() {
    static bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "ContactsDialogScript";
      return ::RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    hwnd_ = ::CreateWindowExA(0, "ContactsDialogScript", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // The window holds a plain pointer to this object, so the script must outlive the modal loop it
  // drives. Destroying the window also ends its timeout timer, which therefore cannot reach into
  // the next case of a loop.
  ~Script() { ::DestroyWindow(hwnd_); }
  // Steps are only stored here and run later from inside DoModal, so whatever they capture by
  // reference has to live until the dialog has ended.
  Script& Then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // A dialog that is still up after the steps' time ends with -2.
  void Start() {
    ::PostMessageA(hwnd_, WM_APP, 0, 0);
    ::SetTimer(hwnd_, 1, 5000 * platform::testing::kSlowdown, nullptr);
  }

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_TIMER) {
      ::KillTimer(h, 1);
      // Ending the active dialog with -2 turns a hang into a failed comparison, since no test
      // expects that result from DoModal.
      if (HWND dialog = ::GetActiveWindow()) ::EndDialog(dialog, -2);
      return 0;
    }
    if (msg != WM_APP) return ::DefWindowProcA(h, msg, w, l);
    auto* self = reinterpret_cast<Script*>(::GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self && self->next_ < self->steps_.size()) {
      // The index moves on before the step is called. A step that pumps messages itself may enter
      // Proc again, and would then go on to the next step instead of repeating its own.
      self->steps_[self->next_++]();
      // The next message is posted only after the step has returned and only if steps are left, so
      // control goes back to the dialog's loop between two steps.
      if (self->next_ < self->steps_.size()) ::PostMessageA(h, WM_APP, 0, 0);
    }
    return 0;
  }
  HWND hwnd_;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
};

// The dialog being run: the active popup of this thread.
HWND ActiveDialog() { return ::GetActiveWindow(); }

// The widget's rectangle is in the dialog's client coordinates, so its centre is converted to the
// screen before the pointer is moved there. Nothing is pumped here: the click takes effect once
// the caller returns to the modal loop or pumps by itself.
void ClickWidget(HWND dialog, const QrLib::Widget& widget) {
  const RECT& r = widget.GetRect();
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ::ClientToScreen(dialog, &p);
  platform::user::InjectMouseMove(p.x, p.y);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
}

void Key(UINT vk) {
  platform::user::InjectKey(vk, true);
  platform::user::InjectKey(vk, false);
}

class DialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartDesktop();
    // The lists of both skin sets are loaded once for the suite; the names ending in _1 serve the
    // test that switches SKIN_INDEX.
    for (const char* list : {"ctrl", "ctrl_1", "chatpanel", "chatpanel_1"}) {
      QrLib::SkinImageManager::Instance().LoadXml(std::string(CONTACTS_SKIN_DIR) + "/" + list + ".xml");
    }
  }
  void SetUp() override {
    owner_ = MakeRecorder("ContactsDialogOwner", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400);
    ::SetForegroundWindow(owner_);
  }
  void TearDown() override {
    ::DestroyWindow(owner_);
    Pump();
    ::unsetenv("SKIN_INDEX");
  }
  HWND owner_ = 0;
};

TEST_F(DialogsTest, MessageModesShowTheirButtonsAndTexts) {
  struct Case {
    int mode;
    bool second, third;
    const char* first_text;
    const char* second_text;
  } cases[] = {{0, false, false, "确 定", "取 消"},
               {4, true, false, "确 定", "取 消"},
               {5, true, false, "同 意", "拒 绝"},
               {7, true, true, "确 定", "取 消"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    QrMessageDlg dlg("提示", c.mode, 300, 150, owner_);
    dlg.SetText("确定要删除该分组吗?");
    Script script;
    script.Then([&] {
      EXPECT_TRUE(dlg.Button(0).IsVisible());
      // The visibility is reduced to true or false before it is compared with the bool of the
      // case.
      EXPECT_EQ(dlg.Button(1).IsVisible() != 0, c.second);
      EXPECT_EQ(dlg.Button(2).IsVisible() != 0, c.third);
      EXPECT_EQ(dlg.Button(0).GetText(), c.first_text);
      // The text is checked even where the button is hidden: mode 0 shows one button but still has
      // its second one labelled.
      EXPECT_EQ(dlg.Button(1).GetText(), c.second_text);
      // The third button carries the same text in every mode here, although only mode 7 shows it.
      EXPECT_EQ(dlg.Button(2).GetText(), "同意并加对方为好友");
      char text[128] = {};
      ::GetWindowTextA(dlg.TextWindow(), text, sizeof text);
      EXPECT_STREQ(text, "确定要删除该分组吗?");
      RECT r{};
      ::GetWindowRect(dlg.m_hWnd, &r);
      EXPECT_EQ(r.right - r.left, 300);
      if (c.mode == 4) {
        ::UpdateWindow(dlg.m_hWnd);
        platform::display::SaveWindowPng(dlg.m_hWnd, std::string(::testing::TempDir()) + "/contacts_message_dlg.png");
      }
      // Escape ends each of these modes with 2, even mode 0, where the second button is not
      // visible.
      Key(VK_ESCAPE);
    });
    script.Start();
    EXPECT_EQ(dlg.DoModal(), 2);
  }
}

TEST_F(DialogsTest, MessageResults) {
  struct Case {
    const char* name;
    // Indexes 0 to 2 are the message buttons and 3 stands for the close button in the corner. The
    // four results are 1, 2, 4 and 8, with Enter acting as the first button and Escape as the
    // second.
    int button;  // -1: a key
    UINT key;
    int result;
  } cases[] = {{"first", 0, 0, 1},  {"enter", -1, VK_RETURN, 1}, {"second", 1, 0, 2},
               {"escape", -1, VK_ESCAPE, 2}, {"third", 2, 0, 4},      {"close", 3, 0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QrMessageDlg dlg("提示", 7, 300, 150, owner_);
    Script script;
    script.Then([&] {
      if (c.button < 0) {
        Key(c.key);
      } else {
        // The cast gives both arms of the conditional the common base Widget, which is what
        // ClickWidget takes.
        ClickWidget(dlg.m_hWnd, c.button == 3 ? static_cast<QrLib::Widget&>(dlg.CloseButton()) : dlg.Button(c.button));
      }
    });
    script.Start();
    EXPECT_EQ(dlg.DoModal(), c.result);
    // The result stays readable from the object after the modal loop has ended.
    EXPECT_EQ(dlg.LastResult(), c.result);
    Pump();
  }
}

TEST_F(DialogsTest, InputReturnsItsTextWithinTheLimit) {
  struct Case {
    const char* name;
    // The long case types 36 characters and only the first 29 are kept, the 26 letters and "012";
    // the rest is dropped without an error and the dialog still ends with 1.
    const char8_t* typed;  // typed as UTF-8, read back as GBK
    bool click_ok;
    int result;
    const char* text;
  } cases[] = {{"typed and enter", u8"同学", false, 1, "同学"},
               {"empty and ok", u8"", true, 1, ""},
               {"too long", u8"abcdefghijklmnopqrstuvwxyz0123456789", false, 1, "abcdefghijklmnopqrstuvwxyz012"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QrInputDlg dlg("新建分组", "分组名称", owner_);
    Script script;
    script.Then([&] {
      // The edit must have the focus as soon as the dialog is up, because the text is injected
      // without clicking into it first.
      EXPECT_EQ(::GetFocus(), dlg.Edit().GetEditWindow());
      if (*c.typed) platform::user::InjectText(std::u8string_view(c.typed));
    });
    script.Then([&] {
      ::UpdateWindow(dlg.m_hWnd);
      platform::display::SaveWindowPng(dlg.m_hWnd, std::string(::testing::TempDir()) + "/contacts_input_dlg.png");
      if (c.click_ok) {
        ClickWidget(dlg.m_hWnd, dlg.OkButton());
      } else {
        Key(VK_RETURN);
      }
    });
    script.Start();
    EXPECT_EQ(dlg.DoModal(), c.result);
    // The text is read after the dialog has closed, so it must have been taken from the edit
    // window before that window went away.
    EXPECT_EQ(dlg.GetResult(), c.text);
    Pump();
  }
  QrInputDlg cancelled("重命名", "名称", owner_);
  Script script;
  script.Then([&] { ClickWidget(cancelled.m_hWnd, cancelled.CancelButton()); });
  script.Start();
  EXPECT_EQ(cancelled.DoModal(), 2);
  EXPECT_EQ(cancelled.GetResult(), "");
}

TEST_F(DialogsTest, TopStripIsACaptionExceptTheCloseCorner) {
  QrInputDlg dlg("新建分组", "分组名称", owner_);
  // The answers are collected inside the modal loop and compared after it, so a wrong one cannot
  // keep the dialog from closing.
  std::vector<LRESULT> hits;
  Script script;
  script.Then([&] {
    RECT client{};
    ::GetClientRect(dlg.m_hWnd, &client);
    // The points bracket the borders: the strip still answers at y = 30 but no longer at 40, and
    // 20 pixels from the right edge the close corner answers at y = 8 but is caption again at 25.
    for (POINT p : {POINT{10, 10}, POINT{client.right - 40, 30}, POINT{client.right - 20, 8}, POINT{client.right - 20, 25},
                    POINT{10, 40}}) {
      ::ClientToScreen(dlg.m_hWnd, &p);
      // WM_NCHITTEST carries screen coordinates, which is why each point was converted first.
      hits.push_back(::SendMessageA(dlg.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
    }
    Key(VK_ESCAPE);
  });
  script.Start();
  EXPECT_EQ(dlg.DoModal(), 2);
  EXPECT_EQ(hits, (std::vector<LRESULT>{HTCAPTION, HTCAPTION, HTCLIENT, HTCAPTION, HTCLIENT}));
}

// The window's rounded region: the pointer over a cut corner finds the owner
// under the dialog, not the dialog.
TEST_F(DialogsTest, RoundedCornersLetThePointerThrough) {
  QrInputDlg input("新建分组", "分组名称", owner_);
  QrMessageDlg message("提示", 4, 300, 150, owner_);
  struct Case {
    const char* name;
    // Both dialogs run through the common base, so the step looks up the window with ActiveDialog
    // and does not depend on which of them is shown.
    QrDialogFrame* dialog;
  } cases[] = {{"input", &input}, {"message", &message}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> hits;
    Script script;
    script.Then([&] {
      const HWND dlg = ActiveDialog();
      RECT r{};
      ::GetWindowRect(dlg, &r);
      EXPECT_EQ(r.right - r.left, 300);
      // The first three points are the top left corner pixel and its two neighbours, which the
      // region cuts off. The others lie on the middle of the top edge, on the left edge below the
      // curve and well inside, and must still hit the dialog.
      for (POINT p : {POINT{r.left, r.top}, POINT{r.left + 1, r.top}, POINT{r.left, r.top + 1},
                      POINT{r.left + 150, r.top}, POINT{r.left, r.top + 70}, POINT{r.left + 150, r.top + 30}}) {
        hits.push_back(::WindowFromPoint(p) == dlg);
      }
      Key(VK_ESCAPE);
    });
    script.Start();
    EXPECT_EQ(c.dialog->DoModal(), 2);
    EXPECT_EQ(hits, (std::vector<bool>{false, false, false, true, true, true}));
  }
}

TEST_F(DialogsTest, SecondSkinSetTakesTheSecondKeys) {
  struct Case {
    const char* skin_index;
    const char* suffix;
  } cases[] = {{nullptr, ""}, {"1", "_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    // The variable is set before the dialogs are built, since they take their keys from it. The
    // unset case comes first because nothing clears the variable between cases; TearDown does.
    if (c.skin_index) ::setenv("SKIN_INDEX", c.skin_index, 1);
    const std::string s = c.suffix;
    QrInputDlg input("新建分组", "分组名称", owner_);
    ASSERT_TRUE(input.CreateDialogHost(0, MAKEINTRESOURCEA(contacts::kDialogTemplateId), owner_));
    // The suffix goes behind the list's name and not at the end of the key: "ctrl" with "_1" gives
    // "ctrl_1.dlg.topbarbg".
    EXPECT_EQ(input.TitleBar().GetProperty("Picture"), "ctrl" + s + ".dlg.topbarbg");
    EXPECT_EQ(input.FrameBorder().GetImage(), QrLib::SkinImageManager::Instance().GetImage("ctrl" + s + ".dlg.frameborder"));
    EXPECT_EQ(input.OkButton().GetImagePrefix(), "chatpanel" + s + ".norbtn");
    EXPECT_EQ(input.CloseButton().GetImagePrefix(), "chatpanel.btnexit");  // always the first set
    QrMessageDlg message("提示", 7, 300, 150, owner_);
    ASSERT_TRUE(message.CreateModeless());
    EXPECT_EQ(message.CloseButton().GetImagePrefix(), "chatpanel" + s + ".btnexit");
    EXPECT_EQ(message.Button(2).GetImagePrefix(), "chatpanel" + s + ".btnreverseadd");
    // The title colours are the same in both passes, so they depend on the kind of dialog and not
    // on the skin set.
    EXPECT_EQ(message.TitleText(0).GetTextColor(), 0xFFFFFFu);
    EXPECT_EQ(input.TitleText(0).GetTextColor(), 0xA8A8A8u);
    EXPECT_EQ(input.TitleText(1).GetTextColor(), 0x0C0C0Cu);
    input.DestroyWindow();
    message.DestroyWindow();
    Pump();
  }
}

TEST_F(DialogsTest, OneModelessMessageServesSeveralNotices) {
  QrMessageDlg notice("系统消息", 0, 300, 150, owner_);
  ASSERT_TRUE(notice.CreateModeless());
  // The handle is kept to show later that the window was hidden and shown again, not created anew.
  const HWND window = notice.m_hWnd;
  for (const char* text : {"好友 小明 已上线", "好友 丽丽 加您为好友"}) {
    notice.ShowNotice(text, 0, 300, 150);
    Pump();
    EXPECT_TRUE(::IsWindowVisible(window));
    char shown[128] = {};
    ::GetWindowTextA(notice.TextWindow(), shown, sizeof shown);
    EXPECT_STREQ(shown, text);
    ClickWidget(window, notice.Button(0));
    Pump();
    // The button only hides a modeless notice while still recording its result, so the window is
    // free for the next text and has to be destroyed explicitly at the end.
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(notice.LastResult(), 1);
    EXPECT_EQ(notice.m_hWnd, window);
  }
  notice.DestroyWindow();
  Pump();
}

}  // namespace
