// The kit's toolkit on the headless desktop, compiled into the test
// program of each build: buttons under injected input, the 9912 flush, the
// 9913 refresh, properties, border regions and the hosts' owned widgets.
#include "kit_support.h"

#include "update/qrlib/Controls/ButtonWidget.h"
#include "update/qrlib/Controls/QrBorder.h"
#include "update/qrlib/Controls/TextWidget.h"

#include "platform/display/layered.h"

#include <functional>
#include <memory>

namespace {

using namespace kit_test;
using update::qrlib::ButtonWidget;
using update::qrlib::QrBorder;
using update::qrlib::TextWidget;

constexpr uint32_t kNormalRgb = 0x3060C0;
constexpr uint32_t kHotRgb = 0x40A040;
constexpr uint32_t kPushedRgb = 0xC03030;

class ClickCounter : public update::qrlib::SlotReceiver {
 public:
  void OnClick(ButtonWidget* button) {
    ++clicks;
    last = button;
  }
  int clicks = 0;
  ButtonWidget* last = nullptr;
};

// Fixture that owns the hosts and the frozen clock of each test. A test builds windows with
// MakeHost and feeds input through MoveTo, Button and Key; TearDown destroys whatever hosts are
// left. Each input helper pumps messages before it returns, so the outcome can be checked right
// after the call.
class KitWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartDesktop();
    // Both statics last until the program ends, so the folder outlives the suite and the pictures
    // are registered once even if the suite is set up again.
    static TempFolder dir("kit-skin");
    static bool loaded = [] {
      RegisterPicture(dir, "kitbtn", "b.normal", 60, 24, Solid(60, 24, kNormalRgb));
      RegisterPicture(dir, "kitbtn", "b.hot", 60, 24, Solid(60, 24, kHotRgb));
      RegisterPicture(dir, "kitbtn", "b.pushed", 60, 24, Solid(60, 24, kPushedRgb));
      return true;
    }();
    (void)loaded;
  }
  void SetUp() override { clock_ = std::make_unique<FrozenClock>(); }
  void TearDown() override {
    // Hosts go first and their leftover messages are pumped while the clock is still frozen; only
    // then is the clock given up.
    hosts_.clear();
    Pump();
    clock_.reset();
  }
  template <class Host = CountingHost>
  Host* MakeHost(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE, HWND parent = 0) {
    auto host = std::make_unique<Host>();
    // The raw pointer stays good after the move below, since hosts_ takes over the same object; it
    // dangles once hosts_ is cleared.
    Host* raw = host.get();
    EXPECT_TRUE(raw->CreateHostWindow(RECT{x, y, x + width, y + height}, "kit", 0, style, parent));
    hosts_.push_back(std::move(host));
    // Keyboard input goes to the foreground window, so a top-level host is brought there; a child
    // host leaves its parent in front.
    if (!parent) ::SetForegroundWindow(raw->m_hWnd);
    Pump();
    return raw;
  }
  // Takes client coordinates of `h`; the injected move needs screen ones.
  static void MoveTo(HWND h, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(h, &p);
    platform::user::InjectMouseMove(p.x, p.y);
    Pump();
  }
  static void Button(bool down) {
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, down);
    Pump();
  }
  static void Key(UINT vk) {
    platform::user::InjectKey(vk, true);
    Pump();
    platform::user::InjectKey(vk, false);
    Pump();
  }
  std::vector<std::unique_ptr<QrLib::HostWnd>> hosts_;
  std::unique_ptr<FrozenClock> clock_;
};

// ---- buttons -----------------------------------------------------------------------

struct ButtonCase {
  const char* name;
  bool disabled;
  std::function<void(HWND, ButtonWidget*)> act;
  int clicks;
};

