// The configuration and bound classes of the card, tile and effect nodes
// ("PlayCard", "CardsList", "GuiEx", the eight tile types, "MahClock") and of
// the tip, message, player and props nodes ("Buffer", "Tip", "MessageBox",
// "PlayerFace", "PropCase", "PropView").
#pragma once

#include "chess/controls/bound_controls.h"
#include "chess/controls/card_hand.h"
#include "chess/controls/cards_list.h"
#include "chess/controls/font_record.h"
#include "chess/controls/gui_ex.h"
#include "chess/controls/mah_containers.h"
#include "chess/controls/table_controls.h"
#include "chess/controls/text_cfgs.h"

#include <string>

namespace chess::controls {

// --- configuration classes ---

struct PlayCardFields {
  int32_t popupSpacing = 20, colsSpacing = 20, lineSpacing = 16, lineLimit = 0;
  bool flyStyle = true;
  int32_t flyRate = 10, maxFlyRate = 30, minFlyRate = 5;
  int32_t horAlignType = -1, verAlignType = -1;
  bool checkRect = true;
  uint8_t defGroupId = 0;
  std::string flyMode = "0";
  bool flyReal = true;
  static const FieldRule<PlayCardFields> kRules[14];
};

struct CardsListFields {
  uint32_t textColor = 0xFFFFFFFFu, backColor = 0;
  int32_t colsSpacing = 20;
  uint8_t defGroupId = 0;
  std::string resHint = "Cards.CardsListHint", resBtnClose = "Cards.CardsListBtnClose";
  std::string fontName = "宋体";
  int32_t fontSize = 12;
  uint32_t style = 0, styleEx = 0;
  static const FieldRule<CardsListFields> kRules[10];
};

struct GuiExFields {
  bool move = false, fade = false;
  int32_t rangType = 0;
  GuiPair endPoint;
  int32_t fadeInFrame = 0, fadeOutFrame = 0;
  static const FieldRule<GuiExFields> kRules[6];
};

struct MahFields {
  uint8_t groupId = 1, gatherId = 1;
  static const FieldRule<MahFields> kRules[2];
};

// "HandMah", "CombMah", "ShowingMah": the four bytes of a layout word.
struct WordFields {
  uint8_t groupId = 1, gatherId = 1;
  bool verArr = false, backOrder = false;
  MahLayoutWord Word() const { return {groupId, gatherId, uint8_t(verArr ? 1 : 0), uint8_t(backOrder ? 1 : 0)}; }
  static const FieldRule<WordFields> kRules[4];
};

// "OutMah", "WallMah".
struct SeatFields {
  uint8_t groupId = 1, local = 1;
  static const FieldRule<SeatFields> kRules[2];
};

struct GroupFields {
  uint8_t groupId = 1;
  static const FieldRule<GroupFields> kRules[1];
};

struct MahClockFields {
  uint8_t maxPlayer = 4;
  static const FieldRule<MahClockFields> kRules[1];
};

struct BufferFields {
  int32_t disX = 0, disY = 0;
  static const FieldRule<BufferFields> kRules[2];
};

// "Tip", "PlayerFace".
struct ElapseFields {
  int32_t elapseTime = 0;
  static const FieldRule<ElapseFields> kRules[1];
};

struct MessageBoxFields {
  bool reverseCenter = false;
  static const FieldRule<MessageBoxFields> kRules[1];
};

struct PropViewFields {
  uint8_t caseCnt = 4;
  static const FieldRule<PropViewFields> kRules[1];
};

using PlayCardCfg = FieldsCfg<PlayCardFields>;
using CardsListCfg = FieldsCfg<CardsListFields>;
using GuiExCfg = FieldsCfg<GuiExFields>;
using MahCfg = FieldsCfg<MahFields>;
using WordCfg = FieldsCfg<WordFields>;
using SeatCfg = FieldsCfg<SeatFields>;
using GroupCfg = FieldsCfg<GroupFields>;
using MahClockCfg = FieldsCfg<MahClockFields>;
using BufferCfg = FieldsCfg<BufferFields>;
using ElapseCfg = FieldsCfg<ElapseFields>;
using MessageBoxCfg = FieldsCfg<MessageBoxFields>;
using PropViewCfg = FieldsCfg<PropViewFields>;

// "PlayerMah": "GroupID" and "Local" first, then the seat's preset of the
// two words, then the eight word attributes over it.
class PlayerMahCfg : public GuiCfg {
 public:
  void ResetRecord() override;
  bool ReadExtraAttributes() override;
  bool SetExtraAttribute(const char* name, const char* value) override;
  uint8_t groupId() const { return groupId_; }
  uint8_t local() const { return local_; }
  const MahLayoutWord& meldWord() const { return meld_; }
  const MahLayoutWord& handWord() const { return hand_; }

