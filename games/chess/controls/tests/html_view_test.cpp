// The client's browser host and the HTML view over it, against the layer's
// browser control on a headless shell.
#include "browser_views.h"
#include "chess/controls/html_view.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::BrowserViews;

// Records each address announced before navigation and leaves the event's other arguments
// untouched. A null address is logged as text, because a std::string must not be built from null.
class BeforeNavigateLog final : public ::chess::WEBImplementEvents {
 public:
  void OnBeforeNavigate(const char* url, int, const char*, const void*, uint32_t, const char*, int*) override {
    urls.push_back(url != nullptr ? url : "(null)");
  }
  std::vector<std::string> urls;
};

TEST_F(BrowserViews, TheHostPassesEventsAndLeavesAppLinksAlone) {
  ::chess::WEBImplement* host = nullptr;
  // The two creation calls report success in opposite ways: this one answers 0, while the host's
  // Create below answers nonzero.
  ASSERT_EQ(::chess::CreateWebImplement(&host), 0);
  OwnedBrowser owned(host);
  EXPECT_NE(::chess::CreateWebImplement(nullptr), 0);
  EXPECT_EQ(host->Create(0, nullptr), 0) << "no window";
  OwnedWindow window(CreateWindowExA(0, "static", "AD", kBrowserWindowStyle, 0, 0, 100, 100, window_, 0, 0, nullptr));
  BeforeNavigateLog log;
  // The refused call without a window leaves the host usable, so this first real Create succeeds
  // and only the next one is turned down.
  ASSERT_NE(host->Create(window.get(), &log), 0);
  EXPECT_EQ(host->Create(window.get(), &log), 0) << "one browser a host";
  EXPECT_EQ(host->SetHostFlags(4), 0u);
  // SetHostFlags returns the value it replaces: 0 the first time, then the 4 set before.
  EXPECT_EQ(host->SetHostFlags(4), 4u);

  platform::com::BrowserEngine* engine = EngineOf(host);
  ASSERT_NE(engine, nullptr);
  EXPECT_NE(host->Navigate(""), 0);
  EXPECT_EQ(engine->Url(), "about:blank");
  EXPECT_EQ(host->WriteHtml(""), 0) << "nothing to write";
  EXPECT_NE(host->WriteHtml("<p>one</p>"), 0);
  // Writes add to the document instead of replacing it, so the record holds both paragraphs in
  // order.
  EXPECT_NE(host->WriteHtml("<p>two</p>"), 0);
  EXPECT_EQ(engine->Record().written_html, "<p>one</p><p>two</p>");
  EXPECT_EQ(engine->Record().host_flags.back(), 4u);

  engine->ClickLink("app:5");
  ASSERT_FALSE(log.urls.empty());
  EXPECT_EQ(log.urls.back(), "app:5") << "not turned into about:blank";
  MSG msg{};
  // Peeks without removing, limited to the one message WM_APP on this window, where the number of
  // the link would have arrived.
  EXPECT_FALSE(PeekMessageA(&msg, window.get(), WM_APP, WM_APP, PM_NOREMOVE)) << "no number posted";
  // Releases the browser while its window and event log still exist; as locals, both would
  // otherwise be destroyed before it.
  owned.reset();
}

TEST_F(BrowserViews, AnHtmlViewKeepsItsWindowOverTheElement) {
  GUI* parent = ::chess::engine::test::NewElement("panel", 300, 200, nullptr);
  ASSERT_TRUE(shell()->AddChild(parent, 20, 30));
  auto* view = new uiHtmlView;
  ASSERT_TRUE(view->Create("web", 200, 100, parent, 0));
  ASSERT_TRUE(parent->AddChild(view, 10, 10));
  const HWND host = view->GetHostWindow();
  ASSERT_NE(host, 0u);
  char text[8] = {}, cls[8] = {};
  GetWindowTextA(host, text, sizeof text);
  GetClassNameA(host, cls, sizeof cls);
  EXPECT_STREQ(text, "AD");
  EXPECT_STREQ(cls, "static");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(host, GWL_STYLE)), 0x56000000u);
  EXPECT_EQ(GetParent(host), window_);
  // The window is placed in the coordinates of the shell's window: 20 + 10 = 30 and 30 + 10 = 40
  // for the corner, then 200 by 100 further for the opposite one.
  EXPECT_PLACE(Placed(host), 30, 40, 230, 140);

  platform::com::BrowserEngine* engine = EngineOf(view->GetBrowser());
  ASSERT_NE(engine, nullptr);
  const size_t navigations = engine->Record().navigations.size();
  EXPECT_FALSE(view->Navigate(""));
  EXPECT_FALSE(view->Navigate(nullptr));
  EXPECT_EQ(engine->Record().navigations.size(), navigations) << "nothing opened";

  // Insets of 5 all round: 5 pixels inside each edge once the page opens.
  view->SetInsets(5, 5, 5, 5);
  Write("page.html", "<html><body>page</body></html>");
  platform::com::AddPageRoot(::engine::test::LinuxForm(folder_));
  // The count is taken after SetInsets, so the growth checked below comes from Navigate.
  const size_t moves = engine->Record().moves.size();
  EXPECT_TRUE(view->Navigate(Path("page.html").c_str()));
  ASSERT_EQ(engine->Record().navigations.size(), navigations + 1);
  EXPECT_EQ(engine->Record().navigations.back().url, Path("page.html"));
  EXPECT_PLACE(Placed(host), 35, 45, 225, 135);
  ASSERT_GT(engine->Record().moves.size(), moves) << "the size applied again";
  // The browser is placed relative to its host window, hence the origin 0, 0 and a size of 200 -
  // 10 by 100 - 10.
  EXPECT_PLACE(engine->Record().moves.back(), 0, 0, 190, 90);

  // Hidden with its parent, shown again only while visible itself.
  parent->Show(FALSE);
  EXPECT_FALSE(Shown(host));
  view->Show(FALSE);
  // Showing the parent must not reveal a view that was hidden by its own Show(FALSE) in the
  // meantime.
  parent->Show(TRUE);
  EXPECT_FALSE(Shown(host));
  view->Show(TRUE);
  EXPECT_TRUE(Shown(host));

  // Dragged: the window goes where the element goes.
  POINT delta{7, -3};
  view->OnDragging(&delta);
  // The inset rectangle 35, 45, 225, 135 moves by 7 and -3 as a whole and keeps its size.
  EXPECT_PLACE(Placed(host), 42, 42, 232, 132);

  // The view is detached before it is deleted, so the parent is not left holding a dead child.
  view->RemoveFromParent(FALSE);
  delete view;
  EXPECT_FALSE(IsWindow(host)) << "the window goes with the view";
}

}  // namespace
}  // namespace chess::controls
