/*
 * Loads a help page's captions and texts from XML and shows them in a window where pressing a
 * caption on the left brings up its content on the right. LoadHelpContent fills a HelpContent, and
 * attributes a caption lacks fall back to page-wide defaults. The HelpWindow constructor loads it
 * before OnCreate runs, because OnCreate and BuildCaptions take fonts, margins and caption texts
 * from content_. captionTexts_ runs parallel to content_.captions, and OnNotify relies on that to
 * turn a sender into a caption.
 */
#include "billiards/table/help.h"

#include "engine/config/xml_parser.h"
#include "engine/controls/button_codes.h"
#include "engine/file/paths.h"
#include "engine/gui/gui_notify_codes.h"
#include "engine/pool/object_pools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace billiards {
namespace {

constexpr const char* kUnknown = "（未知）";

// Makes unique_ptr hand the parser back through Release() instead of delete, whichever return
// LoadHelpContent takes.
struct ParserRelease {
  void operator()(engine::XmlParser* parser) const { parser->Release(); }
};

// A missing element (node 0) gives a default HelpTextBlock instead of an error. In an element that
// is present, absent numbers become 0, except Size, which becomes 12.
HelpTextBlock ReadBlock(engine::XmlParser& xml, engine::XmlNode node) {
  HelpTextBlock block;
  if (node == 0) return block;
  block.leftMargin = xml.GetAttributeInt(node, "LeftMargin", 0, TRUE);
  block.topMargin = xml.GetAttributeInt(node, "TopMargin", 0, TRUE);
  block.rightMargin = xml.GetAttributeInt(node, "RightMargin", 0, TRUE);
  block.lineSpacing = xml.GetAttributeInt(node, "LineSpacing", 0, TRUE);
  block.font = xml.GetAttribute(node, "Font", "", TRUE);
  block.size = xml.GetAttributeInt(node, "Size", 12, TRUE);
  return block;
}

// The fallback is turned into text so that given and missing attributes go through the same parse.
// Printing it as a signed int keeps its bits: 0xFFFFFFFF becomes "-1", which ParseHelpColor reads
// back as 0xFFFFFFFF. The longest result, "-2147483648", takes 12 bytes with its terminator, so 16
// are enough.
uint32_t ColorAttribute(engine::XmlParser& xml, engine::XmlNode node, const char* name, uint32_t fallback) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(fallback));
  return ParseHelpColor(node != 0 ? xml.GetAttribute(node, name, text, TRUE) : text);
}

}  // namespace

// Takes decimal, signed or not, and hex after a lowercase 0x: "-1", "4294967295" and "0xFFFFFFFF"
// all give 0xFFFFFFFF. Null gives 0, as does text that does not start with a number.
uint32_t ParseHelpColor(const char* text) {
  if (text == nullptr) return 0;
  // ARGB colours pass 2^31: read wide, keep the low 32 bits (what "%d"
  // gives on the system the files were written for).
  const bool hex = std::strncmp(text, "0x", 2) == 0;
  return static_cast<uint32_t>(std::strtoll(hex ? text + 2 : text, nullptr, hex ? 16 : 10));
}

// The result points into captions, so it goes stale once that list is changed. Null means no
// caption has exactly this text.
const HelpCaption* HelpContent::Find(const std::string& text) const {
  for (const HelpCaption& caption : captions)
    if (caption.text == text) return &caption;
  return nullptr;
}

