/*
 * Loads the looks of card groups from XML, builds cards out of stacked layers and recycles idle
 * cards through a pool. The group table is filled on the first lookup and shared by all cards;
 * ApplyGroup reads it to dress the layers, then sets the frame, the fades and the size. A
 * selection or hover change only steers a FadeLayer, whose OnUpdate moves the opacity step by
 * step. A card with a pending code refuses SetCode until OnMoveFinished applies that code.
 */
#include "chess/controls/cards.h"

#include "chess/controls/card_hand.h"
#include "chess/controls/config_file.h"
#include "chess/controls/gui_ex.h"
#include "chess/engine/animation.h"
#include "chess/engine/gui_shell.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/path.h"
#include "utility/XmlDepth.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tinyxml.h>
#include <vector>

namespace chess::controls {

bool LoadEngineXml(const char* file_name, TiXmlDocument* document) {
  char path[MAX_PATH] = {};
  ::engine::MakeEnginePath(file_name, path, sizeof path);
  return utility::LoadXmlFileWithinDepth(document, platform::ToLinuxPath(path).c_str(), TIXML_ENCODING_LEGACY);
}

// --- the fading layer ---

BOOL FadeLayer::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  // An opacity chosen before creation has no look to act on, so it is applied here.
  Apply(opacity_);
  return TRUE;
}

void FadeLayer::Apply(uint8_t opacity) {
  opacity_ = opacity;
  SetLookAlpha(this, opacity);
}

BOOL FadeLayer::OnUpdate(float seconds) {
  if (speed_ != 0) {
    // The step counts per update, not per second. It is worked out in 32 bits, so 250 + 10 gives
    // 260 and is clamped to 255 rather than wrapping. In a range of 0 to 60, 55 + 10 stops at 60
    // and 3 - 5 stops at 0.
    int32_t next = opacity_ + speed_;
    if (speed_ > 0) next = std::min<int32_t>(next, maximum_);
    if (speed_ < 0 && next <= 0) next = minimum_;
    next = std::clamp(next, 0, 255);
    // speed_ stays set after a fade ends; this test keeps later updates from applying the same
    // opacity again.
    if (next != opacity_) Apply(static_cast<uint8_t>(next));
  }
  return uiStyleCtrl::OnUpdate(seconds);
}

void FadeLayer::SetAlphaRange(uint8_t a, uint8_t b) {
  // The two ends may come in either order. The current opacity is left as it is.
  maximum_ = std::max(a, b);
  minimum_ = std::min(a, b);
}

void FadeLayer::FadeIn(BOOL at_once) {
  if (!at_once) {
    speed_ = fadeIn_;
    return;
  }
  // Stops a fade still running, which would otherwise move the opacity away again on the next
  // update.
  speed_ = 0;
  Apply(maximum_);
}

void FadeLayer::FadeOut(BOOL at_once) {
  if (!at_once) {
    // fadeOut_ has to be negative, since OnUpdate adds it to the opacity.
    speed_ = fadeOut_;
    return;
  }
  speed_ = 0;
  Apply(minimum_);
}

// --- the card groups ---

namespace {

struct CardTable {
  std::map<uint8_t, CardResources> groups;
  // Kept apart from the map, so that a failed load with no groups is not tried again on every
  // lookup.
  bool loaded = false;
};

CardTable& Table() {
  static CardTable table;
  return table;
}

const CardTable& LoadedTable() {
  CardTable& table = Table();
  if (!table.loaded) LoadCardConfig();
  return table;
}

std::string AttrText(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  // A missing attribute becomes an empty string, as a std::string must not be built from null.
  // ApplyGroup skips empty names.
  return value != nullptr ? value : "";
}

}  // namespace

int LoadCardConfig() {
  CardTable& table = Table();
  // Set before reading, so a failure counts as loaded too; ResetCardGroupTable allows another try.
  table.loaded = true;
  table.groups.clear();
  TiXmlDocument document;
  if (!LoadEngineXml("CardConfig.XML", &document)) return 0;
  const TiXmlElement* root = document.RootElement();
  if (root == nullptr) return 0;
  const TiXmlElement* first = root->FirstChildElement("CardGroup");
  // Only the first element is looked up by tag. Its later siblings are all read as groups whatever
  // their tag, and each needs a GroupID.
  for (const TiXmlElement* group = first; group != nullptr; group = group->NextSiblingElement()) {
    const char* id = group->Attribute("GroupID");
    if (id == nullptr || *id == '\0') {
      ::engine::WriteLog(0, "[CARD_LOG]Load Card Prop Error : No GroupID ! ");
      // Groups read before the bad one stay in the table, although the result is 0.
      return 0;
    }
    // Only the low eight bits are kept, so "257" becomes key 1, and text without a leading number
    // becomes 0.
    const auto key = static_cast<uint8_t>(std::strtol(id, nullptr, 10) & 0xFF);
    // emplace keeps the first entry when a key comes twice.
    table.groups.emplace(key, CardResources{AttrText(*group, "ResShadows"), AttrText(*group, "ResSurface"),
                                            AttrText(*group, "ResChecked"), AttrText(*group, "ResOverlay"),
                                            AttrText(*group, "ResGlowBox")});
  }
  return 1;
}

