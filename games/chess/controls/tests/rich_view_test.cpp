// The rich view's document, fragments, windows and before-navigate check,
// against the layer's browser control on a headless shell.
#include "browser_views.h"
#include "chess/controls/rich_view.h"
#include "platform/kernel/codepage.h"
#include "platform/user/modal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::BrowserViews;

// The tests put a rich view below a panel, send it text, moves or link clicks, and then read what
// the layer's browser engine recorded: its URL, the html written to it and the places it was
// given. MakeView builds the tree from the outside in, panel first, and hands back the view as a
// plain pointer. The native host window is watched beside the view, because it follows the element
// tree in place and visibility and outlives the view's detach by one update. RefuseNavigation is
// also called directly, with the modal log showing which box it opened.
class RichViews : public BrowserViews {
 protected:
  // A view of 200 x 120 at (30, 40) under a panel at (10, 10).
  uiRichView* MakeView(const std::string& file = "") {
    // The view sits at (20, 30) in a panel at (10, 10), which gives the (30, 40) that the
    // placement checks start from.
    panel_ = ::chess::engine::test::NewElement("panel", 300, 250, nullptr);
    EXPECT_TRUE(shell()->AddChild(panel_, 10, 10));
    auto* view = new uiRichView;
    // An empty name is not passed on, so the view keeps its default template, here ChatView.html.
    // The name is set before Create.
    if (!file.empty()) view->SetHtmlFile(file);
    EXPECT_TRUE(view->Create("chat", 200, 120, panel_, 0));
    EXPECT_TRUE(panel_->AddChild(view, 20, 30));
    return view;
  }
  // Holds the panel of the latest MakeView call, so the loop over the templates removes one panel
  // before it builds the next.
  GUI* panel_ = nullptr;
};