// Every failure before the root element is found returns an empty HelpContent, so a caller sees a
// page without captions, not an error.
HelpContent LoadHelpContent(const char* path) {
  HelpContent content;
  std::unique_ptr<engine::XmlParser, ParserRelease> xml(engine::CreateXmlParser());
  if (xml == nullptr || path == nullptr || !xml->LoadFile(path, 0)) return content;
  const engine::XmlNode root = xml->FirstElement("HelpContent", TRUE);
  if (root == 0) return content;
  content.captionBlock = ReadBlock(*xml, xml->FirstChildElement(root, "CaptionTextAtt", TRUE));
  const engine::XmlNode caption_defaults = xml->FirstChildElement(root, "DefaultCaptionTextAtt", TRUE);
  // Carries the page-wide colours and offset and is never added to the list itself. It is filled
  // from two elements, and both must be read before the caption loop starts.
  HelpCaption defaults;
  defaults.normal = ColorAttribute(*xml, caption_defaults, "NormalColor", 0);
  defaults.hover = ColorAttribute(*xml, caption_defaults, "HoverColor", 0);
  defaults.focus = ColorAttribute(*xml, caption_defaults, "FocusColor", 0);
  defaults.startOffsetX = caption_defaults != 0 ? xml->GetAttributeInt(caption_defaults, "StartOffsetX", 0, TRUE) : 0;
  content.contentBlock = ReadBlock(*xml, xml->FirstChildElement(root, "ContentTextAtt", TRUE));
  const engine::XmlNode content_defaults = xml->FirstChildElement(root, "DefaultContentTextAtt", TRUE);
  defaults.contentColor = ColorAttribute(*xml, content_defaults, "Color", 0);
  for (engine::XmlNode node = xml->FirstChildElement(root, "Caption", TRUE); node != 0;
       node = xml->NextSiblingElement(node, "Caption", TRUE)) {
    HelpCaption caption;
    caption.text = xml->GetAttribute(node, "Text", kUnknown, TRUE);
    caption.normal = ColorAttribute(*xml, node, "NormalColor", defaults.normal);
    caption.hover = ColorAttribute(*xml, node, "HoverColor", defaults.hover);
    caption.focus = ColorAttribute(*xml, node, "FocusColor", defaults.focus);
    caption.startOffsetX = xml->GetAttributeInt(node, "StartOffsetX", defaults.startOffsetX, TRUE);
    const engine::XmlNode text = xml->FirstChildElement(node, "Content", TRUE);
    // A caption without a Content child still gets an entry: its content reads kUnknown, and
    // ColorAttribute, given node 0, returns the default colour.
    caption.content = text != 0 ? xml->GetAttribute(text, "Text", kUnknown, TRUE) : kUnknown;
    caption.contentColor = ColorAttribute(*xml, text, "Color", defaults.contentColor);
    content.captions.push_back(std::move(caption));
  }
  return content;
}

HelpWindow::HelpWindow(const char* file) {
  char path[MAX_PATH] = {};
  content_ = LoadHelpContent(engine::MakeEnginePath(file, path, sizeof path));
}

BOOL HelpWindow::OnCreate(int32_t width, int32_t height) {
  auto* back = new engine::GUI;
  if (!back->CreateWithAnimation("背景", "Game.Dlg_Help_Back", 0, 0, nullptr, 0) || !AddChild(back, 0, 0))
    return FALSE;
  back->SizeToLook(TRUE);
  back->Enable(FALSE);
  const HelpTextBlock& captions = content_.captionBlock;
  const HelpTextBlock& texts = content_.contentBlock;
  // The caption font gets a fixed spacing of 3, because the caption block's lineSpacing is used in
  // BuildCaptions as the gap between captions. The content block's lineSpacing goes to its font.
  if (captionFont_.Make(captions.font.c_str(), captions.size, 0) != 0) engine::SetXFontLineSpacing(captionFont_.get(), 3);
  if (contentFont_.Make(texts.font.c_str(), texts.size, 0) != 0)
    engine::SetXFontLineSpacing(contentFont_.get(), texts.lineSpacing);
  scrollBack_ = new engine::uiStyleCtrl;
  if (!scrollBack_->CreateWithAnimation("滚动条背景", "Game.Dlg_Help_ScrollBarVBack", 0, 0, nullptr, 0) ||
      !AddChild(scrollBack_, 456, 45))
    return FALSE;
  scrollBack_->SetSize(scrollBack_->GetWidth(), 283);
  scrollBack_->Show(FALSE);
  scrollBar_ = new engine::uiScrollBar;
  engine::ScrollBarStyle style;
  style.vertical = 1;
  style.animation = "Game.Dlg_Help_ScrollBarV";
  if (!scrollBar_->Create("纵向滚动", style, 281, this) || !AddChild(scrollBar_, 457, 46)) return FALSE;
  scrollBar_->Show(FALSE);
  contentText_ = new engine::uiTextCtrl;
  if (!contentText_->Create("内容", 1, 1, nullptr, 0) || !AddChild(contentText_, 0, 0)) return FALSE;
  contentText_->Enable(FALSE);
  if (contentFont_.get() != 0) contentText_->SetFont(contentFont_.get());
  // Margins come out of a column 268 wide: 10 on the left and 8 on the right leave 250 for the
  // text. OnNotify adds the left margin again when it positions the text.
  contentText_->SetWrapWidth(268 - content_.contentBlock.rightMargin - content_.contentBlock.leftMargin);
  auto* label = new engine::uiTextCtrl;
  if (!label->Create("启动时不显示", 1, 1, nullptr, 0) || !AddChild(label, 45, 342)) return FALSE;
  label->SetTextColor(0xFFFFDDB9u);
  label->SetText("启动时不显示", 0);
  dontShow_ = new engine::uiPushButton;
  if (!dontShow_->Create("启动时不显示", "Game.BtnPushButton", this) || !AddChild(dontShow_, 16, 338)) return FALSE;
  // Widened by the label's text so that the button reaches over the words beside it. The label
  // needs its text before this, or there is no width to add.
  dontShow_->SetSize(dontShow_->GetWidth() + label->GetTextWidth(), dontShow_->GetHeight());
  close_ = new engine::uiButton;
  if (!close_->Create("关闭", "Game.BtnClose", this) || !AddChild(close_, 390, 339)) return FALSE;
  if (!GUIEx::OnCreate(width, height)) return FALSE;
  SetSize(back->GetWidth(), back->GetHeight());
  SetDraggable(TRUE);
  BuildCaptions();
  return TRUE;
}

