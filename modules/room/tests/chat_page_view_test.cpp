// The chat views over the platform's browser control: the fragment queue,
// the templates as the page shows them, "PM:" links, and page script calls.
#include <gtest/gtest.h>

#include <string>

#include "chat/chat_html.h"
#include "chat/chat_page_view.h"
#include "chat_window_fixture.h"
#include "page_script_call.h"

namespace room_test {
namespace {

using TableRoomOne::ChatPageKind;
using TableRoomOne::ChatPageView;

class ChatPage : public ChatWindowTest {
 protected:
  // Opens the window first, because the view becomes a child of its shell. The child stands at
  // (10, 20), so every place the tests expect starts from there. The checks are EXPECT and not
  // ASSERT, since ASSERT can't be used in a function that returns a value.
  ChatPageView* Make(ChatPageKind kind, int32_t width = 300, int32_t height = 200) {
    Open(400, 300);
    auto* view = new ChatPageView(kind);
    EXPECT_TRUE(view->Create("聊天框", width, height, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(view, 10, 20));
    return view;
  }
  // The length test comes first: with a shorter text the unsigned subtraction would wrap round.
  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
};

TEST_F(ChatPage, PublicLinesWaitForThePageAndFollowInOrder) {
  ChatPageView* view = Make(ChatPageKind::kPublic);
  ASSERT_NE(view->shell(), nullptr);
  view->AddText("first", 0xFF0000FFu);
  view->AddText("second", 0xFF00FF00u);
  view->AddText("", 0xFF00FF00u);  // ignored
  ASSERT_TRUE(WaitComplete(view->shell()));
  // A complete page doesn't yet prove that the waiting lines are in it, so the body is read only
  // once the queue is empty.
  ASSERT_TRUE(Pump([&] { return view->queued() == 0; }));
  // The colours lose their top byte: 0xFF0000FF becomes #0000FF. The template's "<br/>" reads back
  // from the page as "<br>".
  EXPECT_TRUE(EndsWith(BodyHtml(view->shell()),
                       "<font color=\"#0000FF\">first</font><br><font color=\"#00FF00\">second</font><br>"))
      << BodyHtml(view->shell());

  std::string typed = "a<b c";
  TableRoomOne::EscapeHtml(typed);
  // With the page complete and the queue empty, a line lands in the body at once: nothing is
  // pumped before the next read.
  view->AddText(typed.c_str(), 0xFFFF0000u);
  EXPECT_TRUE(EndsWith(BodyHtml(view->shell()), "<font color=\"#FF0000\">a&lt;b&nbsp;c</font><br>"))
      << BodyHtml(view->shell());
  // The browser sits 3 pixels inside the element.
  EXPECT_EQ(PlaceOf(view->host()), (Place{13, 23, 294, 194}));
}

TEST_F(ChatPage, PrivateViewKeepsItsPageForPmLinks) {
  ChatPageView* view = Make(ChatPageKind::kPrivate);
  EXPECT_EQ(view->shell(), nullptr);  // made by its window
  // Only after this call does the private view have a shell. Its place follows from the 300x200
  // view at (10, 20): 10 + 1 = 11, 20 + 24 = 44, 300 - 2 = 298 and 200 - 24 - 1 = 175.
  view->AttachBrowser(nullptr);
  ASSERT_NE(view->shell(), nullptr);
  // The page sits below the view's own 24-pixel band.
  EXPECT_EQ(PlaceOf(view->host()), (Place{11, 44, 298, 175}));
  ASSERT_TRUE(WaitComplete(view->shell()));
  view->AppendHtml("<a id=\"pm\" href=\"PM://x\">go</a>");
  platform::com::BrowserEngine* engine = Engine(view->shell());
  ASSERT_NE(engine, nullptr);
  const std::string page = engine->Url();
  // The count is compared as well as the address, because loading the same page again would leave
  // the address unchanged.
  const size_t navigations = engine->Record().navigations.size();
  engine->ClickLink("PM://x");
  Frames(3);
  EXPECT_EQ(engine->Url(), page);
  EXPECT_EQ(engine->Record().navigations.size(), navigations);
  // The appended link is still in the body, so the click did not replace the page's content.
  EXPECT_NE(BodyHtml(view->shell()).find("PM://x"), std::string::npos);

  view->AddSystemText("你好", 0xFFFF0000u);
  const std::string body = BodyHtml(view->shell());
  EXPECT_NE(body.find("alt=\"系统消息\""), std::string::npos) << body;
  EXPECT_NE(body.find("<font class=\"font_system\" color=\"#FF0000\">你好</font>"), std::string::npos) << body;
}

TEST_F(ChatPage, ScriptCallsReachPageFunctionsByName) {
  // Must be written before Make, so that the view loads this page with its two functions.
  tree_.Write("Theme/messages/style_public.html",
              "<html><head><script>function Join(a, b, c) { return a + '|' + b + '|' + c; }"
              "function Nothing() {}</script></head><body id=\"messages\"></body></html>");
  ChatPageView* view = Make(ChatPageKind::kPublic);
  ASSERT_TRUE(WaitComplete(view->shell()));
  TableRoomOne::PageScriptCall join("Join");
  // Numbers and text may be mixed; they reach the function in the order they were added, here as
  // a, b and c.
  join.AddInteger(-5);
  join.AddText("中文");
  join.AddInteger(7);
  EXPECT_EQ(TableRoomOne::CallPageScript(view->shell(), join, false), 1);
  EXPECT_EQ(join.result(), "-5|中文|7");
  TableRoomOne::PageScriptCall nothing("Nothing");
  // A function that returns nothing still counts as called, and its result reads "OK...".
  EXPECT_EQ(TableRoomOne::CallPageScript(view->shell(), nothing, false), 1);
  EXPECT_EQ(nothing.result(), "OK...");
  TableRoomOne::PageScriptCall missing("Missing");
  // An unknown function and a null shell both give 0, not a crash or a stale 1.
  EXPECT_EQ(TableRoomOne::CallPageScript(view->shell(), missing, false), 0);
  EXPECT_EQ(TableRoomOne::CallPageScript(nullptr, missing, false), 0);
}

}  // namespace
}  // namespace room_test
