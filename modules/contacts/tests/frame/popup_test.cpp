// The system-message popup with the page engine: its size from the page,
// the slide and fade by the taskbar, the automatic hiding (test clock), the
// close button, and the detail button that opens web addresses only.
#include "contacts/frame/QrSysMsgWnd.h"

#include "skin_support.h"
#include "test_support.h"

#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/shell.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using contacts::QrSysMsgWnd;

TEST(ContactsPopupGeometry, TaskbarSidesAndPoints) {
  const SIZE screen{1024, 768};
  struct Case {
    RECT work;
    contacts::TaskbarSide side;
    POINT start, end;
  } cases[] = {
      {{0, 0, 1024, 728}, contacts::TaskbarSide::kBottom, {1024 - 237 - 4, 728 - 171 + 4}, {1024 - 237 - 4, 728 - 171 - 4}},
      {{0, 40, 1024, 768}, contacts::TaskbarSide::kTop, {1024 - 237 - 4, 36}, {1024 - 237 - 4, 44}},
      {{60, 0, 1024, 768}, contacts::TaskbarSide::kLeft, {56, 768 - 171 - 4}, {64, 768 - 171 - 4}},
      {{0, 0, 964, 768}, contacts::TaskbarSide::kRight, {964 - 237 + 4, 768 - 171 - 4}, {964 - 237 - 4, 768 - 171 - 4}},
      {{0, 0, 1024, 768}, contacts::TaskbarSide::kBottom, {1024 - 237 - 4, 768 - 171 + 4}, {1024 - 237 - 4, 768 - 171 - 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(contacts::FindTaskbarSide(screen, c.work), c.side);
    POINT start{}, end{};
    contacts::PopupPoints(c.side, c.work, SIZE{237, 171}, &start, &end);
    EXPECT_EQ(start.x, c.start.x);
    EXPECT_EQ(start.y, c.start.y);
    EXPECT_EQ(end.x, c.end.x);
    EXPECT_EQ(end.y, c.end.y);
  }
  struct SizeCase {
    SIZE document, popup;
  } sizes[] = {{{100, 100}, {237, 171}}, {{1000, 1000}, {802, 598}}, {{300, 200}, {302, 228}}};
  for (const SizeCase& c : sizes) {
    const SIZE popup = contacts::PopupSize(c.document, SIZE{235, 143});
    EXPECT_EQ(popup.cx, c.popup.cx);
    EXPECT_EQ(popup.cy, c.popup.cy);
  }
}

class ContactsPopupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    skin_test::StartDesktop();
    ASSERT_EQ(OleInitialize(nullptr), S_OK);  // as the lobby's window thread has it
    QrLib::SkinImageManager::Instance().LoadXml(std::string(CONTACTS_SKIN_DIR) + "/sysmessage.xml");
  }
  void SetUp() override {
    owner_ = skin_test::MakeRecorder("ContactsPopupOwner", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
    ASSERT_TRUE(popup_.CreatePopup(owner_));
    platform::SetOpenerHook([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override {
    for (const std::string& page : pages_) std::filesystem::remove(page);
    platform::SetOpenerHook(nullptr);
    popup_.DestroyWindow();
    ::DestroyWindow(owner_);
    skin_test::Pump();
    platform::clock::UseRealClock();
  }
  // A page of the work tree with a block of the given size.
  std::string Page(int width, int height) {
    // One file per process: test processes run side by side in one work tree.
    const std::string name = "contacts-popup-" + std::to_string(::getpid()) + "-" + std::to_string(width) + "x" +
                             std::to_string(height) + ".html";
    pages_.push_back(outside_test::WorkDir() + "/Temp/" + name);
    std::ofstream(outside_test::WorkDir() + "/Temp/" + name)
        << "<html><body style=\"margin:0\"><div style=\"width:" << width << "px;height:" << height
        << "px\"></div></body></html>";
    return "Temp/" + name;
  }
  RECT WindowRect() {
    RECT r{};
    ::GetWindowRect(popup_.m_hWnd, &r);
    return r;
  }
  // Shows the page's message and waits until the popup appears.
  bool ShowPage(const std::string& page, const std::string& link = "") {
    popup_.LoadPage(page, 12);
    popup_.SetMessage("公告", "<b>你好</b><script>alert(1)</script>", link);
    popup_.Show(SIZE{235, 143}, true, 30000);
    return outside_test::PumpUntil([&] { return ::IsWindowVisible(popup_.m_hWnd) != FALSE; });
  }
  static void Tick(int ms) {
    platform::clock::Advance(ms);
    skin_test::Pump();
  }

  HWND owner_ = 0;
  QrSysMsgWnd popup_;
  std::vector<std::string> opened_;
  std::vector<std::string> pages_;
};

TEST_F(ContactsPopupTest, SizeFollowsThePage) {
  struct Case {
    int width, height;
    LONG popup_width, popup_height;
  } cases[] = {{100, 100, 237, 171}, {1000, 1000, 802, 598}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ::ShowWindow(popup_.m_hWnd, SW_HIDE);
    ASSERT_TRUE(ShowPage(Page(c.width, c.height)));
    const RECT r = WindowRect();
    EXPECT_EQ(r.right - r.left, c.popup_width);
    EXPECT_EQ(r.bottom - r.top, c.popup_height);
  }
}

TEST_F(ContactsPopupTest, SlidesInFadesAndHidesAfterItsTime) {
  platform::clock::SetTestClock(5'000'000, 0.0);
  ASSERT_TRUE(ShowPage(Page(100, 100)));
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const LONG start_y = work.bottom - 171 + 4;
  EXPECT_EQ(WindowRect().top, start_y);
  std::vector<LONG> ys;
  std::vector<int> alphas;
  for (int i = 0; i < 10; ++i) {
    Tick(20);
    ys.push_back(WindowRect().top);
    alphas.push_back(popup_.Alpha());
  }
  EXPECT_EQ(ys.back(), start_y - 8);
  EXPECT_TRUE(std::is_sorted(ys.rbegin(), ys.rend()));  // upwards all the way
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  EXPECT_EQ(alphas.back(), 255);
  platform::display::SaveWindowPng(popup_.m_hWnd, std::filesystem::temp_directory_path() / "contacts_popup.png");
  // 30 s after the page: hiding, 8 pixels down, then hidden.
  Tick(29'700);
  EXPECT_FALSE(popup_.Hiding());
  Tick(300);
  EXPECT_TRUE(popup_.Hiding());
  for (int i = 0; i < 10; ++i) Tick(20);
  EXPECT_FALSE(::IsWindowVisible(popup_.m_hWnd));
  EXPECT_EQ(WindowRect().top, start_y);
  EXPECT_EQ(popup_.Alpha(), 0);
}

TEST_F(ContactsPopupTest, CloseHidesAndDetailOpensOnlyWebAddresses) {
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {{"http://example.com/news?id=5", true},
               {"https://example.com/", true},
               {"file:///etc/passwd", false},
               {"..\\Bin\\x.exe", false},
               {"javascript:alert(1)", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    opened_.clear();
    ::ShowWindow(popup_.m_hWnd, SW_HIDE);
    ASSERT_TRUE(ShowPage(Page(100, 100), c.link));
    popup_.DetailButton().Listeners().Emit(&popup_.DetailButton());
    EXPECT_EQ(opened_.size(), c.opens ? 1u : 0u);
    if (c.opens && !opened_.empty()) EXPECT_EQ(opened_[0], c.link);
  }
  popup_.CloseButton().Listeners().Emit(&popup_.CloseButton());
  EXPECT_TRUE(popup_.Hiding());
  EXPECT_TRUE(outside_test::PumpUntil([&] { return !::IsWindowVisible(popup_.m_hWnd); }));
}

// The view alone: no document before the first page, "app:" links as
// calls, the options it knows.
class AppLinkView : public contacts::QrHtmlView {
 public:
  std::vector<std::string> links;

 protected:
  void OnAppLink(const std::string& rest) override { links.push_back(rest); }
};

TEST_F(ContactsPopupTest, ViewAppLinksOptionsAndAppending) {
  AppLinkView view;
  ASSERT_TRUE(view.Create(owner_, RECT{0, 0, 80, 80}, 7));
  EXPECT_FALSE(view.AppendHtml("<b>x</b>"));  // no document yet
  std::vector<std::string> documents;
  struct Listener : engine::SlotReceiver {
    std::vector<std::string>* seen;
    void OnDocument(std::string address) { seen->push_back(address); }
  } listener;
  listener.seen = &documents;
  view.document_signal.Connect(&listener, &Listener::OnDocument);
  ASSERT_TRUE(view.Navigate2(Page(10, 10), 12));
  ASSERT_TRUE(outside_test::PumpUntil([&] { return view.ReadyState() == 4; }));
  EXPECT_FALSE(documents.empty());
  EXPECT_TRUE(view.AppendHtml("<p>a</p>"));
  EXPECT_TRUE(view.AppendHtml("<p>b</p>"));
  // An "app:" address does not navigate; the handler gets the rest.
  documents.clear();
  EXPECT_TRUE(view.Navigate2("app:open?id=3", 0));
  skin_test::Pump();
  EXPECT_EQ(view.links, (std::vector<std::string>{"open?id=3"}));
  EXPECT_TRUE(documents.empty());
  EXPECT_EQ(view.SetOption(1, true), 1);
  EXPECT_EQ(view.SetOption(8, true), 0);
  EXPECT_EQ(view.SetOption(-1, true), 0);
  view.Destroy();
}

}  // namespace
