// The contacts controls on the headless desktop: the animated picture, the
// toolbar, the skinned edit's cue banner, parent backgrounds, the
// compositor fallbacks and the menu's two colour sets.
#include "contacts/windows/ContactsControls.h"

#include "skin_support.h"

#include "platform/kernel/codepage.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace skin_test;
using contacts::QrAnimCtrl;
using contacts::QrToolbar;

class ContactsControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartDesktop(); }
  void SetUp() override {
    // The clock is frozen before any window exists, so the animation test sees time pass only
    // through FrozenClock::Tick.
    clock_ = std::make_unique<FrozenClock>();
    parent_ = MakeRecorder("ContactsControlsParent", WS_POPUP | WS_VISIBLE, 60, 60, 300, 120);
    ::SetForegroundWindow(parent_);
    // Whatever the parent recorded while it was created and brought to the front is dropped here,
    // so a test that counts records starts from none.
    Records().clear();
  }
  void TearDown() override {
    ::DestroyWindow(parent_);
    // Messages left by the destroyed parent are handled while the clock is still frozen; only then
    // is the clock released. SKIN_INDEX goes as well, because it belongs to the whole process and
    // the toolbar test counts on it being unset.
    Pump();
    clock_.reset();
    ::unsetenv("SKIN_INDEX");
  }
  std::unique_ptr<FrozenClock> clock_;
  HWND parent_ = 0;
};

TEST_F(ContactsControlsTest, AnimationStartsOnceAndStopsAtTheFirstFrame) {
  QrAnimCtrl anim;
  ASSERT_TRUE(anim.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 20, 20}, CWnd::FromHandle(parent_), 100));
  EXPECT_EQ(anim.Start(100), 0);  // no frames yet
  // A frame width of 0 and an unknown resource id both load nothing and return 0, and the good
  // load that follows shows that neither failure leaves the control unusable.
  EXPECT_EQ(anim.LoadFrames(102, 0, RGB(255, 255, 255), TRUE), 0);
  EXPECT_EQ(anim.LoadFrames(999, 33, RGB(255, 255, 255), TRUE), 0);
  ASSERT_EQ(anim.LoadFrames(102, 33, RGB(255, 255, 255), TRUE), 1);
  // Only whole frames count: 1022 / 33 gives 30 and the remaining 32 pixels are ignored.
  EXPECT_EQ(anim.GetFrameCount(), 1022 / 33);
  EXPECT_EQ(anim.GetWholeSize().cx, 33);
  EXPECT_EQ(anim.Stop(), 0);
  EXPECT_EQ(anim.Start(100), 1);
  EXPECT_EQ(anim.Start(50), 0);  // running: not restarted
  // At an interval of 100, a tick of 250 covers two whole steps, hence frame 2. Had the refused
  // Start(50) changed the interval, the frame would be 5.
  FrozenClock::Tick(250);
  EXPECT_EQ(anim.GetFrame(), 2);
  anim.SetText("正在登录...");
  // The caption stands beside the picture, so the width must exceed the frame's 33 plus 8, while
  // the height stays at the frame's 32 because this caption is lower than that.
  EXPECT_GT(anim.GetWholeSize().cx, 33 + 8);
  EXPECT_EQ(anim.GetWholeSize().cy, 32);
  RECT r{};
  ::GetWindowRect(anim.m_hWnd, &r);
  // The window was created 10 by 10; the control resizes itself to its whole size when its content
  // changes.
  EXPECT_EQ(r.right - r.left, anim.GetWholeSize().cx);
  ::UpdateWindow(anim.m_hWnd);
  platform::display::SaveWindowPng(parent_, std::string(::testing::TempDir()) + "/contacts_anim.png");
  EXPECT_EQ(anim.Stop(), 1);
  EXPECT_EQ(anim.GetFrame(), 0);
  // Time that passes after Stop must not move the picture on from the frame 0 it was set back to.
  FrozenClock::Tick(300);
  EXPECT_EQ(anim.GetFrame(), 0);
  anim.DestroyWindow();
}

TEST_F(ContactsControlsTest, CaptionTallerThanTheFrameSetsTheHeight) {
  QrAnimCtrl anim;
  ASSERT_TRUE(anim.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 20, 20}, CWnd::FromHandle(parent_), 100));
  // The list is built by hand with a frame only 6 pixels high, so that a line of text is certain
  // to be the taller part.
  auto list = std::make_unique<CImageList>();
  ASSERT_TRUE(list->Create(10, 6, ILC_COLOR32, 1, 1));
  CBitmap frame;
  ASSERT_TRUE(frame.CreateBitmap(10, 6, 1, 32, nullptr));
  list->Add(&frame, static_cast<CBitmap*>(nullptr));
  // Ownership of the list moves to the control; the local pointer is empty afterwards.
  anim.SetImageList(std::move(list), TRUE);
  EXPECT_EQ(anim.GetWholeSize().cy, 6);
  anim.SetText("等待");
  EXPECT_GT(anim.GetWholeSize().cy, 6);
  RECT r{};
  ::GetWindowRect(anim.m_hWnd, &r);
  EXPECT_EQ(r.bottom - r.top, anim.GetWholeSize().cy);
  anim.DestroyWindow();
}

