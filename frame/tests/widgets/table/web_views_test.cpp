// The web views of the 1.0.928.0 build in configured panels of a headless
// window: the web control's windows of their own class, the chat view over
// the web shell with its line pieces and emotion pictures (read back from
// the browser control's document), and the process's list of web shells.
#include "frame/framework/web_chat_view.h"
#include "frame/framework/web_control.h"
#include "frame/framework/web_view_registry.h"

#include "emotion_looks.h"
#include "engine/file/paths.h"
#include "frame/core/chat_text.h"
#include "frame/framework/control_kinds.h"
#include "pack_fixture.h"
#include "panel_window.h"
#include "platform/page/browser.h"
#include "platform/user/winuser.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace frame {
namespace {

const char kViewsConfig[] = R"(<?xml version="1.0" encoding="GBK"?>
<Layouts>
  <GUI Type="CfgFramework" ID="0" Keyword="KW_ROOT" Offset="20,10" Size="600,400">
    <GUI Type="HtmlView" ID="560" Caption="ad" Keyword="KW_HTML_VIEW_AD" Offset="30,40" Size="140,60"/>
    <GUI Type="HtmlView" ID="561" Caption="ad2" Keyword="KW_HTML_VIEW_AD2" Offset="200,40" Size="100,50"/>
    <GUI Type="RichView" ID="541" Caption="chat" Keyword="KW_CHAT_PANEL_RICH_VIEW" Offset="330,40" Size="230,200"/>
  </GUI>
</Layouts>
)";

// Borrows the engine behind a shell, or answers null when there is no shell or no browser.
// QueryBrowser answers 0 on success and hands out a counted reference, which is released here once
// the engine is found. The caller gets a plain pointer that it must not release or use after the
// shell is gone.
platform::com::BrowserEngine* EngineOfShell(TLN::IWebShell* shell) {
  IWebBrowser2* browser = nullptr;
  if (!shell || shell->QueryBrowser(&browser) != 0 || !browser) return nullptr;
  platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
  browser->Release();
  return engine;
}

std::string Face(int n) { return frame_test_looks::EmotionAsset(std::to_string(n) + ".gif"); }

// RECT has no comparison of its own. This one sits in the unnamed namespace, where the lookup
// inside EXPECT_EQ would not find it, so the tests compare within EXPECT_TRUE.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class WebViews : public test::PanelWindow {
 protected:
  // Leaves BuildRoot to the tests, so that one can put a pack into the folder first and another
  // can do without the configured panel. OLE, the base directory and the page file are ready by
  // then.
  void SetUp() override {
    PanelWindow::SetUp();
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    LoadConfig(kViewsConfig);
    ASSERT_TRUE(engine::SetBaseDirectory(folder_.c_str()));
    // The stream is a temporary, closed at the end of this statement, so the page is complete on
    // disk before a view reads it. Its body is left open, and appended pieces go on inside the
    // element "chat".
    std::ofstream(folder_ + "/ChatView.html", std::ios::binary) << "<html><body id=\"chat\">";
  }
  // Runs against the order of SetUp: the elements and the control pools go first, while OLE is
  // still initialised, because the views hold browser objects.
  void TearDown() override {
    DestroyRoot();
    DrainControlPools();
    engine::SetBaseDirectory(nullptr);
    OleUninitialize();
    PanelWindow::TearDown();
  }
  // The cast is not checked against the real type; the kind passed to Find has to vouch for it. A
  // failed search stays null through the cast, which the tests assert on.
  TWBWebControl* Control(const char* keyword) { return static_cast<TWBWebControl*>(Find(kKindHtmlView, keyword)); }
  WebChatView* Chat() { return static_cast<WebChatView*>(Find(kKindRichView, "KW_CHAT_PANEL_RICH_VIEW")); }
  // Answers a readable text instead of failing when there is no engine, so that it turns up in the
  // message of the comparison. Chat() itself must not be null.
  std::string ChatBody() {
    platform::com::BrowserEngine* engine = EngineOfShell(Chat()->shell());
    return engine ? engine->ElementHtml("chat") : "no engine";
  }
};

