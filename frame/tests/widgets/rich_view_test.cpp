// The chat view in a configured panel of a headless window: the page of
// "ChatView.html", appended lines, the browser window kept inside the view,
// recycling, and the escaping helper.
#include "frame/framework/rich_view.h"

#include "engine/file/paths.h"
#include "frame/framework/config_panel.h"
#include "frame/framework/control_kinds.h"
#include "frame/framework/control_pool.h"
#include "panel_window.h"
#include "platform/page/browser.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace frame {
namespace {

// Drives a chat view through a configured panel and checks what reaches the browser engine behind
// it. A test builds the panel, gets the engine from the view and reads its record: the html
// written, the window's moves and the host flags. The page has to be on disk before Build, because
// the record already holds it right afterwards. Two static checks of the text helpers, on colours
// and on length, need no view at all.
const char kConfigFile[] = R"(<?xml version="1.0" encoding="GBK"?>
<Layouts>
  <GUI Type="CfgFramework" ID="0" Keyword="KW_ROOT" Offset="20,10" Size="400,300">
    <GUI Type="RichView" ID="61" Caption="chat" Keyword="KW_CHAT_PANEL_RICH_VIEW" Offset="30,40" Size="140,60"/>
  </GUI>
</Layouts>
)";

// The div is left open, so appended lines land inside the element "log", which ElementHtml reads
// back.
const char kPage[] = "<html><body><div id=\"log\">";

class ChatView : public test::PanelWindow {
 protected:
  // OLE must be up before a view creates its browser. The base directory comes after LoadConfig,
  // which is what fills folder_.
  void SetUp() override {
    PanelWindow::SetUp();
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    LoadConfig(kConfigFile);
    ASSERT_TRUE(engine::SetBaseDirectory(folder_.c_str()));
  }

  // The view and the pooled controls go first, while OLE is still initialised for the browser they
  // hold. The base class calls DestroyRoot again, which returns at once because root_ is null by
  // then, and removes the folder last.
  void TearDown() override {
    DestroyRoot();
    DrainControlPools();
    engine::SetBaseDirectory(nullptr);
    OleUninitialize();
    PanelWindow::TearDown();
  }

  void WritePage() { std::ofstream(folder_ + "/ChatView.html", std::ios::binary) << kPage; }

  RichView* Build() {
    BuildRoot();
    return static_cast<RichView*>(Find(kKindRichView, "KW_CHAT_PANEL_RICH_VIEW"));
  }

  // Gives null when the view has no browser or the query fails. The reference from QueryBrowser is
  // released here, so the returned engine is only borrowed and is used while the view lives.
  static platform::com::BrowserEngine* EngineOfView(RichView* view) {
    IWebBrowser2* browser = nullptr;
    if (!view->browser() || view->browser()->QueryBrowser(&browser) != 1) return nullptr;
    platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
    browser->Release();
    return engine;
  }

  // The browser window lies one pixel inside the view on each side. A view at 50,50 of 140 by 60
  // gives left 51, top 51, right 51 + 138 = 189 and bottom 51 + 58 = 109.
  static RECT Expected(RichView* view) {
    const int x = view->GetScreenX() + 1, y = view->GetScreenY() + 1;
    return RECT{x, y, x + view->GetWidth() - 2, y + view->GetHeight() - 2};
  }

};

// RECT has no comparison of its own. EXPECT_EQ would not find this operator, as RECT belongs to
// the global namespace, so the tests write EXPECT_TRUE(a == b).
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ChatView, TheDocumentStartsWithThePageAndTakesColouredLines) {
  WritePage();
  RichView* view = Build();
  ASSERT_NE(view, nullptr);
  platform::com::BrowserEngine* engine = EngineOfView(view);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->Record().written_html, kPage);
  EXPECT_EQ(engine->Record().host_flags.back() & 4u, 4u);

  const std::string gbk = "\xC4\xE3\xBA\xC3";  // 你好
  EXPECT_EQ(view->AppendLineBreak(), 1);
  // The text goes in as GBK bytes. The colour has red above green above blue, so 0xFFFF0000
  // becomes #ff0000 and the top byte is dropped.
  EXPECT_EQ(view->AppendColoredText(gbk.c_str(), 0xFFFF0000u), 1);
  EXPECT_EQ(view->ScrollToEnd(), 1);
  // The record holds the document as UTF-8.
  EXPECT_EQ(engine->Record().written_html, std::string(kPage) + "<BR><FONT COLOR=\"#ff0000\">\xE4\xBD\xA0\xE5\xA5\xBD</FONT>");

  // Other players' text goes through the escaping helper and shows literally.
  const std::string escaped = EscapeChatText("<b>\"x\"&'y'</b>");
  EXPECT_EQ(escaped, "&lt;b&gt;&quot;x&quot;&amp;&#39;y&#39;&lt;/b&gt;");
  // AppendColoredText does not escape by itself: a second escaping would turn &lt; into &amp;lt;
  // and the search for "&lt;b&gt;" would fail. Callers must escape first.
  ASSERT_EQ(view->AppendColoredText(escaped.c_str(), 0xFF000000u), 1);
  const std::string log = engine->ElementHtml("log");
  EXPECT_EQ(log.find("<b>"), std::string::npos) << log;
  EXPECT_NE(log.find("&lt;b&gt;"), std::string::npos) << log;
  EXPECT_EQ(EscapeChatText(nullptr), "");
}

