/*
 * Shows a player's props as a row of five cases and turns clicks on them into actions. ItemView
 * reads the owned ids and counts from PlayerProps, whose observer calls ShowPage(0); ShowPage then
 * gives each ItemCase one prop or clears it. A left button released over a filled case climbs the
 * parent chain to the ItemView, where UseItem picks a notice, a window command or a notification
 * by id. The PlayerProps given to Init must outlive the panel or be replaced by another Init,
 * because the destructor still calls it.
 */
#include "item_view.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "add_part.h"
#include "panel/GameCatalogObject.h"
#include "engine/file/work_folders.h"
#include "engine/resource/resource_manager.h"
#include "props/player_props.h"
#include "platform/kernel/file.h"
#include "platform/user/winuser.h"

namespace TableRoomOne {

namespace {

constexpr char kUseOnPlayer[] = "请在房间内右键点击玩家或者在游戏中选择玩家使用!";
constexpr char kUseInMall[] = "请登录道具商城网页选择道具箱中的道具使用!";
constexpr char kUseInMallBank[] = "请登录道具商城网页选择道具箱中的道具使用，选择财富房间中银行查看余额!";

// A child at (x, y).
template <class Element, class Make>
Element* AddAt(engine::GUI* parent, int x, int y, Make make) {
  // A null element is handed back unplaced, and the OnCreate methods turn it into their own FALSE.
  Element* element = AddPart<Element>(parent, make);
  if (element) element->SetPosition(x, y);
  return element;
}

}  // namespace

// ---- case ----------------------------------------------------------------------

const engine::EngineTypeInfo ItemCase::kTypeInfo = {"ItemCase", sizeof(ItemCase), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* ItemCase::GetTypeInfo() const { return &kTypeInfo; }

BOOL ItemCase::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  text_ = AddAt<engine::uiTextCtrl>(this, 1, 1, [](engine::uiTextCtrl& e) { return e.Create("道具数", 0, 0, nullptr, 0) != FALSE; });
  if (!text_) return FALSE;
  text_->Show(FALSE);
  text_->Enable(FALSE);
  text_->SetTextColor(0xFF000000u);
  text_->record()->secondColor = 0x80FFFFFFu;
  return TRUE;
}

void ItemCase::SetItem(uint32_t id, uint32_t count) {
  char name[64];
  std::snprintf(name, sizeof name, "Items.Icons_%u", id);
  // Once an id's picture is loaded, later cases with that id find it by name and skip the disk. Id
  // 50 gives the name "Items.Icons_50" and the file Theme\Props\50.png.
  if (!engine::ResourceExists(engine::kResourceTexture, name)) {
    char relative[MAX_PATH];
    std::snprintf(relative, sizeof relative, "Theme\\Props\\%u.png", id);
    char path[MAX_PATH] = {};
    const bool loaded = engine::GetAreaDirPath(relative, path, sizeof path) &&
                        GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES &&
                        engine::LoadResource(engine::kResourceTexture, name, path, 0);
    // Runs when one of the three steps above failed: no area path, no file there, or a file that
    // did not load. Its own result is not kept, since the lookup below decides between icon and
    // fallback.
    if (!loaded && engine::GetWorkDirPath(relative, path, sizeof path) &&
        GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
      engine::LoadResource(engine::kResourceTexture, name, path, 0);
  }
  // The case keeps its size whatever picture it gets: the size is read before the look changes and
  // set again afterwards.
  const int32_t width = GetWidth(), height = GetHeight();
  if (engine::ResourceExists(engine::kResourceTexture, name) && SetTexture(name, 0, 0, 0, 0, 0, 0, 255, 0, FALSE)) {
    look_ = name;
  } else {
    SetAnimation("Items.ItemIcon", 0, 0, FALSE);
    look_ = "Items.ItemIcon";
  }
  SetSize(width, height);
  id_ = id, count_ = count;
  if (text_) text_->SetTextFormat("%d", static_cast<int32_t>(count));
  char element[64];
  std::snprintf(element, sizeof element, "ItemCase<ID:%d>", static_cast<int32_t>(id));
  SetName(element);
}

void ItemCase::Clear() {
  // The zero count also makes OnLButton ignore clicks on this case.
  id_ = 0, count_ = 0;
  if (text_) text_->ClearText();
  const int32_t width = GetWidth(), height = GetHeight();
  ClearLook();
  SetSize(width, height);
  look_.clear();
}

void ItemCase::OnMouseEnter() {
  GUI::OnMouseEnter();
  if (text_) text_->Show(TRUE);
}

void ItemCase::OnMouseLeave() {
  GUI::OnMouseLeave();
  if (text_) text_->Show(FALSE);
}

void ItemCase::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  GUI::OnLButton(local_x, local_y, state);
  if (state != engine::kButtonUp || count_ == 0) return;
  // The case holds no pointer to its panel, so it looks upwards for the nearest ItemView. The kind
  // test is what makes the cast below valid, and without such a parent the click does nothing.
  for (GUI* parent = GetParent(); parent; parent = parent->GetParent()) {
    if (parent->IsKindOf(&ItemView::kTypeInfo)) {
      static_cast<ItemView*>(parent)->UseItem(id_);
      return;
    }
  }
}

// ---- panel -----------------------------------------------------------------------

const engine::EngineTypeInfo ItemView::kTypeInfo = {"ItemView", sizeof(ItemView), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* ItemView::GetTypeInfo() const { return &kTypeInfo; }

ItemView::~ItemView() {
  // The observer captures this, so it is taken back here; a later change of the props would
  // otherwise call into a destroyed panel.
  if (props_) props_->SetObserver(nullptr);
}

BOOL ItemView::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  auto button = [this](const char* name, const char* look, int x, int y) {
    return AddAt<engine::uiButton>(this, x, y,
                                     [&](engine::uiButton& e) { return e.Create(name, look, this) != FALSE; });
  };
  if (!(previous_ = button("向前按钮", "Items.ButtonPrev", 68, 11))) return FALSE;
  if (!(next_ = button("向后按钮", "Items.ButtonNext", 256, 11))) return FALSE;
  if (!(refresh_ = button("刷新按钮", "Items.ButtonUpdate", 254, 16))) return FALSE;
  refresh_->Show(FALSE);
  for (int n = 0; n < kCases; ++n) {
    // Five cases, 35 apart: x is 82, 117, 152, 187 and 222.
    cases_[n] = AddAt<ItemCase>(this, 82 + 35 * n, 12, [](ItemCase& e) {
      return e.CreateWithAnimation("ItemCase", "Items.ItemCase", 0, 0, nullptr, 0) != FALSE;
    });
    if (!cases_[n]) return FALSE;
  }
  caption_ = AddAt<engine::uiTextCtrl>(this, 8, 55, [](engine::uiTextCtrl& e) { return e.Create("道具信息", 0, 0, nullptr, 0) != FALSE; });
  if (!caption_) return FALSE;
  caption_->SetText("道具信息", 0);
  caption_->Enable(FALSE);
  return TRUE;
}

void ItemView::Init(PlayerProps* props, std::function<void(const char*, uint32_t)> notice) {
  // The previous props must stop calling this panel before the pointer to them is overwritten.
  if (props_) props_->SetObserver(nullptr);
  props_ = props;
  notice_ = std::move(notice);
  // A change of the props goes back to the first page, since the old position may no longer fit
  // the new list. Init itself draws nothing; the cases fill when the observer runs or ShowPage is
  // called.
  if (props_) props_->SetObserver([this] { ShowPage(0); });
}

void ItemView::ShowPage(int first) {
  const std::vector<uint32_t> empty;
  const std::vector<uint32_t>& ids = props_ ? props_->owned_ids() : empty;
  const int n = static_cast<int>(ids.size());
  // With 8 props the last valid start is 3, so a request for 7 becomes 3 and one for -1 becomes 0.
  // With five or fewer the start is 0, which also keeps clamp from getting an upper bound below
  // its lower one.
  first_ = n > kCases ? std::clamp(first, 0, n - kCases) : 0;
  int filled = 0;
  // The case pointers are null until OnCreate has made them, hence the test before each use.
  for (int i = first_; i < n && filled < kCases; ++i, ++filled)
    if (cases_[filled]) cases_[filled]->SetItem(ids[static_cast<size_t>(i)], props_->Count(ids[static_cast<size_t>(i)]));
  // Cases beyond the end of the list are emptied, or they would still show and offer props from
  // the page before.
  for (int left = filled; left < kCases; ++left)
    if (cases_[left]) cases_[left]->Clear();
  Invalidate(nullptr, TRUE);
}

void ItemView::Notice(const char* text) {
  // Calling an empty std::function throws, so without a receiver the text is dropped.
  if (notice_) notice_(text, kRoomNoticeKind);
}

void ItemView::UseItem(uint32_t id) {
  switch (id) {
    case 50:
    case 51:
    case 70:
    case 71:
      Notice(kUseOnPlayer);
      return;
    case 1:
    case 2:
      Notice(kUseInMall);
      return;
    case 301:
      SendMessageA(GetShellWindow(), WM_COMMAND, kCommandUseLoudspeaker, 0);
      return;
    case 304: {
      char address[1024] = {};
      // One byte less than the buffer is offered, so the last zero stays as terminator. The
      // address only decides whether the command is sent; it is not passed along. Without a
      // catalog or an address the click has no effect.
      if (catalog_ && catalog_->GetWebUrl(kLoudspeakerPageUrlId, address, sizeof address - 1) && address[0])
        SendMessageA(GetShellWindow(), WM_COMMAND, kCommandLoudspeakerPage, 0);
      return;
    }
    case 5:
      Notify(kNotifyScoreReset, 0, 0);
      return;
    default:
      // Ids 52 to 62 get the text that also mentions the bank: 60 does, 63 gets the plain one.
      Notice(id >= 52 && id <= 62 ? kUseInMallBank : kUseInMall);
      return;
  }
}

LRESULT ItemView::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick) {
    if (sender == previous_) {
      // The row moves by one prop, not by five, and stays at 0 when already there.
      ShowPage(first_ > 0 ? first_ - 1 : 0);
      return 0;
    }
    if (sender == next_) {
      // No upper check is needed here because ShowPage clamps: with 8 props and first_ at 3,
      // asking for 4 shows 3 again.
      ShowPage(first_ + 1);
      return 0;
    }
    if (sender == refresh_) {
      // This only asks for a reload; the cases change later, when the props call their observer.
      Notify(kNotifyReloadProps, 100, 0);
      return 0;
    }
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

}  // namespace TableRoomOne
