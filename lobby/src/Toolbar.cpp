#include "lobby/Toolbar.h"

#include "QrLib/Painter/SkinImage.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "lobby/LobbyServices.h"
#include "lobby/LobbyTooltip.h"
#include "paint_clipped.h"
#include "platform/kernel/env.h"
#include "platform/kernel/file.h"
#include "platform/user/winuser.h"
#include "utility/XmlDepth.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lobby {
namespace {

struct MenuColours {
  COLORREF hotTop, hotBottom, band, border;
};

// The menu's colours for the skin set chosen by SKIN_INDEX.
MenuColours MenuColoursOfSkin() {
  char index[8] = {};
  const DWORD length = GetEnvironmentVariableA("SKIN_INDEX", index, sizeof index);
  if (length > 0 && length < sizeof index && std::strcmp(index, "1") == 0)
    return {RGB(156, 156, 156), RGB(128, 128, 128), RGB(106, 198, 244), RGB(128, 128, 128)};
  return {RGB(241, 167, 44), RGB(227, 150, 23), RGB(240, 187, 75), RGB(242, 191, 84)};
}

}  // namespace

uint32_t ToolbarLobbyCommand(int32_t command) {
  if (command == 20000) return 257;
  if (command >= 20001 && command <= 20008) return static_cast<uint32_t>(514 + (command - 20001));
  if (command == 21000) return 259;
  return 0;
}

Toolbar::Toolbar() = default;

Toolbar::~Toolbar() {
  if (overflowMenu_ && overflowMenu_->GetSafeHwnd() != 0) overflowMenu_->DestroyWindow();
}

BOOL Toolbar::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  QrLib::SkinImageManager& images = QrLib::SkinImageManager::Instance();
  menuFrame_.topLeft = images.GetImage("TipBackground.TopLeft");
  menuFrame_.top = images.GetImage("TipBackground.Top");
  menuFrame_.topRight = images.GetImage("TipBackground.TopRight");
  menuFrame_.left = images.GetImage("TipBackground.Left");
  menuFrame_.center = images.GetImage("TipBackground.Center");
  menuFrame_.right = images.GetImage("TipBackground.Right");
  menuFrame_.bottomLeft = images.GetImage("TipBackground.BottomLeft");
  menuFrame_.bottom = images.GetImage("TipBackground.Bottom");
  menuFrame_.bottomRight = images.GetImage("TipBackground.BottomRight");
  overflowMenu_ = std::make_unique<QrLib::QrSkinMenu>();
  overflowMenu_->Create(CWnd::FromHandle(GetShellWindow()));
  overflowMenu_->SetBackgroundFrame(&menuFrame_);
  overflowMenu_->m_band = RGB(240, 187, 75);

  if (auto* more = engine::AdoptChild(this, std::make_unique<engine::uiButton>(), [this](engine::uiButton& e) {
        return e.Create("更多按钮", "ToolBar.ButtonMore", this) != FALSE;
      }))
    moreButton_ = more;
  if (moreButton_ != nullptr) moreButton_->Show(FALSE);

  char path[MAX_PATH] = {};
  if (!engine::GetAreaDirPath("ToolBar\\ToolBar.xml", path, sizeof path)) return FALSE;
  return LoadButtons(path);
}

BOOL Toolbar::LoadButtons(const char* path) {
  std::string text;
  if (path == nullptr || !platform::ReadWholeFile(path, &text)) return FALSE;
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
  if (root == nullptr) return FALSE;
  // The walk starts at the root's first node: a comment placed first ends it.
  const TiXmlNode* first = root->FirstChild();
  for (const TiXmlElement* item = first != nullptr ? first->ToElement() : nullptr; item != nullptr;
       item = item->NextSiblingElement()) {
    const char* name = item->Attribute("Name");
    const char* animation = item->Attribute("Animation");
    const char* command = item->Attribute("Command");
    const char* shown = item->Attribute("ReConfirm");
    const char* tips = item->Attribute("Tips");
    if (name == nullptr || animation == nullptr || command == nullptr || shown == nullptr || tips == nullptr)
      continue;
    const int32_t code = std::atoi(command);
    AddButton(name, code, animation, tips, std::atoi(shown));
    LobbyTooltip::Instance().AddTool(0, 0, 0, 0, tips, GetShellWindow(), static_cast<UINT>(code), kTooltipFlags);
  }
  return TRUE;
}

engine::uiButton* Toolbar::AddButton(const char* name, int32_t command, const char* animation, const char* tips,
                                     int32_t shown) {
  auto button = std::make_unique<engine::uiButton>();
  if (!button->Create("工具条按钮", animation, this)) return nullptr;
  auto entry = std::make_unique<ToolbarEntry>();
  entry->button = button.get();
  entry->command = command;
  entry->animation = animation != nullptr ? animation : "";
  entry->name = name != nullptr ? name : "";
  entry->tips = tips != nullptr ? tips : "";
  entry->shown = shown;
  // Recorded before it is added: its position counts the buttons before it.
  buttons_.push_back(button.get());
  entries_.emplace(button.get(), std::move(entry));
  const POINT at = GetButtonPosition(buttons_.size() - 1);
  engine::uiButton* added = engine::AdoptChild(
      this, button.release(), [](engine::uiButton&) { return true; },
      [this](engine::uiButton& refused) {
        entries_.erase(&refused);
        buttons_.pop_back();
        engine::DeleteElement{}(refused);
      },
      at.x, at.y);
  if (added != nullptr) added->Show(FALSE);
  return added;
}

