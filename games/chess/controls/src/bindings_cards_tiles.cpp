/*
 * Turns the attributes of card, tile, clock, message and props nodes into working controls. A kind
 * number picks a configuration maker and a control maker; the configuration takes its values
 * through the attribute tables or, for PlayerMahCfg, through code of its own. The control's
 * CreateSelf then receives that configuration, creates the element, applies the values and lays it
 * out. Controls with named children find them by key, either once in CreateChildren after the base
 * has made them or afresh at each use. The casts from GuiCfg to a concrete configuration are
 * unchecked, so both makers have to agree on each kind.
 */
#include "chess/controls/card_tile_bindings.h"

#include "chess/controls/zoom_back.h"

#include "chess/engine/resource_manager.h"
#include "engine/file/paths.h"
#include "engine/pool/object_pools.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace chess::controls {

namespace eng = ::chess::engine;
using F = FieldForm;

namespace {
// The face part of a player card: a zoomed background (it answers as GUI).
uiZoomBack* FaceOf(GUI* control) { return dynamic_cast<uiZoomBack*>(control); }
}  // namespace

// --- attribute tables ---

const FieldRule<PlayCardFields> PlayCardFields::kRules[14] = {
    {"PopupSpacing", F::kNumber, &PlayCardFields::popupSpacing},
    {"ColsSpacing", F::kNumber, &PlayCardFields::colsSpacing},
    {"LineSpacing", F::kNumber, &PlayCardFields::lineSpacing},
    {"LineLimit", F::kNumber, &PlayCardFields::lineLimit},
    {"FlyStyle", F::kFlag, &PlayCardFields::flyStyle},
    {"FlyRate", F::kNumber, &PlayCardFields::flyRate},
    {"MaxFlyRate", F::kNumber, &PlayCardFields::maxFlyRate},
    {"MinFlyRate", F::kNumber, &PlayCardFields::minFlyRate},
    {"HorAlignType", F::kNumber, &PlayCardFields::horAlignType},
    {"VerAlignType", F::kNumber, &PlayCardFields::verAlignType},
    {"CheckRect", F::kFlag, &PlayCardFields::checkRect},
    {"DefGroupID", F::kByte, &PlayCardFields::defGroupId},
    {"FlyMode", F::kText, &PlayCardFields::flyMode},
    {"FlyReal", F::kFlag, &PlayCardFields::flyReal},
};

// The length has to match the declaration in the fields struct, here and in the other tables.
// Raising it without adding a row would leave a zero-filled rule at the end, and SetExtraAttribute
// would hand its null key to strcmp.
const FieldRule<CardsListFields> CardsListFields::kRules[10] = {
    {"TextColor", F::kInteger, &CardsListFields::textColor},
    {"BackColor", F::kInteger, &CardsListFields::backColor},
    {"ColsSpacing", F::kNumber, &CardsListFields::colsSpacing},
    {"DefGroupID", F::kByte, &CardsListFields::defGroupId},
    {"ResHint", F::kText, &CardsListFields::resHint},
    {"ResBtnClose", F::kText, &CardsListFields::resBtnClose},
    {"FontName", F::kText, &CardsListFields::fontName},
    {"FontSize", F::kNumber, &CardsListFields::fontSize},
    {"Style", F::kInteger, &CardsListFields::style},
    {"StyleEx", F::kInteger, &CardsListFields::styleEx},
};

// "EndPoint" is the one pair in these tables: a single attribute text fills both x and y, which
// BoundGuiEx passes to SetEffect as two arguments.
const FieldRule<GuiExFields> GuiExFields::kRules[6] = {
    {"Move", F::kFlag, &GuiExFields::move},
    {"Fade", F::kFlag, &GuiExFields::fade},
    {"RangType", F::kNumber, &GuiExFields::rangType},
    {"EndPoint", F::kPair, &GuiExFields::endPoint},
    {"FadeInFrame", F::kNumber, &GuiExFields::fadeInFrame},
    {"FadeOutFrame", F::kNumber, &GuiExFields::fadeOutFrame},
};