const std::map<uint8_t, CardResources>& CardGroupTable() { return LoadedTable().groups; }

// The pointer leads into the shared table and is good only until that is reset or loaded again.
const CardResources* FindCardGroup(uint8_t group) {
  const auto& groups = CardGroupTable();
  auto it = groups.find(group);
  return it != groups.end() ? &it->second : nullptr;
}

void ResetCardGroupTable() {
  Table().groups.clear();
  Table().loaded = false;
}

// The size is that of the surface animation. Either output may be null, and on a result of 0 both
// are left untouched.
int GetCardSize(uint8_t group, int32_t* width, int32_t* height) {
  const CardResources* resources = FindCardGroup(group);
  if (resources == nullptr || resources->surface.empty()) return 0;
  ::chess::engine::Animation* animation = ::chess::engine::GetAnimation(resources->surface.c_str());
  if (animation == nullptr) return 0;
  if (width != nullptr) *width = animation->GetWidth();
  if (height != nullptr) *height = animation->GetHeight();
  return 1;
}

// --- the card ---

const EngineTypeInfo uiCard::kTypeInfo = {"uiCard", sizeof(uiCard), &GUI::kTypeInfo};
const EngineTypeInfo* uiCard::GetTypeInfo() const { return &kTypeInfo; }

// The three moves differ only in their curve; each starts from the card's current position.
BOOL uiCard::MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMovePath(MoveQueue(), POINT{GetX(), GetY()}, x, y, steps, append, MovePath::kLinear, 0.5);
}
BOOL uiCard::MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMovePath(MoveQueue(), POINT{GetX(), GetY()}, x, y, steps, append, MovePath::kAccelerated, 0.5);
}
BOOL uiCard::MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMovePath(MoveQueue(), POINT{GetX(), GetY()}, x, y, steps, append, MovePath::kDecelerated, 0.5);
}

BOOL uiCard::OnCreate(int32_t, int32_t) {
  // Made, added and kept away from the mouse; a failure undoes the layer.
  auto make = [this](auto* layer, const char* name, auto** field) {
    if (!layer->Create(name, 0, 0, this, 0) || !AddChild(layer, 0, 0)) {
      delete layer;
      return false;
    }
    layer->Enable(FALSE);
    *field = layer;
    return true;
  };
  // The chain stops at the first failure, and the layers after it are not even allocated.
  if (!make(new GUI, "牌面层", &shadow_) || !make(new GUI, "纸牌层", &face_) ||
      !make(new FadeLayer(128), "选中层", &checked_) || !make(new FadeLayer(128), "覆盖层", &overlay_) ||
      !make(new FadeLayer(128), "光晕层", &glow_))
    return FALSE;
  // Needs the layers in place, and runs at once so that a new card does not open with a fade.
  ApplyGroup(TRUE);
  return TRUE;
}

void uiCard::SetCode(uint8_t code) {
  if (pending_) return;
  code_ = code;
  // Code 1 shows frame 0, code 2 frame 1 and so on; code 0 shows the last frame.
  if (face_ != nullptr) face_->SetFrame(code == 0 ? kCardFrames - 1 : code - 1, TRUE, FALSE);
  char name[32];
  std::snprintf(name, sizeof name, "CARD[%d]", code);
  SetName(name);
}

int32_t uiCard::SetMoveSteps(int32_t steps) {
  const int32_t previous = moveSteps_;
  moveSteps_ = steps;
  return previous;
}

void uiCard::SetHome(const int32_t* x, const int32_t* y) {
  homePending_ = true;
  // Each coordinate falls back on its own to the current screen position.
  homeX_ = x != nullptr ? *x : GetScreenX();
  homeY_ = y != nullptr ? *y : GetScreenY();
}

void uiCard::GoHome() {
  if (!homePending_) return;
  // One SetHome serves one GoHome; a second call does nothing.
  homePending_ = false;
  SetScreenPosition(this, homeX_, homeY_);
}

int uiCard::SetOwner(GUI* element) {
  // The type test makes the cast below valid. A rejected element leaves the former owner in place,
  // so null does not clear it.
  if (element == nullptr || !element->IsKindOf(&uiPlayCards::kTypeInfo)) return 0;
  owner_ = static_cast<uiPlayCards*>(element);
  return 1;
}

uint8_t uiCard::SetSelected(BOOL selected, BOOL at_once) {
  const BOOL previous = selected_;
  selected_ = selected ? TRUE : FALSE;
  // Runs even when the state is unchanged. The result is the former state.
  OnSelectChanged(selected_, at_once);
  return static_cast<uint8_t>(previous);
}

void uiCard::BeginFlight(int32_t delay) {
  // Shifts the shadow layer for the flight; OnMoveFinished puts it back at (0, 0).
  if (shadow_ != nullptr) shadow_->SetPosition(5, 5);
  // The delay is made of filler entries in the move queue, one per count; zero or less adds none.
  for (int32_t i = 0; i < delay; ++i) MoveQueue().push_back(POINT{0, 0});
}