TEST_F(ContactsControlsTest, ToolbarLaysButtonsOutFromTheRightAndPostsCommands) {
  // Static, so the folder the cells are registered from lasts until the process ends and not just
  // for this test.
  static TempFolder dir("contacts-toolbar");
  RegisterCells(dir, "tbtest", {{"a.normal", 0x2E9D4F, 20, 18}, {"b.normal", 0xD23A2F, 30, 18},
                                {"c.normal", 0x1F5597, 40, 18}});
  QrToolbar bar;
  ASSERT_TRUE(bar.Create(RECT{0, 60, 200, 84}, "toolbar", WS_CHILD | WS_VISIBLE, 0, parent_));
  // AddButton returns the number of buttons so far. Its last two arguments come back later as the
  // wparam and lparam of the button's WM_COMMAND.
  EXPECT_EQ(bar.AddButton("加好友", "tbtest.a", 301, 11), 1);
  EXPECT_EQ(bar.AddButton("查找", "tbtest.b", 302, 12), 2);
  EXPECT_EQ(bar.AddButton("设置", "tbtest.c", 303, 13), 3);
  Pump();
  // Each button ends where the previous one begins, starting from the bar's width of 200: 200 - 20
  // = 180, 180 - 30 = 150, 150 - 40 = 110.
  EXPECT_EQ(bar.GetButton(0)->GetRect().left, 180);
  EXPECT_EQ(bar.GetButton(1)->GetRect().left, 150);
  EXPECT_EQ(bar.GetButton(2)->GetRect().left, 110);
  EXPECT_EQ(bar.GetButton(0)->GetRect().top, -1);
  EXPECT_EQ(bar.Background(0).Width(), 200);  // SKIN_INDEX unset: the first set
  EXPECT_EQ(bar.Background(1).Width(), 0);
  // x = 160 falls into the second button, which spans 150 to 180, so its command 302 with 12 is
  // the one expected below.
  POINT p{160, 8};
  ::ClientToScreen(bar.m_hWnd, &p);
  // Move, press and release are each pumped on their own, so the bar has handled one before the
  // next arrives.
  platform::user::InjectMouseMove(p.x, p.y);
  Pump();
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
  Pump();
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
  Pump();
  const auto commands = RecordsOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wparam, 302u);
  EXPECT_EQ(commands[0].lparam, 12);
  bar.DestroyWindow();
  Pump();
}

TEST_F(ContactsControlsTest, CueBannerFromAStringResource) {
  update::qrlib::HostWnd host;
  ASSERT_TRUE(host.CreateHostWindow(RECT{10, 10, 210, 40}, "edit", 0, WS_CHILD | WS_VISIBLE, parent_));
  auto* edit = new contacts::EditWidget();
  // The widget is handed to the host, and nothing in this test deletes it.
  host.Own(edit);
  edit->SetCueBanner("没有窗口");  // no edit window yet: nothing
  EXPECT_EQ(edit->GetEditWindow(), 0u);
  QrLib::SkinImageManager::Instance().LoadXml(std::string(CONTACTS_SKIN_DIR) + "/ctrl.xml");
  edit->SetSkin("ctrl.edit", 4, 4, 4, 4);
  edit->SetBounds(0, 0, 200, 30);
  host.GetRoot()->AddChild(edit);
  // The real edit window appears only with this call, made once the widget has its bounds and sits
  // in the host's tree. The cue banner has to be set after it, as the early attempt above shows.
  ASSERT_TRUE(edit->Create(ES_AUTOHSCROLL, 12));
  char cls[32] = {};
  ::GetClassNameA(edit->GetEditWindow(), cls, sizeof cls);
  EXPECT_STREQ(cls, "QrEdit");
  // The same parameter takes either a text or a resource number packed into the pointer; here the
  // text comes from string 4001.
  edit->SetCueBanner(MAKEINTRESOURCEA(4001));
  WCHAR wide[64] = {};
  // EM_GETCUEBANNER fills a buffer of wide characters even when sent with SendMessageA, so the
  // text is converted to the ANSI code page before it is compared.
  ASSERT_TRUE(::SendMessageA(edit->GetEditWindow(), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(wide), 64));
  char text[128] = {};
  ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
  EXPECT_STREQ(text, "请输入好友账号");
  Pump();
  // The skinned frame around the edit window.
  EXPECT_NE(PixelOf(parent_, 10 + 100, 10), 0xFFFFFFu);
  platform::display::SaveWindowPng(parent_, std::string(::testing::TempDir()) + "/contacts_edit.png");
  host.DestroyWindow();
  Pump();
}

LRESULT CALLBACK SilentParent(HWND h, UINT msg, WPARAM w, LPARAM l) {
  // Returning 1 claims the background is done, so DefWindowProc does not fill it and the pixels
  // already in the target DC must survive.
  if (msg == WM_ERASEBKGND) return 1;  // paints nothing
  return ::DefWindowProcA(h, msg, w, l);
}