const FieldRule<MahFields> MahFields::kRules[2] = {
    {"GroupID", F::kByte, &MahFields::groupId},
    {"GatherID", F::kByte, &MahFields::gatherId},
};

// Shared by kinds 22, 23 and 27, so a row added or changed here reaches the hand, the combination
// and the showing tiles alike.
const FieldRule<WordFields> WordFields::kRules[4] = {
    {"GroupID", F::kByte, &WordFields::groupId},
    {"GatherID", F::kByte, &WordFields::gatherId},
    {"VerArr", F::kFlag, &WordFields::verArr},
    {"BackOrder", F::kFlag, &WordFields::backOrder},
};

const FieldRule<SeatFields> SeatFields::kRules[2] = {
    {"GroupID", F::kByte, &SeatFields::groupId},
    {"Local", F::kByte, &SeatFields::local},
};

const FieldRule<GroupFields> GroupFields::kRules[1] = {{"GroupID", F::kByte, &GroupFields::groupId}};
const FieldRule<MahClockFields> MahClockFields::kRules[1] = {{"MaxPlayer", F::kByte, &MahClockFields::maxPlayer}};
const FieldRule<BufferFields> BufferFields::kRules[2] = {
    {"DisX", F::kNumber, &BufferFields::disX},
    {"DisY", F::kNumber, &BufferFields::disY},
};
// Shared by the tip and the player face; both hand the value to SetDelay, so it is a time in
// milliseconds.
const FieldRule<ElapseFields> ElapseFields::kRules[1] = {{"ElapseTime", F::kInteger, &ElapseFields::elapseTime}};
const FieldRule<MessageBoxFields> MessageBoxFields::kRules[1] = {
    {"ReverseCenter", F::kFlag, &MessageBoxFields::reverseCenter}};
const FieldRule<PropViewFields> PropViewFields::kRules[1] = {{"CaseCnt", F::kByte, &PropViewFields::caseCnt}};

// --- "PlayerMah" ---

void PlayerMahCfg::ResetRecord() {
  GuiCfg::ResetRecord();
  // These values also serve as fallbacks: ReadExtraAttributes passes the current group and seat as
  // the default for an absent attribute, so without the reset a reused record would keep those of
  // the node before.
  groupId_ = 1;
  local_ = 1;
  meld_ = hand_ = MahLayoutWord{0, 0, 0, 0};
}

// Runs from general to specific. The group and the seat come first because the table lookup
// depends on them, then the layout words of that seat, and last the single attributes that
// override parts of those words.
bool PlayerMahCfg::ReadExtraAttributes() {
  ReadByteAttr("GroupID", &groupId_, groupId_);
  ReadByteAttr("Local", &local_, local_);
  MahLayoutWord meld{groupId_, 0, 0, 0}, hand{groupId_, 0, 0, 0};
  // Both lookups work on local copies, so the two words are taken together or not at all. If one
  // seat entry is missing, meld_ and hand_ stay as they were, and the attributes below still apply
  // to them.
  if (SeatWord(SeatTable::kPlayerMeld, local_, &meld) && SeatWord(SeatTable::kPlayerHand, local_, &hand)) {
    meld_ = meld;
    hand_ = hand;
  }
  for (const char* name : {"CGroupID", "CGatherID", "CVerArr", "CBackOrder", "SGroupID", "SGatherID", "SVerArr",
                           "SBackOrder"})
    SetWordAttribute(name, Attr(name));
  return true;
}