TEST_F(KitWindowTest, ButtonNoticesFollowTheMouseAndKeys) {
  // The button sits at (20, 20) .. (80, 44); (150, 80) is outside it.
  const ButtonCase cases[] = {
      {"click", false, [](HWND h, ButtonWidget*) { MoveTo(h, 30, 30), Button(true), Button(false); }, 1},
      {"dragged out, released outside", false,
       [](HWND h, ButtonWidget*) { MoveTo(h, 30, 30), Button(true), MoveTo(h, 150, 80), Button(false); }, 0},
      {"dragged out and back in", false,
       [](HWND h, ButtonWidget* b) {
         // Leaving with the button held drops the pushed image without ending the press, so coming
         // back in restores it and the release still counts as one click.
         MoveTo(h, 30, 30), Button(true), MoveTo(h, 150, 80);
         EXPECT_EQ(b->GetState(), ButtonWidget::kNormal);
         MoveTo(h, 40, 32);
         EXPECT_EQ(b->GetState(), ButtonWidget::kPushed);
         Button(false);
       },
       1},
      {"double click", false,
       [](HWND h, ButtonWidget* b) {
         // No tick of the clock separates the two presses, so they make a double click; the two
         // press and release pairs give 2 notices.
         MoveTo(h, 30, 30), Button(true);
         EXPECT_EQ(b->GetState(), ButtonWidget::kPushed);
         Button(false), Button(true);
         // The second press carries the right-button bit: no pushed image.
         EXPECT_NE(b->GetState(), ButtonWidget::kPushed);
         Button(false);
       },
       2},
      {"space", false,
       [](HWND h, ButtonWidget* b) {
         // Space acts like a mouse press: the button looks pushed while the key is held, and the
         // whole stroke gives one notice.
         platform::user::InjectKey(VK_SPACE, true);
         Pump();
         EXPECT_EQ(b->GetState(), ButtonWidget::kPushed);
         EXPECT_EQ(PixelOf(h, 22, 22), Stored(kPushedRgb));
         platform::user::InjectKey(VK_SPACE, false);
         Pump();
         EXPECT_EQ(PixelOf(h, 22, 22), Stored(kNormalRgb));
       },
       1},
      {"enter", false,
       [](HWND h, ButtonWidget*) {
         platform::user::InjectKey(VK_RETURN, true);
         Pump();
         // Enter notifies at once and never shows the pushed image.
         EXPECT_EQ(PixelOf(h, 22, 22), Stored(kNormalRgb));
         platform::user::InjectKey(VK_RETURN, false);
         Pump();
         EXPECT_EQ(PixelOf(h, 22, 22), Stored(kNormalRgb));
       },
       1},
      {"other key", false, [](HWND, ButtonWidget*) { Key('A'); }, 0},
      {"disabled click", true, [](HWND h, ButtonWidget*) { MoveTo(h, 30, 30), Button(true), Button(false); }, 0},
      {"disabled enter and space", true, [](HWND, ButtonWidget*) { Key(VK_RETURN), Key(VK_SPACE); }, 0},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrozenClock::Tick(1000);  // no double click with the previous case
    CountingHost* host = MakeHost(60, 60, 200, 100);
    auto* button = new ButtonWidget();
    host->Own(button);
    button->SetImagePrefix("kitbtn.b");
    button->SetBounds(20, 20, 60, 24);
    host->GetRoot()->AddChild(button);
    // The key cases never touch the mouse, so the button must have the focus to hear them.
    host->GetRoot()->SetFocusWidget(button);
    ClickCounter counter;
    button->Listeners().Connect(&counter, &ClickCounter::OnClick);
    // Disabled only after the listener is connected, so a count of 0 comes from the button's state
    // and not from a missing connection.
    if (c.disabled) button->Enable(FALSE);
    c.act(host->m_hWnd, button);
    EXPECT_EQ(counter.clicks, c.clicks);
    if (c.clicks) {
      EXPECT_EQ(counter.last, button);
    }
    if (c.disabled) {
      EXPECT_EQ(button->GetState(), ButtonWidget::kDisabled);
    }
    // Parks the pointer at (190, 95), off the button, because the next host opens at the same
    // place and would otherwise start with its button under the pointer.
    MoveTo(host->m_hWnd, 190, 95);
    hosts_.clear();
    Pump();
  }
}