TEST_F(RichViews, LinesFollowTheTemplateInTheOpenDocument) {
  Write("ChatView.html", "<html><body>");
  Write("Other.html", "<p>other</p>");
  struct Case {
    std::string file, begins;
  };
  // No name gives the default template and a name gives that file. A missing file gives an empty
  // beginning, and the lines are still appended after it.
  const Case cases[] = {{"", "<html><body>"}, {"Other.html", "<p>other</p>"}, {"Missing.html", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    uiRichView* view = MakeView(c.file);
    platform::com::BrowserEngine* engine = EngineOf(view->GetBrowser());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Url(), "about:blank");
    EXPECT_EQ(engine->Record().host_flags.back(), 4u);
    view->AppendLineBreak();
    // Markup inside the text goes through unescaped, as the bold tags show. The colour loses its
    // top byte: 0xFFFF0000 becomes #ff0000.
    view->AppendText("a<b>b</b>", 0xFFFF0000u);
    view->AppendText("w", 0xFFFFFFFFu);
    EXPECT_EQ(engine->Record().written_html, c.begins + R"(<BR><FONT COLOR="#ff0000">a<b>b</b></FONT>)" +
                                                 R"(<FONT COLOR="#ffffff">w</FONT>)");
    EXPECT_NE(view->ScrollToEnd(), 0);
    panel_->RemoveFromParent(TRUE);
  }
}

TEST_F(RichViews, ALongTextKeepsItsClosingTagAndWholeCharacters) {
  // The one-byte start puts the two-byte characters at odd offsets, so a cut at a plain byte count
  // could split one. The loop ends at 2001 bytes.
  std::string text = "x";
  while (text.size() < 2000) text += "\xBA\xBA";  // GBK characters after a one-byte start
  const std::string fragment = ColouredFragment(text.c_str(), 0x123456u);
  // Together the two bounds allow two lengths: the full room, or one byte less where the last
  // two-byte character would not fit whole.
  EXPECT_LE(fragment.size(), kRichFragmentBytes - 1);
  EXPECT_GE(fragment.size(), kRichFragmentBytes - 2);
  EXPECT_EQ(fragment.substr(0, 22), R"(<FONT COLOR="#123456">)");
  EXPECT_EQ(fragment.substr(fragment.size() - 7), "</FONT>");
  // The opening tag takes 22 bytes and the closing tag 7, so 29 bytes come off the fragment to
  // leave the text alone.
  const std::string body = fragment.substr(22, fragment.size() - 29);
  EXPECT_EQ(platform::SafeCutLength(body, body.size()), body.size()) << "no split character";
}

TEST_F(RichViews, TextBeforeCreationOrAfterDetachDoesNothing) {
  // This view is never created and so has no browser. The calls must return quietly, and scrolling
  // reports 0.
  uiRichView loose;
  loose.AppendText("x", 0);
  loose.AppendLineBreak();
  EXPECT_EQ(loose.ScrollToEnd(), 0);

  uiRichView* view = MakeView();
  // The handle is fetched before the detach, so the window can still be tested once the view
  // itself is gone.
  const HWND host = view->GetHostWindow();
  view->RemoveFromParent(TRUE);
  EXPECT_EQ(view->GetBrowser(), nullptr) << "released with the detach";
  view->AppendText("x", 0);
  EXPECT_EQ(view->ScrollToEnd(), 0);
  EXPECT_TRUE(IsWindow(host)) << "the window stays until the view ends";
  // The removed view ends in its panel's next update and takes the host window with it. The view
  // pointer must not be used after this.
  panel_->UpdateChildren(0.0f);
  EXPECT_FALSE(IsWindow(host));
}

TEST_F(RichViews, TheWindowFollowsMovesSizesAndShows) {
  uiRichView* view = MakeView();
  const HWND host = view->GetHostWindow();
  EXPECT_PLACE(Placed(host), 30, 40, 230, 160) << "sized after creation";
  // With the panel's (10, 10) the corner lands at (50, 60). The bottom is 60 + 120 - 20 = 160,
  // where an unshortened window would reach 180.
  view->SetPosition(40, 50);
  EXPECT_PLACE(Placed(host), 50, 60, 250, 160) << "20 pixels shorter after a move";
  platform::com::BrowserEngine* engine = EngineOf(view->GetBrowser());
  // The browser is placed in the host's own coordinates, so it starts at (0, 0) and has the
  // shortened height of 100.
  EXPECT_PLACE(engine->Record().moves.back(), 0, 0, 200, 100);
  // Right is 50 + 180 = 230 and bottom is 60 + 90 = 150, with nothing taken off the height this
  // time.
  view->SetSize(180, 90);
  EXPECT_PLACE(Placed(host), 50, 60, 230, 150) << "the full height after a resize";

  panel_->Show(FALSE);
  EXPECT_FALSE(Shown(host));
  // The view is hidden while its panel is hidden too. Showing the panel again must not bring the
  // window back, since the view's own flag still says hidden.
  view->Show(FALSE);
  panel_->Show(TRUE);
  EXPECT_FALSE(Shown(host));
  view->SetPosition(0, 0);
  EXPECT_PLACE(Placed(host), 50, 60, 230, 150) << "a hidden view's window stays";
  view->Show(TRUE);
  EXPECT_TRUE(Shown(host));
}

TEST_F(RichViews, OnlyTheBlankPageOpens) {
  uiRichView* view = MakeView();
  platform::com::BrowserEngine* engine = EngineOf(view->GetBrowser());
  platform::user::ClearModalLog();
  // A link click opens a modal box, and the scripted answer closes it without a user.
  platform::user::AddScriptedAnswer("*", {IDOK, ""});
  // The link is split at its colon: the part before becomes the box's caption and the part after
  // its text. The navigation itself is refused.
  engine->ClickLink("word:file.txt");
  EXPECT_EQ(engine->Url(), "about:blank") << "the log stays";
  const auto shown = platform::user::ModalLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "word");
  EXPECT_EQ(shown[0].text, "file.txt");
  EXPECT_EQ(shown[0].owner, 0u);

  struct Case {
    const char* url;
    int refused;
    std::string caption, text;
  };
  const std::string long_word(40, 'w');
  // Null and exactly "about:blank" pass without a box. A longer name with that beginning is
  // refused, a URL without a colon goes whole into the caption, and the text ends at the first
  // space.
  const Case cases[] = {
      {nullptr, 0, "", ""},
      {"about:blank", 0, "", ""},
      {"about:blank2", 1, "about", "blank2"},
      {"nocolon", 1, "nocolon", ""},
      {"http://x.test/a b", 1, "http", "//x.test/a"},
  };
  for (const Case& c : cases) {
    platform::user::ClearModalLog();
    EXPECT_EQ(RefuseNavigation(c.url), c.refused) << (c.url ? c.url : "null");
    const auto log = platform::user::ModalLog();
    // The expected result doubles as the expected number of boxes: 0 when the page may open, 1
    // when it is refused.
    ASSERT_EQ(log.size(), static_cast<size_t>(c.refused));
    if (c.refused == 0) continue;
    EXPECT_EQ(log[0].caption, c.caption);
    EXPECT_EQ(log[0].text, c.text);
  }
  platform::user::ClearModalLog();
  // Both parts are cut to a fixed length: 40 letters of caption come out as 31, and 300 letters of
  // text as 255.
  RefuseNavigation((long_word + ":" + std::string(300, 't')).c_str());
  EXPECT_EQ(platform::user::ModalLog().at(0).caption, std::string(31, 'w'));
  EXPECT_EQ(platform::user::ModalLog().at(0).text, std::string(255, 't'));
  platform::user::ClearScriptedAnswers();
}

}  // namespace
}  // namespace chess::controls