// The first letter selects the word, C for the meld and S for the hand, and the rest selects the
// part: "CGatherID" sets meld_.gather, "SVerArr" sets hand_.vertical. Other names that happen to
// begin with C or S match no part and give false without a change.
bool PlayerMahCfg::SetWordAttribute(const char* name, const char* value) {
  if (name == nullptr || (name[0] != 'C' && name[0] != 'S')) return false;
  MahLayoutWord& word = name[0] == 'C' ? meld_ : hand_;
  const char* part = name + 1;
  if (std::strcmp(part, "GroupID") == 0) return ParseGuiByte(value, &word.group, word.group);
  if (std::strcmp(part, "GatherID") == 0) return ParseGuiByte(value, &word.gather, word.gather);
  bool flag = false;
  uint8_t* field = std::strcmp(part, "VerArr") == 0 ? &word.vertical : std::strcmp(part, "BackOrder") == 0 ? &word.backOrder : nullptr;
  if (field == nullptr || value == nullptr) return false;
  // The old value is the default, so a text that ParseGuiFlag doesn't accept need not lose it. The
  // byte is then written as exactly 0 or 1.
  ParseGuiFlag(value, &flag, *field != 0);
  *field = flag ? 1 : 0;
  return true;
}

// Sets just the named value. Unlike ReadExtraAttributes it doesn't look the seat up again, so a
// new "GroupID" or "Local" leaves both layout words alone. The result of SetWordAttribute is
// dropped on purpose of the return rule here: unknown names also give true.
bool PlayerMahCfg::SetExtraAttribute(const char* name, const char* value) {
  if (name == nullptr) return true;
  if (std::strcmp(name, "GroupID") == 0) ParseGuiByte(value, &groupId_, groupId_);
  if (std::strcmp(name, "Local") == 0) ParseGuiByte(value, &local_, local_);
  SetWordAttribute(name, value);
  return true;
}

// --- cards and the effect element ---

bool BoundPlayCard::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  // An empty resource name goes in, since this control is created without an animation. The lambda
  // holds references to the locals, which is fine as long as CreateOrRenew calls it before
  // returning and doesn't keep it.
  if (!CreateOrRenew(*cfg, parent, std::string(), 0,
                     [&] { return Create(cfg->GetCaption().c_str(), 0, 0, parent, 0) != FALSE; }) ||
      !AttachCreated(parent, true))
    return false;
  const PlayCardFields& f = static_cast<PlayCardCfg*>(cfg)->fields();
  SetRaise(f.popupSpacing);
  SetSpacing(f.colsSpacing);
  SetRowStep(f.lineSpacing);
  SetCardsPerRow(f.lineLimit);
  SetDealSteps(f.flyRate);
  SetMaxDealSteps(f.maxFlyRate);
  SetMinDealSteps(f.minFlyRate);
  SetAnimate(f.flyStyle ? 1 : 0);
  SetVerAlign(f.horAlignType);
  SetHorAlign(f.verAlignType);
  SetRubberBand(f.checkRect ? 1 : 0);
  std::vector<int32_t> modes;
  // Splits a comma-separated list of modes. For "1,3" the first pass reads "1" and moves to 2, the
  // second finds no comma, so min replaces npos with the size 3, reads "3" and moves to 4, which
  // ends the loop. The condition uses <= so that a trailing comma still yields a last, empty
  // entry; substr accepts a start equal to the size but throws beyond it. An empty text gives an
  // empty list.
  for (size_t at = 0; !f.flyMode.empty() && at <= f.flyMode.size();) {
    const size_t comma = std::min(f.flyMode.find(',', at), f.flyMode.size());
    int32_t mode = 0;
    ParseGuiNumber(f.flyMode.substr(at, comma - at).c_str(), &mode, 0);
    modes.push_back(mode);
    at = comma + 1;
  }
  SetDealModes(modes);
  SetGroup(f.defGroupId, FALSE);
  SetRevealTaken(f.flyReal ? 1 : 0);
  return GuiBinder::Layout();
}

// Besides the cards, the pending notification is reset to 0, so a value set for the old cards
// doesn't outlast them.
bool BoundPlayCard::OnRelease() {
  ClearCards(FALSE);
  SetPendingNotify(0);
  return true;
}