TEST_F(WebViews, TwoControlsShareOneClassAndSitOnePixelInside) {
  BuildRoot();
  TWBWebControl* first = Control("KW_HTML_VIEW_AD");
  TWBWebControl* second = Control("KW_HTML_VIEW_AD2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first->host_window(), second->host_window());
  // The controls have registered the class by now, so both calls here must answer the atom that
  // already exists.
  const ATOM atom = RegisterWebWindowClass();
  EXPECT_NE(atom, 0);
  EXPECT_EQ(RegisterWebWindowClass(), atom) << "registered once";
  for (TWBWebControl* control : {first, second}) {
    char name[64] = {};
    GetClassNameA(control->host_window(), name, sizeof name);
    EXPECT_STREQ(name, "TWBWindowClass");
    GetWindowTextA(control->host_window(), name, sizeof name);
    EXPECT_STREQ(name, "TWBWindowClass");
    EXPECT_EQ(GetParent(control->host_window()), window_);
    // Only the two bits are compared; other style bits may be set.
    EXPECT_EQ(GetWindowLongA(control->host_window(), GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
  }
  WNDCLASSA wc{};
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "TWBWindowClass", &wc));
  // Without a background brush the system does not erase the window before it is painted.
  EXPECT_FALSE(wc.hbrBackground);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);

  // Placed, resized and dragged: the window at control + (1, 1), w - 2 by
  // h - 2 in the game window, the browser filling it.
  platform::com::BrowserEngine* engine = EngineOfShell(first->shell());
  ASSERT_NE(engine, nullptr);
  // The first entry is the configured place, the second changes only the position and the third
  // only the size, so a failure tells which of the two was not followed.
  const struct {
    int32_t x, y, w, h;
  } places[] = {{30, 40, 140, 60}, {50, 70, 140, 60}, {50, 70, 200, 90}};
  for (const auto& p : places) {
    ASSERT_TRUE(first->SetPosition(p.x, p.y));
    ASSERT_TRUE(first->SetSize(p.w, p.h));
    RECT window{};
    GetWindowRect(first->host_window(), &window);
    // GetWindowRect answers screen coordinates, while the element's position is relative to the
    // game window's client area, so the corner is converted before comparing.
    POINT corner{window.left, window.top};
    ScreenToClient(window_, &corner);
    EXPECT_EQ(corner.x, first->GetScreenX() + 1) << p.x;
    EXPECT_EQ(corner.y, first->GetScreenY() + 1) << p.y;
    EXPECT_EQ(window.right - window.left, p.w - 2);
    EXPECT_EQ(window.bottom - window.top, p.h - 2);
    // The browser's rectangle is relative to its own host window and so starts at 0, 0: an element
    // of 140 by 60 gives a window and a browser of 138 by 58.
    EXPECT_TRUE(engine->Record().moves.back() == (RECT{0, 0, p.w - 2, p.h - 2})) << p.w;
  }
  EXPECT_EQ(engine->Record().host_flags.back() & 28u, 28u) << "no border, no scroll bars";

  EXPECT_EQ(first->Navigate(""), 0);
  EXPECT_EQ(first->Navigate(nullptr), 0);
  // Empty and null addresses are refused before they reach the browser.
  EXPECT_TRUE(engine->Record().navigations.empty());
  EXPECT_EQ(first->Navigate("about:blank#ad"), 1);
  ASSERT_FALSE(engine->Record().navigations.empty());
  EXPECT_EQ(engine->Record().navigations.back().url, "about:blank#ad");

  // Hidden with the view and with its panel.
  first->Show(FALSE);
  EXPECT_EQ(GetWindowLongA(first->host_window(), GWL_STYLE) & WS_VISIBLE, 0);
  first->Show(TRUE);
  EXPECT_NE(GetWindowLongA(first->host_window(), GWL_STYLE) & WS_VISIBLE, 0);
  // The view itself was shown again just above, so only the panel's call can have hidden the
  // window here.
  root_->ShowHostedViews(FALSE);
  EXPECT_EQ(GetWindowLongA(first->host_window(), GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(WebViews, TheRegistryFindsNavigatesMovesAndEndsByHostWindow) {
  // Plain windows are enough, since the registry goes by the handle. The first gets a shell at
  // once; the second stays without one to test the failing calls and is given its shell later.
  HWND host = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 120, 80, window_, 0, 0, nullptr);
  HWND other = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 120, 80, window_, 0, 0, nullptr);
  ASSERT_TRUE(host && other);
  TLN::IWebShell* shell = nullptr;
  ASSERT_EQ(WebViewRegistry::Create(host, nullptr, &shell), 1);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(WebViewRegistry::Find(host), shell);
  EXPECT_EQ(WebViewRegistry::Find(other), nullptr);
  EXPECT_EQ(WebViewRegistry::Find(0), nullptr);
  platform::com::BrowserEngine* engine = EngineOfShell(shell);
  ASSERT_NE(engine, nullptr);

  // Mode 1 gives flags 20 and mode 0 gives 28, which adds the bit 8. Silent is an automation
  // boolean, where true is -1; no_silent turns it to 0.
  const struct {
    uint32_t mode, no_silent;
    DWORD flags;
    LONG silent;
  } cases[] = {{1, 0, 20, -1}, {0, 0, 28, -1}, {0, 1, 28, 0}};
  for (const auto& c : cases) {
    // The address differs in each case (#10, #00, #01), so an earlier navigation cannot pass for
    // the current one.
    const std::string url = "about:blank#" + std::to_string(c.mode) + std::to_string(c.no_silent);
    ASSERT_EQ(WebViewRegistry::Navigate(host, url.c_str(), c.mode, c.no_silent), 1);
    EXPECT_EQ(engine->Record().navigations.back().url, url);
    EXPECT_EQ(engine->Record().host_flags.back(), c.flags) << url;
    ASSERT_FALSE(engine->Record().options.empty());
    EXPECT_EQ(engine->Record().options.back(), (std::pair<std::string, LONG>{"Silent", c.silent})) << url;
  }
  ASSERT_EQ(WebViewRegistry::Move(host, 2, 3, 50, 40), 1);
  // Move takes a position and a size, the browser a rectangle: 2 + 50 is 52 and 3 + 40 is 43.
  EXPECT_TRUE(engine->Record().moves.back() == (RECT{2, 3, 52, 43}));

  // A window without a shell: nothing.
  EXPECT_EQ(WebViewRegistry::Navigate(other, "about:blank", 0, 0), 0);
  EXPECT_EQ(WebViewRegistry::Move(other, 0, 0, 1, 1), 0);
  // Null for a window that has no entry ends nothing and answers 0.
  EXPECT_EQ(WebViewRegistry::Register(other, nullptr), 0);

  // A shell made elsewhere joins under its own host window.
  TLN::IWebShell* own = nullptr;
  // The shell's own calls answer 0 for success, the registry's answer 1.
  ASSERT_EQ(CreateWebShell(&own), 0);
  ASSERT_EQ(own->Create(other, nullptr), 0);
  // With 0 for the window the registry takes the key from the shell, so the shell must have been
  // created on its window before this call.
  EXPECT_EQ(WebViewRegistry::Register(0, own), 1);
  EXPECT_EQ(WebViewRegistry::Find(other), own);

  // Null ends the entry: gone from the list.
  EXPECT_EQ(WebViewRegistry::Register(host, nullptr), 1);
  EXPECT_EQ(WebViewRegistry::Find(host), nullptr);
  EXPECT_EQ(WebViewRegistry::Navigate(host, "about:blank", 0, 0), 0);
  // A second null finds no entry any more.
  EXPECT_EQ(WebViewRegistry::Register(host, nullptr), 0);
  EXPECT_EQ(WebViewRegistry::Register(other, nullptr), 1);
  EXPECT_EQ(WebViewRegistry::Find(other), nullptr);
  DestroyWindow(host);
  DestroyWindow(other);
}

TEST_F(WebViews, TheChatViewAppendsLinePiecesWithEmotionPictures) {
  // The pack holds only these two pictures, so number 7 below is an emotion without a picture.
  engine::test::BuildPack(folder_ + "/Emotion.Ani", "", {{"5.gif", Face(5)}, {"12.gif", Face(12)}});
  BuildRoot();
  WebChatView* chat = Chat();
  ASSERT_NE(chat, nullptr);
  platform::com::BrowserEngine* engine = EngineOfShell(chat->shell());
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->Record().host_flags.back() & 20u, 20u);
  EXPECT_EQ(engine->Record().written_html, "<html><body id=\"chat\">") << "the page, written";
  // Unlike the web control's browser, this one is placed in the game window's coordinates, so its
  // rectangle starts at the element's screen position and not at 0, 0.
  EXPECT_TRUE(engine->Record().moves.back() == (RECT{chat->GetScreenX(), chat->GetScreenY(),
                                                     chat->GetScreenX() + 230, chat->GetScreenY() + 200}))
      << "over the element, no inset";

  char base[MAX_PATH] = {};
  engine::GetBaseDirectory(base, sizeof base);
  const std::string faces = InBaseFolder(base, "Faces\\");
  const std::string image = "\" alt=\"\" border=\"0\">";
  // The escape takes either case and drops leading zeros: /em005 is 5.gif. Number 7 is taken as an
  // emotion but has no picture, so nothing is shown for it. Number 96 is not taken as one and
  // stays as text, losing only its slash, just as "a/b" does.
  const struct {
    const char* text;
    std::string shown;  // the body's new part
  } lines[] = {
      {"Hi/em005there",
       "<font color=\"#00ff00\">Hi</font><img src=\"" + faces + "5.gif" + image + "<font color=\"#00ff00\">there</font><br>"},
      {"/EM012", "<img src=\"" + faces + "12.gif" + image + "<br>"},
      {"/em096", "<font color=\"#00ff00\">em096</font><br>"},
      {"gone/em007!", "<font color=\"#00ff00\">gone</font><font color=\"#00ff00\">!</font><br>"},
      {"a/b", "<font color=\"#00ff00\">a</font><font color=\"#00ff00\">b</font><br>"},
  };
  for (const auto& l : lines) {
    // The body grows with each line, so only what was added past the old length is compared.
    const size_t before = ChatBody().size();
    // The colour's top byte is dropped and the rest is red, green, blue: 0xFF00FF00 becomes
    // #00ff00.
    ASSERT_EQ(chat->AppendSystemLine(l.text, 0xFF00FF00u), 1);
    EXPECT_EQ(ChatBody().substr(before), l.shown) << l.text;
  }
  EXPECT_EQ(engine::test::ReadBytes(faces + "5.gif"), Face(5)) << "written from the pack";
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/Faces/7.gif"));

  // A chat line: break, name, text; a picture with a link and an alt text,
  // its attributes escaped.
  size_t before = ChatBody().size();
  // The text and its colour come before the name in the call, though the name is shown first. The
  // document holds the name in UTF-8, three bytes for the one character.
  ASSERT_EQ(chat->AppendChatLine("hello", 0xFF0000FFu, "甲", 0xFFFF0000u), 1);
  EXPECT_EQ(ChatBody().substr(before),
            "<br><font color=\"#ff0000\">\xE7\x94\xB2</font><font color=\"#0000ff\">hello</font><br>");
  before = ChatBody().size();
  // The ampersand and the quote are escaped, while the angle brackets of the alt text appear as
  // they are. No line break follows a picture.
  ASSERT_EQ(chat->AppendChatImage("a\"b.gif", "http://x/?a=1&b=2", "<alt>"), 1);
  EXPECT_EQ(ChatBody().substr(before),
            "<a href=\"http://x/?a=1&amp;b=2\"><img src=\"a&quot;b.gif\" alt=\"<alt>\" border=\"0\"></a>");
  EXPECT_EQ(chat->AppendChatColoredText("", 0), 0) << "nothing to append";
}