const ToolbarEntry* Toolbar::EntryOf(engine::uiButton* button) const {
  auto found = entries_.find(button);
  return found != entries_.end() ? found->second.get() : nullptr;
}

engine::uiButton* Toolbar::FindButton(int32_t command) {
  for (engine::uiButton* button : buttons_) {
    const ToolbarEntry* entry = EntryOf(button);
    if (entry->command == command && entry->shown == 1) return button;
  }
  return nullptr;
}

void Toolbar::SetButtonFlag(int32_t command, int32_t value) {
  for (engine::uiButton* button : buttons_) {
    ToolbarEntry& entry = *entries_.at(button);
    if (entry.command != command) continue;
    entry.shown = value;
    Relayout(availableWidth_);
    return;
  }
}

void Toolbar::SetAvailableWidth(int32_t width) {
  availableWidth_ = width;
  Relayout(width);
}

POINT Toolbar::GetButtonPosition(size_t index) {
  if (index >= buttons_.size()) return POINT{GetWidth(), 0};
  int32_t x = 0;
  for (size_t i = firstIndex_; i < index; ++i) {
    const ToolbarEntry* entry = EntryOf(buttons_[i]);
    if (entry->shown == 1) x += buttons_[i]->GetWidth() + spacing_;
  }
  const int32_t y = firstIndex_ < buttons_.size() ? (GetHeight() - buttons_[firstIndex_]->GetHeight()) / 2 : 0;
  return POINT{x, y};
}

void Toolbar::Relayout(int32_t width) {
  if (overflowMenu_) overflowMenu_->ClearItems();
  const int32_t limit = width - kEdge - (moreButton_ != nullptr ? moreButton_->GetWidth() : 0);
  bool overflowed = false;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    engine::uiButton* button = buttons_[i];
    ToolbarEntry& entry = *entries_.at(button);
    if (entry.shown == 0) {
      button->Show(FALSE);
      continue;
    }
    const POINT at = GetButtonPosition(i);
    button->Show(TRUE);
    button->SetPosition(at.x, at.y);
    if (at.x + button->GetWidth() >= limit) {
      entry.inBar = 0;
      button->Show(FALSE);
      if (overflowMenu_ && overflowMenu_->GetSafeHwnd() != 0)
        overflowMenu_->AppendItem(static_cast<UINT>(entry.command), entry.name.c_str(), -1, FALSE, 0);
      overflowed = true;
    } else {
      entry.inBar = 1;
    }
  }
  if (moreButton_ != nullptr) moreButton_->Show(overflowed);
}

int32_t Toolbar::GetContentWidth() {
  int32_t width = 0;
  for (engine::uiButton* button : buttons_) {
    if (EntryOf(button)->inBar == 1) width += (button->IsVisible() ? button->GetWidth() : 0) + spacing_;
  }
  return width + (moreButton_ != nullptr ? moreButton_->GetWidth() : 0) + kEdge;
}

void Toolbar::RefreshTooltips() {
  for (engine::uiButton* button : buttons_) {
    const ToolbarEntry* entry = EntryOf(button);
    if (entry->command != 0)
      LobbyTooltip::Instance().SetToolRectFromElement(button, GetShellWindow(), static_cast<UINT>(entry->command));
  }
}

void Toolbar::OnSize(int32_t width, int32_t height) {
  // The nine-part layout is not used.
  GUI::OnSize(width, height);
  if (moreButton_ == nullptr) return;
  moreButton_->SetPosition(width - moreButton_->GetWidth() - kEdge, height - moreButton_->GetHeight() - kEdge);
  moreButton_->BringToFront();
}

BOOL Toolbar::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!GUI::OnPaint(x, y, width, height)) return FALSE;
  detail::PaintChildrenClipped(this, RECT{x, y, x + width, y + height}, false);
  return FALSE;
}

void Toolbar::OpenOverflowMenu() {
  if (!overflowMenu_ || moreButton_ == nullptr) return;
  POINT at{};
  moreButton_->GetScreenPosition(&at);
  ClientToScreen(GetShellWindow(), &at);
  if (moreButton_->IsVisible()) at.y += moreButton_->GetHeight();
  const MenuColours colours = MenuColoursOfSkin();
  overflowMenu_->m_hotTop = colours.hotTop;
  overflowMenu_->m_hotBottom = colours.hotBottom;
  overflowMenu_->m_band = colours.band;
  overflowMenu_->m_border = colours.border;
  overflowMenu_->TrackPopup(at.x, at.y, CWnd::FromHandle(GetShellWindow()));
}

LRESULT Toolbar::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick) {
    if (sender == moreButton_) {
      OpenOverflowMenu();
      return 0;
    }
    const ToolbarEntry* entry = EntryOf(static_cast<engine::uiButton*>(sender));
    if (entry != nullptr) {
      if (const uint32_t command = ToolbarLobbyCommand(entry->command)) SendLobbyCommand(command, 1, 0);
      return 0;
    }
  }
  return NinePartFrame::OnNotify(sender, code, wparam, lparam);
}

}  // namespace lobby