bool BoundCardsList::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  const CardsListFields& f = static_cast<CardsListCfg*>(cfg)->fields();
  // Here the values are applied before the element is created, whereas BoundPlayCard applies its
  // own afterwards. The font is the exception and is made once creation and attachment have
  // succeeded, so a failed creation leaves no new font behind.
  SetCaptionColor(f.textColor);
  SetCaptionBackColor(f.backColor);
  SetColumnSpacing(f.colsSpacing);
  SetGroup(f.defGroupId);
  SetHintStyle(f.resHint);
  SetCloseStyle(f.resBtnClose);
  if (!CreateOrRenew(*cfg, parent, cfg->GetRes(), 0, [&] {
        return CreateWithAnimation(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), 0, 0, parent, 0) != FALSE;
      }) ||
      !AttachCreated(parent, true))
    return false;
  font_.Make(f.fontName, f.fontSize, f.style, f.styleEx);
  return GuiBinder::Layout();
}

bool BoundCardsList::OnRelease() {
  // Counterpart of font_.Make in CreateSelf.
  font_.Release();
  return true;
}

bool BoundGuiEx::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateFromRes(*cfg, parent)) return false;
  const GuiExFields& f = static_cast<GuiExCfg*>(cfg)->fields();
  // The effect is set up between creation and AttachCreated, so it is already in place when the
  // element is attached and laid out.
  SetEffect(f.move, f.fade, f.rangType, f.endPoint.x, f.endPoint.y, f.fadeInFrame, f.fadeOutFrame);
  return AttachCreated(parent, true) && GuiBinder::Layout();
}

// --- tiles ---

bool BoundMah::CreateSelf(GuiCfg* cfg, GUI* parent) {
  // The pattern of the tile controls: plain creation first, then the setters with their last
  // argument FALSE, then one ForceLayout at the end that covers all of the changes.
  if (!CreatePlain(cfg, parent, false)) return false;
  const MahFields& f = static_cast<MahCfg*>(cfg)->fields();
  SetGroup(f.groupId, FALSE);
  SetGather(f.gatherId, FALSE);
  return ForceLayout();
}

bool BoundHandMah::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (!CreatePlain(cfg, parent, false)) return false;
  // Passes TRUE where the combination and showing tiles, which read the same WordCfg, pass FALSE.
  // Keep the difference when merging these functions.
  SetLayoutWord(static_cast<WordCfg*>(cfg)->fields().Word(), TRUE);
  return ForceLayout();
}

bool BoundCombMah::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (!CreatePlain(cfg, parent, false)) return false;
  SetLayoutWord(static_cast<WordCfg*>(cfg)->fields().Word(), FALSE);
  return ForceLayout();
}

bool BoundShowingMah::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (!CreatePlain(cfg, parent, false)) return false;
  SetLayoutWord(static_cast<WordCfg*>(cfg)->fields().Word(), FALSE);
  return ForceLayout();
}

bool BoundOutMah::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (!CreatePlain(cfg, parent, false)) return false;
  const SeatFields& f = static_cast<SeatCfg*>(cfg)->fields();
  SetGroup(f.groupId, FALSE);
  SetSeat(f.local, FALSE);
  return ForceLayout();
}

bool BoundWallMah::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (!CreatePlain(cfg, parent, false)) return false;
  const SeatFields& f = static_cast<SeatCfg*>(cfg)->fields();
  SetGroup(f.groupId, FALSE);
  SetSeat(f.local, FALSE);
  return ForceLayout();
}

bool BoundCombMahList::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (!CreatePlain(cfg, parent, false)) return false;
  SetGroup(static_cast<GroupCfg*>(cfg)->fields().groupId, FALSE);
  return ForceLayout();
}