TEST_F(KitWindowTest, ButtonShowsTheImageOfItsState) {
  CountingHost* host = MakeHost(60, 60, 200, 100);
  auto* button = new ButtonWidget();
  host->Own(button);
  button->SetImagePrefix("kitbtn.b");
  button->SetText("确定");
  button->SetTextColor(RGB(255, 255, 255));
  button->SetBounds(20, 20, 60, 24);
  host->GetRoot()->AddChild(button);
  EXPECT_EQ(button->GetPreferredSize().cx, 60);
  Pump();
  EXPECT_EQ(PixelOf(host->m_hWnd, 22, 22), Stored(kNormalRgb));
  MoveTo(host->m_hWnd, 30, 30);
  EXPECT_EQ(PixelOf(host->m_hWnd, 22, 22), Stored(kHotRgb));
  Button(true);
  EXPECT_EQ(PixelOf(host->m_hWnd, 22, 22), Stored(kPushedRgb));
  platform::display::SaveWindowPng(host->m_hWnd, PictureFolder() + "/kit_button_pushed.png");
  Button(false);
  // The pointer still rests on the button, where an enabled one would show the hot image, so the
  // normal colour below comes from disabling.
  button->Enable(FALSE);  // no disable image: the normal one
  EXPECT_EQ(PixelOf(host->m_hWnd, 22, 22), Stored(kNormalRgb));
}

// ---- invalidation and refresh ------------------------------------------------------

TEST_F(KitWindowTest, TwoInvalidationsPostOneFlushAndOnePaint) {
  CountingHost* host = MakeHost(60, 60, 200, 100);
  auto* a = new update::qrlib::Widget();
  auto* b = new update::qrlib::Widget();
  host->Own(a);
  host->Own(b);
  a->SetBounds(10, 10, 20, 20);
  b->SetBounds(100, 50, 30, 10);
  host->GetRoot()->AddChild(a);
  host->GetRoot()->AddChild(b);
  Pump();
  // Clears what creation and the first paint added, so that the counts below belong to the two
  // Invalidate calls.
  host->flushes = host->paints = 0;
  a->Invalidate();
  b->Invalidate();
  // Taken before the pump, as the flush empties it. The two widgets cover (10, 10) to (30, 30) and
  // (100, 50) to (130, 60), so the rectangle around both runs from (10, 10) to (130, 60).
  const RECT dirty = host->GetRoot()->GetDirtyRect();
  EXPECT_EQ(dirty.left, 10);
  EXPECT_EQ(dirty.top, 10);
  EXPECT_EQ(dirty.right, 130);
  EXPECT_EQ(dirty.bottom, 60);
  Pump();
  EXPECT_EQ(host->flushes, 1);
  EXPECT_EQ(host->paints, 1);
  EXPECT_TRUE(::IsRectEmpty(&host->GetRoot()->GetDirtyRect()));
}

class RefreshCounter : public update::qrlib::Widget {
 public:
  // Both counters of the test write to one shared list, so the sequence across widgets shows, not
  // just a count for each.
  RefreshCounter(std::vector<std::string>* order, std::string name) : order_(order) { SetName(std::move(name)); }
  void OnRefresh() override { order_->push_back(GetName()); }
  void OnAttach() override { ++attached; }
  int attached = 0;

 private:
  std::vector<std::string>* order_;
};

