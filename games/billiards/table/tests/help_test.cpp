// The help window from fixture files: missing and malformed files, colour
// texts, repeated caption texts, missing texts, choosing and closing.
#include "billiards/table/help.h"
#include "engine/controls/button_codes.h"
#include "engine/gui/gui_notify_codes.h"
#include "engine/pool/object_pools.h"
#include "table_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace billiards {
namespace {

// Each test writes its own file into the temporary folder and opens a window on it. The looks must
// be loaded before a window is made, and the window's notifications land in notes_.
class HelpTest : public TableControls {
 protected:
  void SetUp() override {
    TableControls::SetUp();
    folder_ = engine::test::TempFolder("help");
    LoadLook("Game.Dlg_Help_Back", 480, 380, 1);
    LoadLook("Game.BtnPushButton", 16, 16, 8);
    LoadLook("Game.BtnClose", 60, 24, 4);
    LoadLook("Game.Dlg_Help_ScrollBarVBack", 14, 30, 1);
    LoadLook("Game.Dlg_Help_ScrollBarV", 12, 12, 13);
  }
  // Takes a std::string, so a text with NUL bytes in it reaches WriteBytes with its full length.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = folder_ + "\\" + name;
    engine::test::WriteBytes(path, text);
    return path;
  }
  // The checks here are non-fatal, so a window that failed to be created or added is still
  // returned and the test goes on. Do not mix this up with HelpWindow::Open, which takes the
  // opening state of the check button.
  HelpWindow* Open(const std::string& path) {
    auto* window = new HelpWindow(path.c_str());
    EXPECT_TRUE(window->Create("帮助", 0, 0, &notes_, 0));
    EXPECT_TRUE(shell_->AddChild(window, 0, 0));
    return window;
  }
  std::string folder_;
};

// The first two captions share one text but differ in colours, the third has neither text nor
// content text, and the fourth has no Content element. Colours come in both notations: 4281352288
// is 0xFF304060 and 4278255360 is 0xFF00FF00.
const char kHelp[] =
    "<HelpContent>"
    "<CaptionTextAtt LeftMargin=\"2\" TopMargin=\"3\" RightMargin=\"4\" LineSpacing=\"5\" Size=\"14\"/>"
    "<DefaultCaptionTextAtt NormalColor=\"0xFF102030\" HoverColor=\"4281352288\" FocusColor=\"0xFFFF0000\"/>"
    "<ContentTextAtt LeftMargin=\"6\" TopMargin=\"7\"/>"
    "<DefaultContentTextAtt Color=\"0xFFEEDDCC\"/>"
    "<Caption Text=\"规则\" NormalColor=\"0xFF00FF00\"><Content Text=\"击球入袋\"/></Caption>"
    "<Caption Text=\"规则\" HoverColor=\"16711935\"><Content Text=\"另一段\" Color=\"255\"/></Caption>"
    "<Caption><Content/></Caption>"
    "<Caption Text=\"十进制\" NormalColor=\"4278255360\"/>"
    "</HelpContent>";

TEST_F(HelpTest, FilesThatGiveNoCaptions) {
  // In order: no file at all, an element left unclosed, a sound document with another root, and
  // bytes that are not text. The last one needs its explicit length of 4, since it begins with a
  // NUL that would otherwise end the string at once.
  const std::string cases[] = {
      folder_ + "\\missing.xml",
      File("malformed.xml", "<HelpContent><Caption Text=\"a\">"),
      File("other.xml", "<Other><Caption Text=\"a\"/></Other>"),
      File("binary.xml", std::string("\x00\xff\xfe<", 4)),
  };
  for (const std::string& path : cases) {
    HelpWindow* window = Open(path);
    EXPECT_TRUE(window->content().captions.empty()) << path;
    EXPECT_TRUE(window->captionTexts().empty()) << path;
    EXPECT_EQ(window->contentText()->GetTextWidth(), 0) << path;
  }
}

