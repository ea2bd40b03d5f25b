// What only the update build of the kit does: signals and receivers under
// real locks, changed from another thread while a signal emits, and the
// cursor hook of WM_SETCURSOR.
#include "kit_support.h"

#include "update/qrlib/Widget/Lockable.h"

#include <atomic>
#include <thread>

namespace {

using namespace kit_test;

class Counting : public update::qrlib::SlotReceiver {
 public:
  explicit Counting(std::atomic<int>* calls) : calls_(calls) {}
  // The disconnect has to happen here: the base destructor runs only after calls_ is gone, and
  // until then an Emit on the other thread could still reach OnValue.
  ~Counting() override { DisconnectAll(); }
  void OnValue(int value) { calls_->fetch_add(value); }

 private:
  std::atomic<int>* calls_;
};

TEST(KitSignals, ReceiversComeAndGoOnAnotherThreadWhileEmitting) {
  static_assert(QRKIT_UPDATE_BUILD == 1);
  update::qrlib::Signal<int> signal;
  std::atomic<int> steady_calls{0}, passing_calls{0};
  Counting steady(&steady_calls);
  signal.Connect(&steady, &Counting::OnValue);
  constexpr int kEmits = 20000;
  std::atomic<bool> done{false};
  std::atomic<int> joined{0};
  // Each pass covers two ways out: `passing` is connected twice and dropped by an explicit
  // Disconnect, while `leaving` is still connected when its scope ends.
  std::thread other([&] {
    while (!done.load()) {
      Counting passing(&passing_calls);
      signal.Connect(&passing, &Counting::OnValue);
      signal.Connect(&passing, &Counting::OnValue);
      signal.Disconnect(&passing);
      Counting leaving(&passing_calls);
      signal.Connect(&leaving, &Counting::OnValue);
      joined.fetch_add(1);
      // `leaving` disconnects itself as it goes.
    }
  });
  // Emit until the other thread has come and gone many times, at least kEmits.
  int emits = 0;
  // Both conditions must be met, so a slow second thread keeps the loop going past 20000 emits
  // until it has counted 100 passes.
  while (emits < kEmits || joined.load() < 100) {
    signal.Emit(1);
    ++emits;
  }
  // The flag has to be set before join, or the other thread would loop on and join would never
  // return.
  done = true;
  other.join();
  // Every Emit adds 1 to the steady sum, so a lost or doubled call shows as a difference;
  // passing_calls depends on timing and is not checked.
  EXPECT_EQ(steady_calls.load(), emits);
  EXPECT_EQ(signal.ConnectionCount(), 1u);
  EXPECT_EQ(steady.Senders().size(), 1u);
}

class CursorWidget : public update::qrlib::Widget {
 public:
  BOOL OnSetCursor() override {
    ++asked;
    ::SetCursor(::LoadCursorA(0, IDC_CROSS));
    return 1;
  }
  int asked = 0;
};

TEST(KitCursor, HoverWidgetChoosesTheCursorElseTheArrow) {
  StartDesktop();
  CountingHost host;
  ASSERT_TRUE(host.CreateHostWindow(RECT{30, 30, 230, 130}, "cursor", 0, WS_POPUP | WS_VISIBLE, 0));
  ::SetForegroundWindow(host.m_hWnd);
  auto* widget = new CursorWidget();
  host.Own(widget);
  widget->SetBounds(10, 10, 50, 50);
  host.GetRoot()->AddChild(widget);
  Pump();
  auto move_to = [&](int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(host.m_hWnd, &p);
    platform::user::InjectMouseMove(p.x, p.y);
    Pump();
  };
  move_to(20, 20);
  ASSERT_EQ(host.GetRoot()->GetHoverWidget(), widget);
  ::SendMessageA(host.m_hWnd, WM_SETCURSOR, host.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_GE(widget->asked, 1);
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(0, IDC_CROSS));
  // The widget covers 10 to 60 on both axes, so (150, 80) is bare root inside the 200 by 100
  // window.
  move_to(150, 80);
  ::SendMessageA(host.m_hWnd, WM_SETCURSOR, host.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(0, IDC_ARROW));
  ::DestroyWindow(host.m_hWnd);
  Pump();
}

}  // namespace