TEST_F(KitWindowTest, RefreshReachesChildWindowsAndEveryWidgetParentsFirst) {
  CountingHost* top = MakeHost(60, 60, 200, 100);
  CountingHost* child = MakeHost(10, 10, 50, 50, WS_CHILD | WS_VISIBLE, top->m_hWnd);
  CountingHost* grandchild = MakeHost(5, 5, 20, 20, WS_CHILD | WS_VISIBLE, child->m_hWnd);
  std::vector<std::string> order;
  auto* parent = new RefreshCounter(&order, "parent");
  auto* inner = new RefreshCounter(&order, "inner");
  // Ownership is separate from the tree: `inner` becomes a child of `parent` but is still handed
  // to the host.
  top->Own(parent);
  top->Own(inner);
  top->GetRoot()->AddChild(parent);
  parent->AddChild(inner);
  EXPECT_EQ(inner->attached, 1);
  parent->AddChild(inner);  // already a child: no second attach
  EXPECT_EQ(inner->attached, 1);
  ::SendMessageA(top->m_hWnd, update::qrlib::kWidgetRefreshMessage, 0, 0);
  // With lParam 0 the top-level host refreshes itself, its direct child window and its widgets;
  // the second message sends lParam 1 to the child, and that is what reaches the grandchild.
  EXPECT_EQ(top->refreshes, 1);
  EXPECT_EQ(child->refreshes, 1);
  EXPECT_EQ(grandchild->refreshes, 0);  // a child host passes it on only when asked
  EXPECT_EQ(order, (std::vector<std::string>{"parent", "inner"}));
  ::SendMessageA(child->m_hWnd, update::qrlib::kWidgetRefreshMessage, 0, 1);
  EXPECT_EQ(grandchild->refreshes, 1);
}

TEST_F(KitWindowTest, PropertiesAreNeverReplaced) {
  update::qrlib::Widget widget;
  // SetProperty returns 1 when it stores and 0 when the name is taken, leaving the first value; a
  // name that was not set reads as an empty text.
  EXPECT_EQ(widget.SetProperty("Picture", "a.b"), 1);
  EXPECT_EQ(widget.SetProperty("Picture", "c.d"), 0);
  EXPECT_EQ(widget.GetProperty("Picture"), "a.b");
  EXPECT_EQ(widget.GetProperty("None"), "");
}

// ---- borders -----------------------------------------------------------------------

TEST_F(KitWindowTest, BorderRegionCutsTheTransparentCorners) {
  static TempFolder dir("kit-border");
  RegisterPicture(dir, "kitborder", "round", 40, 40, RoundedSquare(40, 8, 0x2E6FB8));
  // A corner of 300 rows: far more runs than one fixed description held.
  RegisterPicture(dir, "kitborder", "huge", 640, 640, RoundedSquare(640, 300, 0x2E6FB8));
  struct Case {
    const char* key;
    // Used for all four sides: the 40 pixel picture has 24 pixels between its margins and the 640
    // pixel one has 40.
    int margin;
    int width, height;
  } cases[] = {{"kitborder.round", 8, 200, 100}, {"kitborder.huge", 300, 700, 660}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CountingHost* host = MakeHost(0, 0, c.width, c.height);
    auto* border = new QrBorder();
    host->Own(border);
    border->SetSkin(c.key, c.margin, c.margin, c.margin, c.margin);
    ASSERT_NE(border->GetImage(), nullptr);
    border->SetBounds(0, 0, c.width, c.height);
    host->GetRoot()->AddChild(border);
    // This region belongs to the test and is freed at the end of the pass. The window later gets a
    // second one of its own, since SetWindowRgn takes over the region it is given and the caller
    // must not free it.
    platform::gdi::OwnedObject region(border->MakeWindowRegion());
    ASSERT_TRUE(region);
    const int w = c.width, h = c.height;
    EXPECT_FALSE(::PtInRegion(region.get(), 0, 0));
    EXPECT_FALSE(::PtInRegion(region.get(), w - 1, 0));
    EXPECT_FALSE(::PtInRegion(region.get(), 0, h - 1));
    EXPECT_FALSE(::PtInRegion(region.get(), w - 1, h - 1));
    EXPECT_FALSE(::PtInRegion(region.get(), 1, 1));
    EXPECT_TRUE(::PtInRegion(region.get(), w / 2, h / 2));
    EXPECT_TRUE(::PtInRegion(region.get(), 0, h / 2));
    EXPECT_TRUE(::PtInRegion(region.get(), c.margin, c.margin));
    // Works out to (196, 8) and (550, 300), within the right margin on the first row below the top
    // one.
    EXPECT_TRUE(::PtInRegion(region.get(), w - c.margin / 2, c.margin));  // opaque corner pixels count
    // Regions leave out their right edge, so x = w is the first column outside.
    EXPECT_FALSE(::PtInRegion(region.get(), w, h / 2));
    // Set on the host window, the cut corners let the pointer through.
    ASSERT_TRUE(::SetWindowRgn(host->m_hWnd, border->MakeWindowRegion(), FALSE));
    // The region counts from the window's corner but WindowFromPoint takes screen coordinates, so
    // the window's position is added to each point.
    RECT at{};
    ::GetWindowRect(host->m_hWnd, &at);
    for (POINT p : {POINT{0, 0}, POINT{1, 1}, POINT{w - 1, h - 1}}) {
      EXPECT_NE(::WindowFromPoint(POINT{at.left + p.x, at.top + p.y}), host->m_hWnd) << p.x << "," << p.y;
    }
    EXPECT_EQ(::WindowFromPoint(POINT{at.left + w / 2, at.top + h / 2}), host->m_hWnd);
    EXPECT_EQ(::WindowFromPoint(POINT{at.left, at.top + h / 2}), host->m_hWnd);
    if (c.margin == 8) platform::display::SaveWindowPng(host->m_hWnd, PictureFolder() + "/kit_border.png");
    hosts_.clear();
    Pump();
  }
}

