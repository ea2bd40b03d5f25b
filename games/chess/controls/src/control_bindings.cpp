/*
 * Turns configuration nodes into ready controls and carries their events back out. Each CreateSelf
 * hands creation and setup steps to a shared helper as lambdas, or, for the two floating texts,
 * creates with a font first and then applies the fields one by one. The node is cast straight to
 * its specific type, so the kind of node must match the kind of control. Events leave as
 * zero-filled, fixed-size records passed to Send, whose layout the receiver depends on.
 */
#include "chess/controls/control_bindings.h"

#include "frame/core/text_cut.h"

#include <cstring>

namespace chess::controls {

bool BoundNumber::CreateSelf(GuiCfg* cfg, GUI* parent) {
  // The steps capture locals by reference, so they are valid only while CreateFramed is running.
  // The digits are built from the node's resource name in a step of their own, apart from the
  // creation step.
  return CreateFramed(
      cfg, parent, false, [&] { return CreatePlain(*cfg, parent); }, [&] { CreateDigits(cfg->GetRes().c_str()); });
}

bool BoundZoomBack::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, false, [&] { return CreatePlain(*cfg, parent); });
}

bool BoundPushButton::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, false, [&] {
    return CreateOrRenew(*cfg, parent, cfg->GetRes(), 0,
                         [&] { return Create(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), parent) != FALSE; });
  });
}

bool BoundClock::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, false, [&] {
    const ClockFields& f = static_cast<ClockCfg*>(cfg)->fields();
    // The style is set ahead of CreatePlain, so the digit resource, position, effect and time are
    // already in place when the control is created.
    SetStyle({cfg->GetRes(), f.resNum, f.ptNum.x, f.ptNum.y, f.effect, static_cast<uint32_t>(f.time)});
    return CreatePlain(*cfg, parent);
  });
}

namespace {

// Longest font face name, in bytes without the terminator, that is handed to CreateLabelFont.
constexpr size_t kFaceBytes = 31;

}  // namespace

ListViewStyle ListViewStyleOf(const ListViewFields& f) {
  ListViewStyle style;
  style.headerLeft = f.resLeft;
  style.headerMiddle = f.resMiddle;
  style.headerRight = f.resRight;
  style.textColor = f.textColor;
  style.borderColor = f.borderColor;
  style.useChild = f.useChild;
  style.horizontalLook = f.resHor;
  style.verticalLook = f.resVer;
  style.horizontalDistance = f.disHor;
  style.verticalDistance = f.disVer;
  style.horizontalStartX = f.startXHor;
  style.verticalStartY = f.startYVer;
  style.autoHideHorizontal = f.autoHideHor;
  style.autoHideVertical = f.autoHideVer;
  style.selectColor = f.selectColor;
  style.selectBkColor = f.selectBkColor;
  style.headerColumns = f.headCols;
  // Each colour string holds two lists, so one parse fills both the first and the second list of
  // the style.
  ParseColourLists(f.bkColor, &style.backList1, &style.backList2);
  ParseColourLists(f.color, &style.colourList1, &style.colourList2);
  // Calling front() on an empty list is undefined, so 0xFFFFFFFF stands in when the colour string
  // gives no second list.
  style.firstColour2 = style.colourList2.empty() ? 0xFFFFFFFFu : style.colourList2.front();
  return style;
}

bool BoundListView::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, false, [&] {
    const ListViewStyle style = ListViewStyleOf(static_cast<ListViewCfg*>(cfg)->fields());
    // The style is a local that lasts until this lambda returns: the pointer is good through
    // CreatePlain, but not afterwards.
    SetStyle(&style);
    return CreatePlain(*cfg, parent);
  });
}

