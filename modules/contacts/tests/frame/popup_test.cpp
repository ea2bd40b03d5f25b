// The system-message popup with the page engine: its size from the page,
// the slide and fade by the taskbar, the automatic hiding (test clock), the
// close button, and the detail button that opens web addresses only.
#include "contacts/frame/QrSysMsgWnd.h"

#include "contacts/frame/BrowserControlSite.h"

#include "skin_support.h"
#include "test_support.h"

#include "platform/com/com_ref.h"
#include "platform/com/mshtml.h"
#include "platform/com/text.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/shell.h"
#include "platform/user/modal.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using contacts::QrSysMsgWnd;

// The popup starts 4 pixels on the taskbar's side of the work area's edge and ends 4 pixels inside
// it, a slide of 8. For the bottom bar, y goes from 728 - 171 + 4 = 561 to 728 - 171 - 4 = 553,
// while x stays at 1024 - 237 - 4 = 783. A work area as large as the screen shows no bar at all
// and counts as bottom.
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
  // The frame adds 2 to the width and 28 to the height: 300 x 200 gives 302 x 228. A document
  // below the minimum of 235 x 143 is raised to it, giving 237 x 171, and a large one is cut to
  // 800 x 570, giving 802 x 598.
  for (const SizeCase& c : sizes) {
    const SIZE popup = contacts::PopupSize(c.document, SIZE{235, 143});
    EXPECT_EQ(popup.cx, c.popup.cx);
    EXPECT_EQ(popup.cy, c.popup.cy);
  }
}

// Every test gets a fresh owner window and popup, while the desktop, OLE and the skin are set up
// once for the suite. Addresses the popup would open are caught in opened_, and page files written
// by a test are listed in pages_ and removed afterwards.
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
    // Stands in for the system's opener: the last argument is the address, and true reports
    // success. The lambda holds this, so TearDown has to take the hook out before the fixture is
    // destroyed.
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
    // The clock is global to the process, so a test clock left in place would stop time for the
    // tests that wait in real time.
    platform::clock::UseRealClock();
  }
  // A page of the work tree with a block of the given size.
  std::string Page(int width, int height) {
    // One file per process: test processes run side by side in one work tree.
    const std::string name = "contacts-popup-" + std::to_string(::getpid()) + "-" + std::to_string(width) + "x" +
                             std::to_string(height) + ".html";
    // The full path is kept for removal, while the caller gets the path relative to the work
    // directory, the form in which the tests pass pages to LoadPage and Navigate2.
    pages_.push_back(outside_test::WorkDir() + "/Temp/" + name);
    // The stream is a temporary that closes at the end of this statement, so the page is complete
    // on disk before its name is returned.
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
  bool ShowPage(const std::string& page, const std::string& link = "",
                const std::string& text = "<b>你好</b><script>alert(1)</script>") {
    popup_.LoadPage(page, 12);
    popup_.SetMessage("公告", text, link);
    // 235 x 143 is the smallest content size, and 30000 is the time in milliseconds after which
    // the popup hides itself.
    popup_.Show(SIZE{235, 143}, true, 30000);
    return outside_test::PumpUntil([&] { return ::IsWindowVisible(popup_.m_hWnd) != FALSE; });
  }
  // Moves the test clock and then pumps, so that timers now due are handled before the caller
  // looks at the window. It needs SetTestClock to have been called first.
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
  // The same popup serves both rounds. It is hidden first, or the wait in ShowPage would be met at
  // once by the window of the round before.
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
  // Set before the page is shown, so that the slide and the hiding time are both measured on the
  // test clock.
  platform::clock::SetTestClock(5'000'000, 0.0);
  ASSERT_TRUE(ShowPage(Page(100, 100)));
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // This fits a taskbar at the bottom or none: the popup is 171 high and starts 4 pixels below its
  // place at the work area's edge.
  const LONG start_y = work.bottom - 171 + 4;
  EXPECT_EQ(WindowRect().top, start_y);
  std::vector<LONG> ys;
  std::vector<int> alphas;
  for (int i = 0; i < 10; ++i) {
    Tick(20);
    ys.push_back(WindowRect().top);
    alphas.push_back(popup_.Alpha());
  }
  // Ten ticks of 20 ms complete the slide, from 4 pixels below the edge to 4 above it.
  EXPECT_EQ(ys.back(), start_y - 8);
  // Read backwards the positions must not fall, so forwards the popup never moves down. Equal
  // neighbours are allowed, as not every tick has to move it.
  EXPECT_TRUE(std::is_sorted(ys.rbegin(), ys.rend()));  // upwards all the way
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  EXPECT_EQ(alphas.back(), 255);
  platform::display::SaveWindowPng(popup_.m_hWnd, std::filesystem::temp_directory_path() / "contacts_popup.png");
  // 30 s after the page: hiding, 8 pixels down, then hidden.
  Tick(29'700);
  // The ten ticks took 200 ms, so the clock stands at 29,900 ms, just short of the limit. The next
  // 300 ms pass it.
  EXPECT_FALSE(popup_.Hiding());
  Tick(300);
  EXPECT_TRUE(popup_.Hiding());
  // Hiding runs the same way back in the same 200 ms: down 8 pixels to the start position, and
  // from alpha 255 to 0.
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
    // Emits the button's own signal, so the popup's handler runs without a mouse or a hit test.
    popup_.DetailButton().Listeners().Emit(&popup_.DetailButton());
    EXPECT_EQ(opened_.size(), c.opens ? 1u : 0u);
    // A failed EXPECT does not end the test, so the size is checked again before the first element
    // is read.
    if (c.opens && !opened_.empty()) {
      EXPECT_EQ(opened_[0], c.link);
    }
  }
  // The popup is still visible from the last round. Hiding begins at once, but the fade runs on
  // the real clock here, so its end has to be waited for.
  popup_.CloseButton().Listeners().Emit(&popup_.CloseButton());
  EXPECT_TRUE(popup_.Hiding());
  EXPECT_TRUE(outside_test::PumpUntil([&] { return !::IsWindowVisible(popup_.m_hWnd); }));
}