LRESULT CALLBACK RedParent(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_ERASEBKGND) {
    platform::gdi::OwnedObject brush(::CreateSolidBrush(RGB(255, 0, 0)));
    // The control sits at (30, 20) in its parent, so this square covers 10 to 30 on both axes in
    // the control's own coordinates.
    RECT part{40, 30, 60, 50};  // parent coordinates
    ::FillRect(static_cast<HDC>(w), &part, static_cast<HBRUSH>(brush.get()));
    return 1;
  }
  return ::DefWindowProcA(h, msg, w, l);
}

TEST_F(ContactsControlsTest, ParentBackgroundAndCompositorFallbacks) {
  EXPECT_FALSE(contacts::IsDwmCompositionEnabled());
  contacts::DisableNcRendering(parent_);  // nothing to call: no effect, no fault
  struct Case {
    const char* cls;
    WNDPROC proc;
    bool red;
  } cases[] = {{"ContactsSilentParent", SilentParent, false}, {"ContactsRedParent", RedParent, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    HWND parent = MakeRecorder(c.cls, WS_POPUP | WS_VISIBLE, 300, 300, 100, 100, 0, 0, c.proc);
    HWND control = MakeRecorder("ContactsChild", WS_CHILD | WS_VISIBLE, 30, 20, 40, 40, parent);
    platform::gdi::MemoryBitmapDC memory(::GetDC(0), 40, 40);
    ASSERT_TRUE(memory);
    // The bitmap is filled with blue first, so every pixel the parent did not paint can be told
    // from one it did.
    platform::gdi::OwnedObject blue(::CreateSolidBrush(RGB(0, 0, 255)));
    RECT all{0, 0, 40, 40};
    ::FillRect(memory.dc(), &all, static_cast<HBRUSH>(blue.get()));
    contacts::DrawParentBackground(control, memory.dc());
    // The parent's (40, 30) is the control's (10, 10).
    EXPECT_EQ(::GetPixel(memory.dc(), 15, 15), c.red ? RGB(255, 0, 0) : RGB(0, 0, 255));
    // (5, 5) is the parent's (35, 25), outside the red square, and keeps the blue with either
    // parent.
    EXPECT_EQ(::GetPixel(memory.dc(), 5, 5), RGB(0, 0, 255));
    // The clip ends before 12 and the red begins at 10, so only pixels 10 and 11 may turn red in
    // this second pass.
    RECT clip{0, 0, 12, 12};
    ::FillRect(memory.dc(), &all, static_cast<HBRUSH>(blue.get()));
    contacts::DrawParentBackground(control, memory.dc(), &clip);
    EXPECT_EQ(::GetPixel(memory.dc(), 11, 11), c.red ? RGB(255, 0, 0) : RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(memory.dc(), 15, 15), RGB(0, 0, 255));  // outside the clip
    ::DestroyWindow(parent);
  }
}

TEST_F(ContactsControlsTest, MenuColoursFollowTheSkinSet) {
  struct Case {
    const char* skin_index;
    COLORREF band;
    COLORREF hot_top;
  } cases[] = {{"1", 0xF4C66A, 0x9C9C9C}, {nullptr, 0x4BBBF0, 0x2CA7F1}, {"2", 0x4BBBF0, 0x2CA7F1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin_index ? c.skin_index : "unset");
    if (c.skin_index) {
      ::setenv("SKIN_INDEX", c.skin_index, 1);
    } else {
      ::unsetenv("SKIN_INDEX");
    }
    QrLib::QrSkinMenu menu;
    // The environment has to be set before this call, since the colours are chosen here.
    contacts::ApplyMenuColours(menu);
    EXPECT_EQ(menu.m_band, c.band);
    EXPECT_EQ(menu.m_hotTop, c.hot_top);
    ASSERT_TRUE(menu.Create(CWnd::FromHandle(parent_)));
    menu.AppendItem(1, "发送即时消息", -1, FALSE, 0);
    menu.AppendItem(2, "备注", -1, FALSE, 0);
    ASSERT_TRUE(menu.TrackPopup(400, 300, CWnd::FromHandle(parent_)));
    Pump();
    const QrLib::QrSkinMenuItem* second = menu.Item(1);
    // The sample is taken at x = 10, inside the band on the left, at half the height of the second
    // entry.
    const int y = (second->rect.top + second->rect.bottom) / 2;
    const uint32_t band = PixelOf(menu.m_hWnd, 10, y);
    // A COLORREF keeps red in its low byte while PixelOf returns red in the high one, so the
    // channels are swapped: 0xF4C66A becomes 0x6AC6F4.
    EXPECT_EQ(band, static_cast<uint32_t>(GetRValue(c.band) << 16 | GetGValue(c.band) << 8 | GetBValue(c.band)));
    platform::display::SaveWindowPng(menu.m_hWnd, std::string(::testing::TempDir()) + "/contacts_menu_" +
                                                      (c.skin_index ? c.skin_index : "0") + ".png");
    menu.HideAll();
    menu.DestroyWindow();
    Pump();
  }
}

}  // namespace
