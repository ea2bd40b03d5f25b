/*
 * Shows the player's owned items in a row of cases, together with the gold and charm counts. The
 * catalogue's list of owned ids is the source, and first_shown_ is the position in it that the
 * first case shows. A change of holdings goes back to the start and refills the cases; the two
 * buttons move the window by one item.
 */
#include "frame/framework/item_view.h"

#include <cstdio>

#include "engine/file/paths.h"
#include "engine/resource/resource_manager.h"

namespace frame {

namespace {

constexpr char kViewText[] = "KW_ITEM_VIEW_TEXT";
constexpr char kViewPrev[] = "KW_ITEM_VIEW_BTN_PREV";
constexpr char kViewNext[] = "KW_ITEM_VIEW_BTN_NEXT";
constexpr char kCaseImage[] = "KW_ITEM_CASE_IMG";
constexpr char kCaseCount[] = "KW_ITEM_CASE_COUNT";

adapter::Element* FindChild(ConfigPanel* panel, int kind, const char* keyword) {
  return panel->FindControl(kMatchKind | kMatchKeyword, kind, 0, keyword, nullptr);
}

}  // namespace

int ItemCase::SetItem(uint32_t props_id, int32_t count) {
  if (!config()) return 0;
  char name[64];
  std::snprintf(name, sizeof name, "Items.Icons_%u", props_id);
  // The texture is loaded once per item and found by name afterwards: item 12 becomes
  // "Items.Icons_12", read from Res\Items\12.png.
  if (!engine::ResourceExists(engine::kResourceTexture, name)) {
    char relative[64], path[MAX_PATH];
    std::snprintf(relative, sizeof relative, "Res\\Items\\%u.png", props_id);
    engine::MakeEnginePath(relative, path, sizeof path);
    if (!engine::LoadResource(engine::kResourceTexture, name, path, 0)) return 0;
  }
  if (adapter::Element* image = FindChild(this, kKindGui, kCaseImage)) {
    if (!image->SetTexture(name, 0, 0, 0, 0, 0, 0, 255, 0, FALSE)) return 0;
  }
  // Stored only after the picture was accepted, so a failed call keeps the previous id and count.
  props_id_ = props_id;
  if (auto* text = static_cast<adapter::TextCtrl*>(FindChild(this, kKindTextCtrl, kCaseCount))) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", count);
    text->SetText(digits, 0);
  }
  Invalidate(nullptr, FALSE);
  return 1;
}

adapter::Element* ItemView::Child(int kind, const char* keyword) { return FindChild(this, kind, keyword); }

ItemCase* ItemView::GetCase(size_t index) const {
  if (!config() || index >= CaseCount()) return nullptr;
  // Gives null when the recorded control is not an ItemCase, so callers test the result.
  return dynamic_cast<ItemCase*>(RecordedAt(kKindCfgItemCase, index));
}

// Returns how many cases were used up, which is also the index of the first case left over.
size_t ItemView::FillCases(size_t first) {
  const std::vector<uint32_t>& owned = catalogue_.owned_ids();
  size_t i = 0;
  for (size_t at = first; at < owned.size() && i < CaseCount(); ++at, ++i) {
    if (ItemCase* c = GetCase(i)) c->SetItem(owned[at], catalogue_.GetOwnedCount(owned[at]));
  }
  return i;
}

void ItemView::OnHoldingsChanged(const PropsHoldings& holdings) {
  if (!config()) return;
  char text[1024] = {};
  const size_t used = std::snprintf(text, sizeof text, "元宝：%d\n", static_cast<int32_t>(holdings.counts.gold));
  std::snprintf(text + used, sizeof text - used, "魅力：%d  ", static_cast<int32_t>(holdings.counts.charm));
  if (auto* label = static_cast<adapter::TextCtrl*>(Child(kKindTextCtrl, kViewText))) label->SetText(text, 0);
  first_shown_ = 0;
  // Cases left over lose their own look.
  for (size_t i = FillCases(0); i < CaseCount(); ++i) {
    if (ItemCase* c = GetCase(i)) c->ClearLook();
  }
}

void ItemView::ShowFrom(uint32_t first) {
  if (!config()) return;
  const uint64_t n = catalogue_.owned_ids().size();
  // Only a full window is shown, so no case keeps an old item. With 10 items and 4 cases the last
  // allowed start is 6; with fewer items than cases the call changes nothing. The 64-bit sum can't
  // wrap.
  if (uint64_t{first} + CaseCount() > n) return;
  first_shown_ = first;
  FillCases(first);
}

LRESULT ItemView::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == adapter::kClickCode && sender) {
    if (sender == Child(kKindButton, kViewPrev)) {
      // The index is unsigned, so a step back from 0 has to stay at 0.
      ShowFrom(first_shown_ > 1 ? first_shown_ - 1 : 0);
      return 0;
    }
    if (sender == Child(kKindButton, kViewNext)) {
      ShowFrom(first_shown_ + 1);
      return 0;
    }
  }
  return ConfigPanel::OnNotify(sender, code, wparam, lparam);
}

}  // namespace frame