// The server's text reaches the page's body, read back through the
// document, without scripts, handlers or script addresses.
TEST_F(ContactsPopupTest, OnlyTheAllowedMarkupReachesThePageBody) {
  ASSERT_TRUE(ShowPage(Page(100, 100), "",
                       "<b>粗</b><script>alert(1)</script><p onclick=\"steal()\">t</p>"
                       "<a href=\"javascript:alert(1)\">x</a><a href=\"http://example.com/\">y</a>"));
  platform::com::ComRef<IHTMLDocument2> document;
  ASSERT_TRUE(popup_.View().GetDocumentInterface(reinterpret_cast<IHTMLDocument2**>(document.Receive())));
  platform::com::ComRef<IHTMLElement> body;
  ASSERT_EQ(document->get_body(reinterpret_cast<IHTMLElement**>(body.Receive())), S_OK);
  // The string from get_innerHTML belongs to the caller. It is copied into html first and then
  // freed.
  BSTR markup = nullptr;
  ASSERT_EQ(body->get_innerHTML(&markup), S_OK);
  const std::string html = platform::com::BstrToUtf8(markup);
  SysFreeString(markup);
  // The script goes together with its text, the paragraph loses its handler but stays, and the
  // first link keeps its tag and text without the address. The literal is converted from GBK
  // because html is UTF-8.
  EXPECT_NE(html.find(platform::GbkToUtf8("<b>粗</b><p>t</p><a>x</a><a href=\"http://example.com/\">y</a>")),
            std::string::npos)
      << html;
  for (const char* banned : {"<script", "alert", "onclick", "javascript:"}) {
    EXPECT_EQ(html.find(banned), std::string::npos) << banned << " in " << html;
  }
}

// The view alone: no document before the first page, "app:" links as
// calls, the options it knows.
class AppLinkView : public contacts::QrHtmlView {
 public:
  std::vector<std::string> links;

 protected:
  // Gets what follows "app:", so "app:open?id=3" arrives as "open?id=3".
  void OnAppLink(const std::string& rest) override { links.push_back(rest); }
};

TEST_F(ContactsPopupTest, ViewAppLinksOptionsAndAppending) {
  AppLinkView view;
  ASSERT_TRUE(view.Create(owner_, RECT{0, 0, 80, 80}, 7));
  EXPECT_FALSE(view.AppendHtml("<b>x</b>"));  // no document yet
  // Starts as a non-null value to show that a failed call sets the pointer to null.
  IHTMLDocument2* document = reinterpret_cast<IHTMLDocument2*>(1);
  EXPECT_FALSE(view.GetDocumentInterface(&document));
  EXPECT_EQ(document, nullptr);
  std::vector<std::string> documents;
  // A slot has to belong to a SlotReceiver, so the listener is a small object that writes through
  // a pointer to the test's vector.
  struct Listener : engine::SlotReceiver {
    std::vector<std::string>* seen;
    void OnDocument(std::string address) { seen->push_back(address); }
  } listener;
  listener.seen = &documents;
  view.document_signal.Connect(&listener, &Listener::OnDocument);
  ASSERT_TRUE(view.Navigate2(Page(10, 10), 12));
  // Ready state 4 is the browser control's "complete"; before that the document may still be
  // loading.
  ASSERT_TRUE(outside_test::PumpUntil([&] { return view.ReadyState() == 4; }));
  EXPECT_FALSE(documents.empty());
  ASSERT_TRUE(view.GetDocumentInterface(&document));
  // A successful GetDocumentInterface hands out a reference, which a raw pointer has to release by
  // hand.
  document->Release();
  EXPECT_TRUE(view.AppendHtml("<p>a</p>"));
  EXPECT_TRUE(view.AppendHtml("<p>b</p>"));
  // An "app:" address does not navigate; the handler gets the rest.
  documents.clear();
  // Returns true although no page is loaded. The list of documents was emptied just before, so any
  // entry after the pump would mean a real navigation.
  EXPECT_TRUE(view.Navigate2("app:open?id=3", 0));
  skin_test::Pump();
  EXPECT_EQ(view.links, (std::vector<std::string>{"open?id=3"}));
  EXPECT_TRUE(documents.empty());
  // The answer is 1 for an option that is taken and 0 for one out of range, above or below.
  EXPECT_EQ(view.SetOption(1, true), 1);
  EXPECT_EQ(view.SetOption(8, true), 0);
  EXPECT_EQ(view.SetOption(-1, true), 0);
  view.Destroy();
}