bool BoundPlayerMah::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (!CreatePlain(cfg, parent, false)) return false;
  const auto& c = *static_cast<PlayerMahCfg*>(cfg);
  // The seat goes in before the two words. The words already contain the seat's table entry with
  // the node's overrides on top, so they are set last and aren't replaced by anything after them.
  SetSeat(c.groupId(), c.local());
  SetMeldWord(c.meldWord(), FALSE);
  SetHandWord(c.handWord(), FALSE);
  return ForceLayout();
}

// --- the turn clock ---

bool BoundMahClock::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateOnRes(cfg, parent, true) && ForceLayout();
}

// Gives 0 before a configuration is set. ShowSeat then finds no marker to change, since its loop
// has no passes.
uint32_t BoundMahClock::MaxPlayer() const {
  return GetCfg() != nullptr ? static_cast<const MahClockCfg*>(GetCfg())->fields().maxPlayer : 0;
}

void BoundMahClock::ShowSeat(uint32_t index, bool show) {
  // An index at or above the player count means all markers. The recursion goes one level deep,
  // because i stays below MaxPlayer and takes the path for a single marker.
  if (index >= MaxPlayer()) {
    for (uint32_t i = 0; i < MaxPlayer(); ++i) ShowSeat(i, show);
    return;
  }
  char key[32];
  std::snprintf(key, sizeof key, "%s%u", "KW_ASPECT_", index);
  GUI* marker = GetControlByKey(key);
  if (marker == nullptr) return;
  marker->Show(show ? TRUE : FALSE);
  GuiBinder::Layout();
}

void BoundMahClock::PointToSeat(uint32_t index) {
  // MaxPlayer() is the index for all. With 4 players, PointToSeat(2) hides the markers 0 to 3 and
  // then shows "KW_ASPECT_2".
  ShowSeat(MaxPlayer(), false);
  ShowSeat(index, true);
}

void BoundMahClock::SetNumber(uint32_t n) {
  GUI* left = GetControlByKey("KW_LEFT_NUM");
  GUI* right = GetControlByKey("KW_RIGHT_NUM");
  // Both elements must exist and be uiNumber before either is changed, so the clock doesn't end up
  // with one new digit and one old. The type check also has to precede the static_casts below.
  if (left == nullptr || right == nullptr || !left->IsKindOf(&uiNumber::kTypeInfo) ||
      !right->IsKindOf(&uiNumber::kTypeInfo))
    return;
  // Splits the value into tens and units: 37 gives 3 on the left and 7 on the right, and 5 gives 0
  // and 5, so the leading zero is shown.
  static_cast<uiNumber*>(left)->SetNumber(static_cast<int32_t>(n / 10), 0, 0);
  static_cast<uiNumber*>(right)->SetNumber(static_cast<int32_t>(n % 10), 0, 0);
  left->Show(TRUE);
  right->Show(TRUE);
  GuiBinder::Layout();
}

// --- tip, message, player and props ---

bool BoundBuffer::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateFromRes(*cfg, parent)) return false;
  const BufferFields& f = static_cast<BufferCfg*>(cfg)->fields();
  // The gaps have to be known before ArrangeAndLayout, which places the children with them.
  SetGaps(f.disX, f.disY);
  return AttachCreated(parent, true) && ArrangeAndLayout();
}

bool BoundBuffer::ArrangeAndLayout() {
  Arrange();
  GuiBinder::Layout();
  return true;
}

bool BoundTip::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateFromRes(*cfg, parent) || !AttachCreated(parent, true)) return false;
  SetDelay(static_cast<uint32_t>(static_cast<ElapseCfg*>(cfg)->fields().elapseTime));
  return GuiBinder::Layout();
}

bool BoundTip::CreateChildren() {
  // The base call creates the children, so the key lookup must follow it. A missing text, or one
  // of another type, stores null, and SetTipText then answers 0.
  if (!GuiBinder::CreateChildren()) return false;
  GUI* text = GetControlByKey("KW_TIP_TEXT");
  SetTextCtrl(text != nullptr && text->IsKindOf(&eng::uiTextCtrl::kTypeInfo) ? static_cast<eng::uiTextCtrl*>(text)
                                                                              : nullptr);
  return true;
}