TEST_F(HelpTest, CaptionsColoursAndContents) {
  HelpWindow* window = Open(File("HelpContent.xml", kHelp));
  const HelpContent& content = window->content();
  ASSERT_EQ(content.captions.size(), 4u);
  EXPECT_EQ(window->captionTexts().size(), 4u) << "both captions of one text are in the column";
  EXPECT_EQ(content.captionBlock.leftMargin, 2);
  EXPECT_EQ(content.captionBlock.size, 14);
  EXPECT_EQ(content.contentBlock.size, 12) << "the default size";
  // This caption sets NormalColor alone, so its hover and focus colours come from
  // DefaultCaptionTextAtt and its content colour from DefaultContentTextAtt.
  const HelpCaption& first = content.captions[0];
  EXPECT_EQ(first.normal, 0xFF00FF00u);
  EXPECT_EQ(first.hover, 0xFF304060u) << "the default's decimal text";
  EXPECT_EQ(first.focus, 0xFFFF0000u);
  EXPECT_EQ(first.contentColor, 0xFFEEDDCCu);
  EXPECT_EQ(content.captions[3].normal, 0xFF00FF00u) << "decimal and 0x texts of one number are one colour";
  EXPECT_EQ(content.captions[2].text, "（未知）");
  EXPECT_EQ(content.captions[2].content, "（未知）");
  EXPECT_EQ(content.captions[3].content, "（未知）") << "no Content at all";
  // The file's fonts: the captions' 14 high.
  ASSERT_NE(window->captionFont(), 0u);
  EXPECT_EQ(window->captionTexts()[0]->GetFont(), window->captionFont());
  EXPECT_EQ(engine::GetXFontLogFont(window->captionFont())->lfHeight, 14);
  EXPECT_EQ(window->contentText()->GetFont(), window->contentFont());
  // The content's scroll bar, made hidden beside the text.
  EXPECT_FALSE(window->scrollBar()->IsVisible());
  EXPECT_EQ(window->scrollBar()->GetX(), 457);
  EXPECT_EQ(window->scrollBar()->GetHeight(), 281);
  EXPECT_EQ(window->scrollBack()->GetHeight(), 283);
  // Caption positions: start offset + left margin + 13, from top margin + 44.
  EXPECT_EQ(window->captionTexts()[0]->GetX(), 15);
  // With a start offset of 0, LeftMargin 2 gives x = 0 + 2 + 13 = 15 and TopMargin 3 gives y = 3 +
  // 44 = 47. For the second caption just the order down the column is checked.
  EXPECT_EQ(window->captionTexts()[0]->GetY(), 47);
  EXPECT_GT(window->captionTexts()[1]->GetY(), 47);
}

TEST_F(HelpTest, ChoosingHoveringAndClosing) {
  HelpWindow* window = Open(File("HelpContent.xml", kHelp));
  ASSERT_EQ(window->captionTexts().size(), 4u);
  engine::uiTextCtrl* first = window->captionTexts()[0];
  engine::uiTextCtrl* second = window->captionTexts()[1];
  // Reads a colour through the setter, which returns the previous one; the second call puts it
  // back.
  auto colour_of = [](engine::uiTextCtrl* text) {
    const uint32_t c = text->SetTextColor(0);
    text->SetTextColor(c);
    return c;
  };
  window->OnNotify(second, engine::kNotifyMouseEnter, 0, 0);
  EXPECT_EQ(colour_of(second), 0xFF304060u) << "the first caption of that text gives the colours";
  window->OnNotify(second, engine::kNotifyLButton, 1, 0);
  EXPECT_EQ(window->chosen(), 1);
  EXPECT_EQ(colour_of(second), 0xFFFF0000u);
  EXPECT_EQ(colour_of(window->contentText()), 0xFFEEDDCCu) << "and the content: the first one's";
  EXPECT_EQ(window->contentText()->GetX(), 6 + 188);
  window->OnNotify(second, engine::kNotifyMouseLeave, 0, 0);
  EXPECT_EQ(colour_of(second), 0xFFFF0000u) << "the chosen caption keeps its focus colour";
  window->OnNotify(first, engine::kNotifyLButton, 1, 0);
  // The second caption has no NormalColor of its own, so the default would be 0xFF102030. Getting
  // 0xFF00FF00 shows that the colours are looked up by text and the first match wins.
  EXPECT_EQ(colour_of(second), 0xFF00FF00u) << "the previous one gets its normal colour back";
  EXPECT_EQ(window->chosen(), 0);

  struct Case {
    BOOL opened, checked;
  };
  // The pairs cover ticking, unticking and leaving the button alone. The note must carry the state
  // at closing, not the one given to Open. Notes are cleared each round because exactly one
  // closing note is expected.
  for (const Case& c : {Case{FALSE, TRUE}, Case{TRUE, FALSE}, Case{FALSE, FALSE}}) {
    notes_.notes.clear();
    window->Open(c.opened);
    window->dontShowButton()->SetCheck(c.checked);
    window->OnNotify(window->dontShowButton(), engine::kNotifyPushButtonChanged, c.checked, 0);
    window->OnNotify(window->closeButton(), engine::kNotifyButtonClick, 1, 0);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(notes_.Of(kNotifyHelpClosed), (std::vector<WPARAM>{static_cast<WPARAM>(c.checked)}));
  }
}

}  // namespace
}  // namespace billiards