bool BoundListView::CreateChildren() {
  // The scroll bars are ordinary children found by key, so the base class has to create them
  // before they can be looked up.
  if (!GuiBinder::CreateChildren()) return false;
  auto bar = [this](const char* key) -> ::chess::engine::uiScrollBar* {
    GUI* control = GetControlByKey(key);
    // The kind is checked before the cast, so a missing bar, or a control of another kind under
    // that key, is passed on as null and creation still succeeds.
    return control != nullptr && control->IsKindOf(&::chess::engine::uiScrollBar::kTypeInfo)
               ? static_cast<::chess::engine::uiScrollBar*>(control)
               : nullptr;
  };
  SetHorizontalBar(bar("KW_LIST_VIEW_SCROLLH"));
  SetVerticalBar(bar("KW_LIST_VIEW_SCROLLV"));
  // Both base classes have a Layout; the qualified call picks the list view's own, after the bars
  // are known.
  uiListView::Layout();
  return true;
}

void BoundListView::SendRow(const ListRowEntry& entry, uint8_t flag) {
  struct {
    char key[kEventKeyBytes];
    char row[kEventKeyBytes];
    uint8_t flag;
  } record{};
  // Two 64-byte keys and one flag byte give 129. With byte-sized members there is no padding, and
  // the assert catches a change that would shift the layout for the receiver.
  static_assert(sizeof record == 129);
  CopyEventKey(GetCfg() != nullptr ? GetCfg()->GetKey() : std::string(), record.key);
  CopyEventKey(entry.key, record.row);
  record.flag = flag;
  Send(kEventListRow, &record, sizeof record);
}

bool BoundBorderFont::CreateSelf(GuiCfg* cfg, GUI* parent) {
  // NoStep leaves the middle slot empty; font, colours and text are applied by the last step, with
  // the font set before the text.
  return CreateFramed(
      cfg, parent, true, [&] { return CreateFromRes(*cfg, parent); }, NoStep{},
      [&] {
        const BorderFontFields& f = static_cast<BorderFontCfg*>(cfg)->fields();
        SetFont(CreateLabelFont(frame::CutText(f.fontName.c_str(), kFaceBytes).c_str(), f.fontSize));
        SetColors(f.textColor, f.backColor);
        SetText(f.text.c_str(), kDefaultFormat, 0, 0);
      });
}

bool BoundMenuCtrl::CreateSelf(GuiCfg* cfg, GUI* parent) {
  // The fields are fetched under a null check because this runs before CreateFramed sees the node.
  // The steps below use f and cfg unchecked, so they may run only for a non-null node.
  const MenuCtrlFields* f = cfg != nullptr ? &static_cast<MenuCtrlCfg*>(cfg)->fields() : nullptr;
  return CreateFramed(
      cfg, parent, false,
      [&] {
        SetItemStyle(f->itemBackRes);
        SetMinWidth(f->itemWidth);
        SetEnabledColor(f->enableColor);
        SetDisabledColor(f->disableColor);
        return CreateOrRenew(*cfg, parent, cfg->GetRes(), 0, [&] {
          return CreateWithAnimation(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), 0, 0, parent, 0) != FALSE;
        });
      },
      [&] { SetStyle(f->vertical ? 1 : 0); });
}

LRESULT BoundMenuCtrl::OnShellMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL* handled) {
  uint32_t answer = handled != nullptr ? static_cast<uint32_t>(*handled) : 0;
  // The handled flag travels in as the query's value and comes back as the answer. Without a sink
  // PostQuery leaves the value alone, so the flag keeps what the caller put there; both parameters
  // are narrowed to 32 bits.
  PostQuery(message, static_cast<uint32_t>(wparam), static_cast<uint32_t>(lparam), &answer);
  if (handled != nullptr) *handled = static_cast<BOOL>(answer);
  return 0;
}

void BoundMenuCtrl::OnSize(int32_t width, int32_t height) {
  const bool changed = GetWidth() != seenWidth_ || GetHeight() != seenHeight_;
  // The seen size is recorded before the notice and the layout, so a nested call compares with the
  // newest size.
  seenWidth_ = GetWidth();
  seenHeight_ = GetHeight();
  // The screen's layout may size the menu again: that size is its own.
  if (changed && !relayingOut_) {
    // Laying out the root can size this menu and land here again. The flag stops that nested call
    // from sending another notice and starting another layout.
    relayingOut_ = true;
    PostNotice();
    if (GetRoot() != nullptr) GetRoot()->Layout();
    relayingOut_ = false;
  }
  uiMenuCtrl::OnSize(width, height);
}