bool BoundMessageBox::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateFromRes(*cfg, parent) || !AttachCreated(parent, true)) return false;
  SetReCentre(static_cast<MessageBoxCfg*>(cfg)->fields().reverseCenter);
  return GuiBinder::Layout();
}

bool BoundMessageBox::CreateChildren() {
  if (!GuiBinder::CreateChildren()) return false;
  // The order is that of the box's button slots: 0 OK, 1 cancel, 2 close. A key without a control
  // leaves its slot unchanged, so a box may have fewer than three buttons.
  const char* keys[] = {"KW_MESSAGE_BOX_OK", "KW_MESSAGE_BOX_CANCEL", "KW_MESSAGE_BOX_CLOSE"};
  for (int i = 0; i < 3; ++i)
    if (GUI* button = GetControlByKey(keys[i])) SetButton(i, button);
  return true;
}

bool BoundPlayerFace::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (!CreateOnRes(cfg, parent, true)) return false;
  SetDelay(static_cast<uint32_t>(static_cast<ElapseCfg*>(cfg)->fields().elapseTime));
  return GuiBinder::Layout();
}

bool BoundPlayerFace::CreateChildren() {
  if (!GuiBinder::CreateChildren()) return false;
  // Finds a child and checks its kind; a null kind accepts any control. A miss gives null, which
  // the static_casts below pass on as null, so each part may be absent.
  auto find = [this](const char* key, const EngineTypeInfo* kind) -> GUI* {
    GUI* control = GetControlByKey(key);
    return control != nullptr && (kind == nullptr || control->IsKindOf(kind)) ? control : nullptr;
  };
  auto text = [&](const char* key) { return static_cast<eng::uiTextCtrl*>(find(key, &eng::uiTextCtrl::kTypeInfo)); };
  Parts parts;
  parts.popup = static_cast<GUIEx*>(find("KW_PF_INFO", &GUIEx::kTypeInfo));
  parts.defaultFace = find("KW_PF_DEFFACE", nullptr);
  // uiZoomBack has no type-info record of its own and answers as GUI, so IsKindOf can't recognise
  // it. The lookup therefore asks for no kind and FaceOf uses dynamic_cast, which gives null for
  // another class or a null pointer.
  parts.face = FaceOf(find("KW_PF_FACE", nullptr));
  parts.name = text("KW_PF_TEXT_NAME");
  parts.score = text("KW_PF_TEXT_SCORE");
  parts.rank = text("KW_PF_TEXT_RANK");
  parts.blog = text("KW_PF_TEXT_BLOG");
  SetParts(parts);
  return true;
}

bool BoundPropCase::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateOnRes(cfg, parent, true) && ForceLayout();
}

int BoundPropCase::SetItem(uint32_t item, uint32_t count) {
  char name[48];
  std::snprintf(name, sizeof name, "Items.Icons_%u", item);
  // The picture is loaded the first time an item is shown and found by name after that. Item 7 is
  // registered as "Items.Icons_7" from "Res\Items\7.png". A failed load returns 0 before the
  // picture, item_ or the count has been touched.
  if (!eng::ResourceExists(1, name)) {
    char relative[48], path[MAX_PATH] = {};
    std::snprintf(relative, sizeof relative, "Res\\Items\\%u.png", item);
    ::engine::MakeEnginePath(relative, path, sizeof path);
    if (!eng::LoadResource(1, name, path, 0)) return 0;
  }
  if (GUI* image = GetControlByKey("KW_PROP_CASE_IMG"))
    if (!image->SetTexture(name, 0, 0, 0, 0, 0, 0, 255, 0, FALSE)) return 0;
  item_ = item;
  if (GUI* text = GetControlByKey("KW_PROP_CASE_COUNT"); text != nullptr && text->IsKindOf(&eng::uiTextCtrl::kTypeInfo))
    static_cast<eng::uiTextCtrl*>(text)->SetTextFormat("%u", count);
  Invalidate(nullptr, TRUE);
  return 1;
}