TEST_F(WebViews, ALongLineIsCutOutsideCharactersEntitiesAndTags) {
  // The single "a" puts the two-byte characters at odd offsets: 1 + 511 * 2 is 1023, and one more
  // byte would be half a character.
  const std::string wide = [] {
    std::string s = "a";
    while (s.size() < 1100) s += "\xC4\xE3";
    return s;
  }();
  std::string cut = CutMarkupText(wide, kChatLineTextBytes);
  EXPECT_EQ(cut.size(), 1023u) << "a and 511 whole characters";
  // Moving the markup a byte at a time lets the cut fall in different parts of it. With 1010
  // leading bytes "&amp;" starts at offset 1021 and is cut through; with 1021 it is "<b>" that
  // starts there.
  for (size_t lead = 1010; lead < 1024; ++lead) {
    const std::string tagged = std::string(lead, 'x') + "<b>bold</b>&amp;&#12345;" + std::string(100, 'y');
    cut = CutMarkupText(tagged, kChatLineTextBytes);
    ASSERT_LE(cut.size(), 1023u);
    // A cut can only halve the last tag or entity, so looking at the last opening character of
    // each kind is enough. Finding none is fine: the piece was dropped whole.
    const size_t open = cut.rfind('<'), amp = cut.rfind('&');
    if (open != std::string::npos) {
      EXPECT_NE(cut.find('>', open), std::string::npos) << lead << ": " << cut.substr(1000);
    }
    if (amp != std::string::npos) {
      EXPECT_NE(cut.find(';', amp), std::string::npos) << lead << ": " << cut.substr(1000);
    }
  }
  EXPECT_EQ(CutMarkupText("a & b", 3), "a &") << "a lone ampersand is text";
  EXPECT_EQ(CutMarkupText("short<b>", 1023), "short<b>");

  BuildRoot();
  WebChatView* chat = Chat();
  ASSERT_NE(chat, nullptr);
  // The tag begins at offset 1021, so a cut at 1023 bytes would leave "<i".
  ASSERT_EQ(chat->AppendSystemLine((std::string(1021, 'x') + "<i>italic</i>").c_str(), 0), 1);
  const std::string body = ChatBody();
  EXPECT_EQ(body.find("<i>"), std::string::npos) << "the cut tag is left out, not shown in part";
  // Nor may the remains of the tag turn up as escaped text.
  EXPECT_EQ(body.find("&lt;"), std::string::npos);
}

}  // namespace
}  // namespace frame