bool BoundBlogEdit::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, true, [&] { return CreateFromRes(*cfg, parent); }, [&] {
    if (Warning() != nullptr) Warning()->SetTextColor(static_cast<BlogEditCfg*>(cfg)->fields().textColor);
  });
}

BOOL BoundBlogEdit::OnSend(const char* screenshot, const char* text) {
  if (!IsAttached()) return FALSE;
  struct {
    char file[256];
    char text[1024];
  } record{};
  static_assert(sizeof record == 1280);
  // One byte of each field is held back, and the record starts zeroed, so both strings stay
  // terminated: a 300-byte file name is cut to at most 255 bytes.
  const std::string file = frame::CutText(screenshot, sizeof record.file - 1);
  const std::string message = frame::CutText(text, sizeof record.text - 1);
  std::memcpy(record.file, file.data(), file.size());
  std::memcpy(record.text, message.data(), message.size());
  Send(kEventBlogSend, &record, sizeof record);
  // TRUE means the text was passed to Send, which drops it silently when no sink is set.
  return TRUE;
}

void BoundBlogEdit::OnSize(int32_t width, int32_t height) {
  if (!layingOut_ && GetCfg() != nullptr) {
    // Layout may resize this control and call OnSize again; the flag lets that inner call go
    // straight to the base class.
    layingOut_ = true;
    Layout();
    layingOut_ = false;
  }
  uiBlogEdit::OnSize(width, height);
}

bool BoundMovingText::CreateSelf(GuiCfg* cfg, GUI* parent) {
  // The fields are read before the creation helper is called, so a null node has to be turned away
  // here.
  if (cfg == nullptr) return false;
  const MovingTextFields& f = static_cast<MovingTextCfg*>(cfg)->fields();
  if (!CreateWithFont(cfg, parent, f.fontName, f.fontSize, f.style, f.styleEx)) return false;
  SetFont(font());
  SetLineLimit(f.lineLimit);
  SetTextColor(f.textColor);
  SetBackColor(f.backColor);
  SetInterval(f.freq);
  SetSteps(f.moveFrame);
  SetFadeIn(f.fadeInFrame);
  SetFadeOut(f.fadeOutFrame);
  SetOffset(f.moveWidth, f.moveHeight);
  return Layout();
}

bool BoundTextClock::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr) return false;
  const TextClockFields& f = static_cast<TextClockCfg*>(cfg)->fields();
  if (!CreateWithFont(cfg, parent, f.fontName, f.fontSize, f.style, f.styleEx)) return false;
  // The font is read only after CreateWithFont has succeeded. The node's text is used as a prefix
  // in front of the time.
  ApplyTextFields(*this, f, font());
  SetPrefix(f.text);
  SetCountsUp(f.asc ? TRUE : FALSE);
  return Layout();
}

bool BoundScrollBar::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(
      cfg, parent, true,
      [&] {
        const ScrollBarFields& f = static_cast<ScrollBarCfg*>(cfg)->fields();
        return CreateOrRenew(*cfg, parent, std::string(), 0, [&] {
          // A bar without a resource is created as a bare GUI with no scroll bar style; otherwise
          // the orientation and resource go into the style.
          if (cfg->GetRes().empty()) return GUI::Create(cfg->GetCaption().c_str(), 0, 0, parent, 0) != FALSE;
          const ::chess::engine::ScrollBarStyle style{f.vertical ? 1 : 0, cfg->GetRes().c_str(), true};
          return Create(cfg->GetCaption().c_str(), style, 100, parent) != FALSE;
        });
      },
      [&] {
        const ScrollBarFields& f = static_cast<ScrollBarCfg*>(cfg)->fields();
        // The range of 100 matches the value given to Create above, so page and line sizes are
        // measured against 100.
        SetRange(100, f.scrollPage, f.scrollLine);
      });
}

}  // namespace chess::controls