int BoundPropCase::Clear() {
  if (GUI* image = GetControlByKey("KW_PROP_CASE_IMG")) image->ClearLook();
  if (GUI* text = GetControlByKey("KW_PROP_CASE_COUNT"); text != nullptr && text->IsKindOf(&eng::uiTextCtrl::kTypeInfo))
    static_cast<eng::uiTextCtrl*>(text)->SetText("");
  return 1;
}

bool BoundPropView::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateOnRes(cfg, parent, true) && ForceLayout();
}

uint8_t BoundPropView::CaseCount() const {
  return GetCfg() != nullptr ? static_cast<const PropViewCfg*>(GetCfg())->fields().caseCnt : 0;
}

int32_t BoundPropView::LastPage() const {
  const int32_t per_page = CaseCount();
  const int32_t items = static_cast<int32_t>(ItemCount());
  // Zero-based, with the division rounded up: 25 items at 10 per page give (25 + 9) / 10 - 1 = 2,
  // so the pages are 0, 1 and 2. The test for 0 avoids dividing by zero and keeps an empty view on
  // page 0 instead of -1.
  return per_page == 0 || items == 0 ? 0 : (items + per_page - 1) / per_page - 1;
}

GUI* BoundPropView::Case(int32_t index) {
  char key[32];
  std::snprintf(key, sizeof key, "%s%d", "KW_PROP_CASE_", index);
  return GetControlByKey(key);
}

int BoundPropView::SetInfo(const uint8_t (&record)[kPropInfoBytes]) {
  // The record must be copied first, because Ingots, Charm and the item readers used by ShowPage
  // all take their values from info_.
  std::copy(std::begin(record), std::end(record), info_.begin());
  char text[96];
  std::snprintf(text, sizeof text, "元宝：%u\n魅力：%u  ", Ingots(), Charm());
  if (GUI* label = GetControlByKey("KW_PROP_VIEW_TEXT"); label != nullptr && label->IsKindOf(&eng::uiTextCtrl::kTypeInfo))
    static_cast<eng::uiTextCtrl*>(label)->SetText(text);
  page_ = 0;
  return ShowPage(0);
}

int BoundPropView::ShowPage(int32_t page) {
  const int32_t per_page = CaseCount();
  // The first item of the page: page 2 with 10 cases starts at item 20. A negative page counts as
  // 0. ShowPage leaves page_ alone; SetInfo and OnNotify set it before they call.
  size_t next = static_cast<size_t>(std::max(page, 0)) * static_cast<size_t>(per_page);
  for (int32_t s = 0; s < per_page; ++s) {
    GUI* slot = Case(s);
    auto* prop_case = slot != nullptr && slot->IsKindOf(&uiPropCase::kTypeInfo) ? static_cast<uiPropCase*>(slot) : nullptr;
    if (next < ItemCount()) {
      if (prop_case != nullptr) prop_case->SetItem(ItemId(next), ItemCountOf(next));
      // Advances even when the case is missing or of another type, so each item keeps its fixed
      // place and the next page starts where this one ends. Cases beyond the last item are
      // cleared, or they would still show the page before.
      ++next;
    } else if (prop_case != nullptr) {
      prop_case->Clear();
    }
  }
  return 1;
}