 private:
  // The word attributes' text readers, by name.
  bool SetWordAttribute(const char* name, const char* value);
  uint8_t groupId_ = 1;
  uint8_t local_ = 1;
  MahLayoutWord meld_{0, 0, 0, 0};
  MahLayoutWord hand_{0, 0, 0, 0};
};

// --- bound classes ---

// A tile or props node: only a child's notification reaches the binder
// first; mouse enter, leave and the frame are the control's own (so no
// tooltip).
template <typename Control>
class BoundNotifyOnly : public Bound<Control> {
 public:
  void OnMouseEnter() override { Control::OnMouseEnter(); }
  void OnMouseLeave() override { Control::OnMouseLeave(); }
  BOOL OnUpdate(float seconds) override {
    const BOOL result = Control::OnUpdate(seconds);
    this->template RestWithBase<BoundNotifyOnly, Control>();
    return result;
  }

 protected:
  // A plain element (a pooled one renewed), added (with the append line when
  // `log_append`) and flagged.
  bool CreatePlain(GuiCfg* cfg, GUI* parent, bool log_append) {
    if (cfg == nullptr || parent == nullptr) return false;
    this->SetCfg(cfg);
    return this->CreateOrRenew(*cfg, parent, std::string(), 0,
                               [&] { return this->Create(cfg->GetCaption().c_str(), 0, 0, parent, 0) != FALSE; }) &&
           this->AttachCreated(parent, log_append);
  }
  // The same on "Res" when given.
  bool CreateOnRes(GuiCfg* cfg, GUI* parent, bool log_append) {
    if (cfg == nullptr || parent == nullptr) return false;
    this->SetCfg(cfg);
    return this->CreateFromRes(*cfg, parent) && this->AttachCreated(parent, log_append);
  }
};

// A tile or turn-clock node: placed at every layout whatever its "UnfixPos"
// says.
template <typename Control>
class BoundTile : public BoundNotifyOnly<Control> {
 public:
  bool Layout() override { return this->ForceLayout(); }
};

class BoundPlayCard : public Bound<uiPlayCards> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  void OnLayoutStart() override { GuiBinder::Layout(); }
  void OnLayoutLanded() override { GuiBinder::Layout(); }
  // Its cards go back to the card pool, so a hand handed out again starts
  // empty.
  bool OnRelease() override;
};

class BoundCardsList : public Bound<uiCardsList> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  bool OnRelease() override;
  DWORD font() const { return font_.get(); }

 private:
  FontRecord font_;
};

class BoundGuiEx : public Bound<GUIEx> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

class BoundMah : public BoundTile<Mah> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};
class BoundHandMah : public BoundTile<HandMah> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};
class BoundCombMah : public BoundTile<CombMah> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};
class BoundPlayerMah : public BoundTile<PlayerMah> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};
class BoundOutMah : public BoundTile<OutMah> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};
class BoundWallMah : public BoundTile<WallMah> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};
class BoundShowingMah : public BoundTile<ShowingMah> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};
class BoundCombMahList : public BoundTile<CombMahList> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// Seat markers "KW_ASPECT_<n>" and the digits "KW_LEFT_NUM", "KW_RIGHT_NUM".
class BoundMahClock : public BoundTile<uiMahClock> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  void PointToSeat(uint32_t index) override;
  void SetNumber(uint32_t n) override;
  // One marker, or all of them for an index of MaxPlayer or above.
  virtual void ShowSeat(uint32_t index, bool show);

 private:
  uint32_t MaxPlayer() const;
};

// Every layout arranges the children first.
class BoundBuffer : public Bound<uiBuffer> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  bool Layout() override { return ArrangeAndLayout(); }
  virtual bool ArrangeAndLayout();
};

// The text control "KW_TIP_TEXT".
class BoundTip : public Bound<uiTip> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  bool CreateChildren() override;
};

// The buttons "KW_MESSAGE_BOX_OK", "KW_MESSAGE_BOX_CANCEL", "KW_MESSAGE_BOX_CLOSE".
class BoundMessageBox : public Bound<uiMessageBox> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  bool CreateChildren() override;
};

// The parts "KW_PF_INFO", "KW_PF_DEFFACE", "KW_PF_FACE" and the four texts.
class BoundPlayerFace : public BoundNotifyOnly<PlayerFace> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  bool CreateChildren() override;
};

// "KW_PROP_CASE_IMG" shows "Items.Icons_<item>", "KW_PROP_CASE_COUNT" the count.
class BoundPropCase : public BoundNotifyOnly<uiPropCase> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  int SetItem(uint32_t item, uint32_t count) override;
  int Clear() override;
  uint32_t item() const { return item_; }

 private:
  uint32_t item_ = 0;
};

// Cases "KW_PROP_CASE_<n>", the text "KW_PROP_VIEW_TEXT" and the page buttons
// "KW_PROP_VIEW_BTN_PREV" and "KW_PROP_VIEW_BTN_NEXT".
class BoundPropView : public BoundNotifyOnly<uiPropView> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  int SetInfo(const uint8_t (&record)[kPropInfoBytes]) override;
  int ShowPage(int32_t page) override;
  GUI* Case(int32_t index) override;
  int32_t page() const { return page_; }
  // The last page that holds items (0 at least).
  int32_t LastPage() const;

 private:
  uint8_t CaseCount() const;
  int32_t page_ = 0;
};

// The configuration and bound classes of these kinds (null for others).
GuiCfg* (*CardTileCfgMaker(int32_t kind))();
GuiBinder* (*CardTileControlMaker(int32_t kind))();

}  // namespace chess::controls