void uiCard::ApplyGroup(BOOL at_once) {
  const CardResources* resources = FindCardGroup(group_);
  if (resources == nullptr) return;
  if (group_ != previousGroup_) {
    const std::pair<GUI*, const std::string*> looks[] = {{shadow_, &resources->shadows},
                                                         {face_, &resources->surface},
                                                         {checked_, &resources->checked},
                                                         {overlay_, &resources->overlay},
                                                         {glow_, &resources->glowBox}};
    // A layer whose name is empty keeps the look it had.
    for (const auto& [layer, name] : looks)
      if (layer != nullptr && !name->empty()) layer->SetAnimation(name->c_str(), 0, 0, TRUE);
    previousGroup_ = group_;
  }
  // Comes after the looks, so the frame is picked on the new face.
  SetCode(code_);
  for (FadeLayer* tint : {checked_, overlay_}) {
    if (tint == nullptr) continue;
    tint->SetAlphaRange(0, 60);
    // The steps come to 10 and -5: the tint rises from 0 to 60 in 6 updates and falls back in 12.
    tint->SetFadeSteps(std::min(10, 60), -std::min(5, 60));
  }
  OnSelectChanged(selected_, at_once);
  if (overlay_ != nullptr) overlay_->FadeOut(TRUE);
  if (glow_ != nullptr) {
    // The mouse may already rest on the card, in which case no enter event would come to light the
    // glow.
    const bool hovered = GetShell() != nullptr && GetShell()->GetHoverElement() == this;
    hovered ? glow_->FadeIn(TRUE) : glow_->FadeOut(TRUE);
  }
  SetSize(face_ != nullptr ? face_->GetWidth() : 0, face_ != nullptr ? face_->GetHeight() : 0);
}

void uiCard::OnSelectChanged(BOOL selected, BOOL at_once) {
  // Before creation only selected_ is kept; ApplyGroup shows it once the layers exist.
  if (checked_ == nullptr) return;
  selected ? checked_->FadeIn(at_once) : checked_->FadeOut(at_once);
}

void uiCard::NotifyClick(int32_t state) {
  Notify(kNotifyCardClick, static_cast<WPARAM>(state), static_cast<LPARAM>(code_));
}

void uiCard::OnMouseEnter() {
  if (glow_ != nullptr) glow_->FadeIn(TRUE);
}

void uiCard::OnMouseLeave() {
  if (glow_ != nullptr) glow_->FadeOut(FALSE);
}

void uiCard::OnLButton(int32_t x, int32_t y, int32_t state) {
  GUI::OnLButton(x, y, state);
  if (state == ::chess::engine::kButtonClick || state == ::chess::engine::kButtonDoubleClick) NotifyClick(state);
}

void uiCard::OnMoveFinished() {
  if (shadow_ != nullptr) shadow_->SetPosition(0, 0);
  if (pending_) {
    // Must be cleared before SetCode, which returns at once while a code is pending.
    pending_ = false;
    SetCode(pendingCode_);
  }
  // A step count from SetMoveSteps therefore lasts until the next landing. The notification comes
  // last, so its receiver finds the new code in place.
  moveSteps_ = kCardMoveSteps;
  Notify(kNotifyCardLanded, 0, 0);
}

// --- the pool ---

namespace {

std::vector<std::unique_ptr<uiCard>>& Pool() {
  static std::vector<std::unique_ptr<uiCard>> pool;
  return pool;
}

}  // namespace

uiCard* AcquireCard() {
  auto& pool = Pool();
  if (!pool.empty()) {
    // Ownership passes to the caller, and pop_back then drops the emptied slot. This function does
    // not reset a reused card, so its group, code and selection are for the caller to set.
    uiCard* card = pool.back().release();
    pool.pop_back();
    return card;
  }
  auto card = std::make_unique<uiCard>();
  if (!card->Create("单牌", 0, 0, nullptr, 0)) return nullptr;
  return card.release();
}

// Returns a card to the pool, which owns it from then on. Releasing the same card twice would give
// it two owners and a double delete. Null and other element types are ignored.
void ReleaseCard(GUI* element) {
  if (element == nullptr || !element->IsKindOf(&uiCard::kTypeInfo)) return;
  auto* card = static_cast<uiCard*>(element);
  // A leftover pending code would make the next user's SetCode calls do nothing, and leftover
  // moves would carry the card off.
  card->ClearPending();
  card->MoveQueue().clear();
  if (GUI* parent = card->GetParent()) {
    parent->Invalidate(nullptr, TRUE);
    card->RemoveFromParent(FALSE);
  }
  Pool().emplace_back(card);
}

size_t CardPoolSize() { return Pool().size(); }

// Deletes the idle cards only; those handed out by AcquireCard are not in the pool.
void DestroyCardPool() { Pool().clear(); }

}  // namespace chess::controls