// Stacks the captions downwards. With a topMargin of 6 the first sits at y 50; if it is 16 high
// and lineSpacing is 4, the next sits at 70. The height is read after font, wrap width and text
// are set, since a wrapped caption is taller.
void HelpWindow::BuildCaptions() {
  const HelpTextBlock& block = content_.captionBlock;
  int32_t y = block.topMargin + 44;
  for (const HelpCaption& caption : content_.captions) {
    auto* text = new engine::uiTextCtrl;
    if (!text->Create("标题", 1, 1, this, 0) || !AddChild(text, 0, 0)) {
      // Stopping at the first failure, not skipping it, keeps the indexes of captionTexts_ in step
      // with content_.captions.
      delete text;
      return;
    }
    if (captionFont_.get() != 0) text->SetFont(captionFont_.get());
    text->SetWrapWidth(174 - block.rightMargin - block.leftMargin);
    text->SetText(caption.text.c_str(), 0);
    text->SetTextColor(caption.normal);
    text->SetPosition(caption.startOffsetX + block.leftMargin + 13, y);
    y += text->GetHeight() + block.lineSpacing;
    captionTexts_.push_back(text);
  }
}

void HelpWindow::Open(BOOL dont_show_at_start) {
  Show(TRUE);
  // Kept apart from the button, so the choice is stored even when dontShow_ does not exist yet.
  // OnNotify updates it on a toggle and sends it along when the window closes.
  dontShowAtStart_ = dont_show_at_start;
  if (dontShow_ != nullptr) dontShow_->SetCheck(dont_show_at_start);
}

LRESULT HelpWindow::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == close_) {
    Show(FALSE);
    if (engine::GUI* target = GetEventTarget()) target->OnNotify(this, kNotifyHelpClosed, dontShowAtStart_, 0);
    return 0;
  }
  if (code == engine::kNotifyPushButtonChanged && sender == dontShow_) {
    dontShowAtStart_ = dontShow_->GetCheck();
    return 0;
  }
  int32_t index = -1;
  for (size_t i = 0; i < captionTexts_.size(); ++i)
    if (captionTexts_[i] == sender) index = static_cast<int32_t>(i);
  // The chosen caption goes straight to the base class too, so entering, leaving or pressing it
  // again cannot replace its focus colour.
  if (index < 0 || index == chosen_) return GUIEx::OnNotify(sender, code, wparam, lparam);
  auto* text = captionTexts_[static_cast<size_t>(index)];
  // Colours and content are looked up by the caption's text: the first
  // caption of that text.
  const HelpCaption* caption = content_.Find(content_.captions[static_cast<size_t>(index)].text);
  if (code == engine::kNotifyMouseEnter) {
    text->SetTextColor(caption->hover);
  } else if (code == engine::kNotifyMouseLeave) {
    text->SetTextColor(caption->normal);
  } else if (code == engine::kNotifyLButton && wparam == 1) {
    // chosen_ is negative until a caption is first pressed; after that the old caption must return
    // to its normal colour before chosen_ moves on.
    if (chosen_ >= 0) {
      const HelpCaption* previous = content_.Find(content_.captions[static_cast<size_t>(chosen_)].text);
      captionTexts_[static_cast<size_t>(chosen_)]->SetTextColor(previous->normal);
    }
    text->SetTextColor(caption->focus);
    chosen_ = index;
    contentText_->SetText(caption->content.c_str(), 0);
    contentText_->SetTextColor(caption->contentColor);
    contentText_->SetPosition(content_.contentBlock.leftMargin + 188, content_.contentBlock.topMargin + 47);
  }
  return GUIEx::OnNotify(sender, code, wparam, lparam);
}

}  // namespace billiards