// ---- owned widgets -----------------------------------------------------------------

TEST_F(KitWindowTest, DestroyingAHostLeavesAnotherHostsWidgets) {
  CountingHost* first = MakeHost(10, 10, 100, 60);
  CountingHost* second = MakeHost(200, 10, 100, 60);
  auto* mine = new TextWidget();
  auto* theirs = new TextWidget();
  first->Own(mine);
  second->Own(theirs);
  first->GetRoot()->AddChild(mine);
  second->GetRoot()->AddChild(theirs);
  theirs->SetBounds(0, 0, 100, 20);
  ::DestroyWindow(first->m_hWnd);
  Pump();
  // Only the window is destroyed; the host object itself stays in hosts_, so `first` may still be
  // asked for its count.
  EXPECT_EQ(first->OwnedCount(), 0u);
  ASSERT_EQ(second->OwnedCount(), 1u);
  theirs->SetText("仍在");
  EXPECT_EQ(theirs->GetText(), "仍在");
  EXPECT_EQ(theirs->GetParent(), second->GetRoot());
  // A third host coming does not touch them either.
  MakeHost(400, 10, 50, 50);
  EXPECT_EQ(second->OwnedCount(), 1u);
  EXPECT_EQ(theirs->GetParent(), second->GetRoot());
}

TEST_F(KitWindowTest, TextWidgetDrawsItsText) {
  CountingHost* host = MakeHost(60, 60, 220, 40);
  auto* text = new TextWidget();
  host->Own(text);
  text->SetBounds(10, 5, 200, 30);
  text->SetFont(14, 700, "宋体");
  text->SetText("等待大厅退出...");
  text->SetTextColor(RGB(0, 0, 0));
  host->GetRoot()->AddChild(text);
  Pump();
  auto surface = platform::display::WindowSurface(host->m_hWnd);
  ASSERT_TRUE(surface);
  int dark = 0;
  // Scans the text's bounds, 200 by 30 or 6000 pixels. Black glyph pixels read as 0 once the top
  // byte is masked off and fall under 0x404040.
  for (int y = 5; y < 35; ++y) {
    for (int x = 10; x < 210; ++x) dark += (surface->GetPixel(x, y) & 0xFFFFFF) < 0x404040 ? 1 : 0;
  }
  // More than 40 of the 6000 is enough, so the exact glyph shapes of the font do not matter.
  EXPECT_GT(dark, 40);
  platform::display::SaveWindowPng(host->m_hWnd, PictureFolder() + "/kit_text.png");
}

}  // namespace