// A page's message box is taken as shown: nothing appears and the script
// goes on.
TEST_F(ContactsPopupTest, ViewPageMessageBoxesShowNothing) {
  contacts::QrHtmlView view;
  ASSERT_TRUE(view.Create(owner_, RECT{0, 0, 80, 80}, 7));
  // The log is shared by the process, so entries from earlier tests are removed before the page
  // runs.
  platform::user::ClearModalLog();
  const std::string name = "contacts-alert-" + std::to_string(::getpid()) + ".html";
  pages_.push_back(outside_test::WorkDir() + "/Temp/" + name);
  // The script inserts the block only after alert has returned. A content height of 300 therefore
  // proves that the script was not held up.
  std::ofstream(pages_.back()) << "<html><body style=\"margin:0\"><script>alert('x');"
                                  "document.body.insertAdjacentHTML('beforeend',"
                                  "'<div style=\"width:30px;height:300px\"></div>');</script></body></html>";
  ASSERT_TRUE(view.Navigate2("Temp/" + name, 12));
  ASSERT_TRUE(outside_test::PumpUntil([&] { return view.ReadyState() == 4; }));
  long width = 0, height = 0;
  view.GetContentSize(&width, &height);
  EXPECT_EQ(height, 300);
  EXPECT_TRUE(platform::user::ModalLog().empty());
  view.Destroy();
}

// All interfaces of the site are reached from one another through QueryInterface or QueryService
// and share one count. Each pointer obtained here is a reference, and only when all are released
// does the last Release return 0.
TEST(ContactsBrowserSite, AnswersOfItsTables) {
  contacts::BrowserControlSite* site = contacts::BrowserControlSite::Create();
  IServiceProvider* services = nullptr;
  ASSERT_EQ(site->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services)), S_OK);
  struct Case {
    const IID* service;
    const IID* iid;
    HRESULT result;
  } cases[] = {
      {&SID_SInternetSecurityManager, &IID_IInternetSecurityManager, S_OK},
      {&SID_SInternetSecurityManager, &IID_IUnknown, E_NOINTERFACE},
      {&IID_IDocHostShowUI, &IID_IInternetSecurityManager, E_NOINTERFACE},
  };
  // Service and interface must both match: the right service with IUnknown is refused, and so is
  // the right interface under another service. A refusal also sets the output to null.
  for (const Case& c : cases) {
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(services->QueryService(*c.service, *c.iid, &out), c.result);
    EXPECT_EQ(out != nullptr, c.result == S_OK);
    if (out) static_cast<IUnknown*>(out)->Release();
  }
  IInternetSecurityManager* security = nullptr;
  ASSERT_EQ(services->QueryService(SID_SInternetSecurityManager, IID_IInternetSecurityManager,
                                   reinterpret_cast<void**>(&security)),
            S_OK);
  // The odd start value shows that the site writes no policy of its own. INET_E_DEFAULT_ACTION
  // leaves the decision to the browser's default handling, and the zone below is treated alike.
  DWORD policy = 0xA5A5A5A5;
  EXPECT_EQ(security->ProcessUrlAction(u"http://a.b/", 0x1400, reinterpret_cast<BYTE*>(&policy), sizeof policy,
                                       nullptr, 0, 0, 0),
            INET_E_DEFAULT_ACTION);
  EXPECT_EQ(policy, 0xA5A5A5A5u);
  DWORD zone = 7;
  EXPECT_EQ(security->MapUrlToZone(u"file:///etc/passwd", &zone, 0), INET_E_DEFAULT_ACTION);
  EXPECT_EQ(zone, 7u);
  IDocHostUIHandler2* second = nullptr;
  ASSERT_EQ(security->QueryInterface(IID_IDocHostUIHandler2, reinterpret_cast<void**>(&second)), S_OK);
  EXPECT_EQ(second->GetOverrideKeyPath(nullptr, 0), S_FALSE);
  EXPECT_EQ(second->ShowContextMenu(0, nullptr, nullptr, nullptr), S_FALSE);
  IDocHostShowUI* show = nullptr;
  ASSERT_EQ(second->QueryInterface(IID_IDocHostShowUI, reinterpret_cast<void**>(&show)), S_OK);
  LRESULT answer = 0;
  // S_OK tells the browser that the host has dealt with the message, so it shows no box of its
  // own. This is what keeps a page's alert silent.
  EXPECT_EQ(show->ShowMessage(0, nullptr, nullptr, 0, nullptr, 0, &answer), S_OK);
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(show->QueryInterface(IID_IDocHostUIHandler, &none), E_NOINTERFACE);  // the view's own
  EXPECT_EQ(none, nullptr);
  for (IUnknown* held : std::initializer_list<IUnknown*>{show, second, security, services}) held->Release();
  EXPECT_EQ(site->Release(), 0u);
}

}  // namespace