TEST_F(ChatView, ColoursAndLongTexts) {
  const struct {
    uint32_t colour;
    const char* hex;
  } colours[] = {{0x000000FFu, "#0000ff"}, {0x12000000u, "#000000"}, {0xFFFFFFFFu, "#ffffff"}};
  // The top byte never shows: 0x12000000 gives #000000, the same as black with any other top byte.
  for (const auto& c : colours)
    EXPECT_EQ(ColoredChatFragment("t", c.colour), std::string("<FONT COLOR=\"") + c.hex + "\">t</FONT>") << c.hex;

  // 2000 bytes of double-byte characters after one single byte: the cut
  // falls before a character that would not fit.
  const std::string wide = "a" + [] {
    std::string s;
    for (int i = 0; i < 1000; ++i) s += "\xC4\xE3";
    return s;
  }();
  std::string fragment = ColoredChatFragment(wide.c_str(), 0xFF00FF00u);
  EXPECT_LE(fragment.size(), kChatFragmentBytes - 1);
  ASSERT_GE(fragment.size(), 7u);
  EXPECT_EQ(fragment.substr(fragment.size() - 7), "</FONT>");
  // The opening tag, such as <FONT COLOR="#00ff00">, is 22 bytes and the closing one 7, so 29
  // bytes of the fragment are not text.
  const std::string body = fragment.substr(22, fragment.size() - 29);
  EXPECT_EQ(body.size() % 2, 1u);  // "a" and whole characters
  // The lower bound makes sure that the cut uses the room there is and does not throw away much
  // more than one character.
  EXPECT_GT(body.size(), 980u);

  // An entity is never cut in two.
  for (size_t lead = 0; lead < 6; ++lead) {
    // Each leading x shifts the five-byte entities by one against the cut, so leads 0 to 4 try
    // every place within "&amp;" and 5 repeats the first.
    std::string text(lead, 'x');
    while (text.size() < 2000) text += "&amp;";
    fragment = ColoredChatFragment(text.c_str(), 0);
    EXPECT_LE(fragment.size(), kChatFragmentBytes - 1);
    const std::string cut = fragment.substr(22, fragment.size() - 29);
    // The last ampersand starts the last entity, and what follows up to the end must be all of it;
    // a split one would leave something like "&am".
    const size_t amp = cut.rfind('&');
    EXPECT_EQ(cut.substr(amp), "&amp;") << lead;
  }
}

TEST_F(ChatView, WithoutThePageTheDocumentIsBlankAndStillTakesLines) {
  // The log is opened before the build, since the message about the page is written while the view
  // is being made.
  OpenLog();
  RichView* view = Build();
  ASSERT_NE(view, nullptr);
  platform::com::BrowserEngine* engine = EngineOfView(view);
  ASSERT_NE(engine, nullptr);
  char path[MAX_PATH];
  engine::MakeEnginePath("ChatView.html", path, sizeof path);
  EXPECT_TRUE(Logged(std::string("Can't load '") + path + "' from local disk."));
  EXPECT_EQ(engine->Record().written_html, "");
  EXPECT_EQ(view->AppendLineBreak(), 1);
  EXPECT_EQ(view->AppendColoredText("line", 0xFF0000FFu), 1);
  EXPECT_EQ(engine->Record().written_html, "<BR><FONT COLOR=\"#0000ff\">line</FONT>");
}

TEST_F(ChatView, TheBrowserWindowStaysInsideTheViewAndCollapsesWhileHidden) {
  WritePage();
  RichView* view = Build();
  ASSERT_NE(view, nullptr);
  platform::com::BrowserEngine* engine = EngineOfView(view);
  ASSERT_NE(engine, nullptr);
  // Reads the newest move at each call, so the same name serves after every step.
  const auto last = [&] { return engine->Record().moves.back(); };

  ASSERT_TRUE(view->SetPosition(50, 60));
  // The root stands at x 20 in the layout, and 20 + 50 = 70.
  EXPECT_EQ(view->GetScreenX(), 70);
  EXPECT_TRUE(last() == Expected(view));
  ASSERT_TRUE(view->SetSize(200, 90));
  EXPECT_TRUE(last() == Expected(view));
  EXPECT_EQ(last().right - last().left, 198);
  EXPECT_EQ(last().bottom - last().top, 88);
  ASSERT_TRUE(view->SetPosition(40, 30));  // the same size after a move
  EXPECT_TRUE(last() == Expected(view));

  view->Show(FALSE);
  EXPECT_TRUE(last() == (RECT{0, 0, 0, 0}));
  // Showing the view again records no move, so the browser window stays collapsed until the next
  // change of position gives it its rectangle.
  const size_t moves = engine->Record().moves.size();
  view->Show(TRUE);
  EXPECT_EQ(engine->Record().moves.size(), moves);
  ASSERT_TRUE(view->SetPosition(41, 30));
  EXPECT_TRUE(last() == Expected(view));

  // The panel hiding its hosted views collapses it too.
  root_->ShowHostedViews(FALSE);
  EXPECT_TRUE(last() == (RECT{0, 0, 0, 0}));
}

TEST_F(ChatView, ARecycledViewKeepsItsLines) {
  WritePage();
  RichView* view = Build();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->AppendColoredText("old", 0xFFFFFFFFu), 1);
  WEBImplement* browser = view->browser();
  // The released view goes to a pool and is not deleted, which is why it can still be asked for
  // its browser.
  root_->ReleaseChildren();
  EXPECT_EQ(view->browser(), browser);
  ASSERT_TRUE(root_->CreateChildren());
  RichView* again = static_cast<RichView*>(root_->GetControl(kKindRichView, 61));
  // The rebuilt panel takes the very same object out of the pool, with its browser and the
  // document in it.
  ASSERT_EQ(again, view);
  platform::com::BrowserEngine* engine = EngineOfView(again);
  ASSERT_NE(engine, nullptr);
  EXPECT_NE(engine->Record().written_html.find("<FONT COLOR=\"#ffffff\">old</FONT>"), std::string::npos);
}

}  // namespace
}  // namespace frame