LRESULT BoundPropView::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // The null check matters because GetControlByKey can return null for a view without these
  // buttons, and a null sender would then compare equal. Clicks on the two page buttons end here
  // with 0; everything else goes on to the base.
  if (code == eng::kNotifyButtonClick && sender != nullptr) {
    if (sender == GetControlByKey("KW_PROP_VIEW_BTN_PREV")) {
      page_ = std::max(page_ - 1, 0);
      ShowPage(page_);
      return 0;
    }
    if (sender == GetControlByKey("KW_PROP_VIEW_BTN_NEXT")) {
      // Held at LastPage, so repeated clicks at the end show the same page again and a single
      // click back still moves to the one before.
      page_ = std::min(page_ + 1, LastPage());
      ShowPage(page_);
      return 0;
    }
  }
  return BoundNotifyOnly<uiPropView>::OnNotify(sender, code, wparam, lparam);
}

// --- the kinds ---

namespace {

template <typename T>
GuiCfg* MakeCardTileCfg() {
  // With nothrow, a failed allocation gives null instead of an exception, so the caller has to
  // check the result.
  return new (std::nothrow) T;
}
template <typename T>
GuiBinder* MakeCardTileBound() {
  return new (std::nothrow) T;
}

}  // namespace

// Takes a kind and returns a pointer to a function without parameters that makes the
// configuration, or null for a kind not listed. Several kinds may share one configuration class,
// as 33 and 37 do.
GuiCfg* (*CardTileCfgMaker(int32_t kind))() {
  switch (kind) {
    case 18: return &MakeCardTileCfg<PlayCardCfg>;
    case 21: return &MakeCardTileCfg<MahCfg>;
    case 22: case 23: case 27: return &MakeCardTileCfg<WordCfg>;
    case 24: return &MakeCardTileCfg<PlayerMahCfg>;
    case 25: case 26: return &MakeCardTileCfg<SeatCfg>;
    case 28: return &MakeCardTileCfg<GroupCfg>;
    case 29: return &MakeCardTileCfg<CardsListCfg>;
    case 30: return &MakeCardTileCfg<GuiExCfg>;
    case 31: return &MakeCardTileCfg<MahClockCfg>;
    case 32: return &MakeCardTileCfg<BufferCfg>;
    case 33: case 37: return &MakeCardTileCfg<ElapseCfg>;
    case 34: return &MakeCardTileCfg<MessageBoxCfg>;
    case 35: return &MakeCardTileCfg<GuiCfg>;
    case 36: return &MakeCardTileCfg<PropViewCfg>;
    default: return nullptr;
  }
}

// Each kind here needs the configuration its CreateSelf casts to: 25 and 26 cast to SeatCfg, for
// instance, so CardTileCfgMaker must return that one for both. A new kind goes into both switches.
GuiBinder* (*CardTileControlMaker(int32_t kind))() {
  switch (kind) {
    case 18: return &MakeCardTileBound<BoundPlayCard>;
    case 21: return &MakeCardTileBound<BoundMah>;
    case 22: return &MakeCardTileBound<BoundHandMah>;
    case 23: return &MakeCardTileBound<BoundCombMah>;
    case 24: return &MakeCardTileBound<BoundPlayerMah>;
    case 25: return &MakeCardTileBound<BoundOutMah>;
    case 26: return &MakeCardTileBound<BoundWallMah>;
    case 27: return &MakeCardTileBound<BoundShowingMah>;
    case 28: return &MakeCardTileBound<BoundCombMahList>;
    case 29: return &MakeCardTileBound<BoundCardsList>;
    case 30: return &MakeCardTileBound<BoundGuiEx>;
    case 31: return &MakeCardTileBound<BoundMahClock>;
    case 32: return &MakeCardTileBound<BoundBuffer>;
    case 33: return &MakeCardTileBound<BoundTip>;
    case 34: return &MakeCardTileBound<BoundMessageBox>;
    case 35: return &MakeCardTileBound<BoundPropCase>;
    case 36: return &MakeCardTileBound<BoundPropView>;
    case 37: return &MakeCardTileBound<BoundPlayerFace>;
    default: return nullptr;
  }
}

}  // namespace chess::controls
