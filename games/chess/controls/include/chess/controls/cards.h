// One playing card on screen: five layer elements (shadow, face, selection
// tint, rubber-band overlay, hover glow) whose pictures come from a card
// group of "CardConfig.XML"; cards are recycled through a program-wide pool.
#pragma once

#include "chess/controls/look_alpha.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/gui.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

// Notifications of a card to its hand.
inline constexpr uint32_t kNotifyCardClick = 2024;   // wParam 2 click, 3 double click; lParam the code
inline constexpr uint32_t kNotifyCardLanded = 2025;  // a flight ended

inline constexpr uint8_t kCardBackCode = 55;
inline constexpr int32_t kCardFrames = 55;
inline constexpr int32_t kCardMoveSteps = 10;

// A layer whose opacity moves by a step each frame between two bounds.
class FadeLayer : public ::chess::engine::uiStyleCtrl {
 public:
  explicit FadeLayer(uint8_t opacity) : opacity_(opacity) {}
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  void SetAlphaRange(uint8_t a, uint8_t b);
  void SetFadeSteps(int32_t in, int32_t out) { fadeIn_ = in, fadeOut_ = out; }
  void FadeIn(BOOL at_once);
  void FadeOut(BOOL at_once);
  uint8_t opacity() const { return opacity_; }
  uint8_t maximum() const { return maximum_; }
  uint8_t minimum() const { return minimum_; }
  int32_t speed() const { return speed_; }

 private:
  void Apply(uint8_t opacity);
  uint8_t opacity_;
  uint8_t maximum_ = 255;
  uint8_t minimum_ = 0;
  int32_t speed_ = 0;
  int32_t fadeIn_ = 30;
  int32_t fadeOut_ = -30;
};

struct CardResources {
  std::string shadows, surface, checked, overlay, glowBox;
};

// "CardConfig.XML" of the base directory into the table (emptied first): the
// root's first "CardGroup" element and every element after it; 0 for a file
// that does not parse, and for a group without "GroupID" (the groups before
// it stay).
int LoadCardConfig();
// The table, read once a run at its first need.
const std::map<uint8_t, CardResources>& CardGroupTable();
const CardResources* FindCardGroup(uint8_t group);
// Forgets the table so that the next need reads the file again (tests).
void ResetCardGroupTable();
// The size of the group's surface animation; 0 when the group, its name or
// the animation is missing.
int GetCardSize(uint8_t group, int32_t* width, int32_t* height);

class uiPlayCards;

class uiCard : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;

  // The rounded paths of the effect element.
  BOOL MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  BOOL MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  BOOL MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  // The five layers, then the group's pictures.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t, int32_t) override {}
  void OnMouseWheel(int32_t, int32_t, BOOL) override {}
  void OnMoveFinished() override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  virtual void OnSelectChanged(BOOL selected, BOOL at_once);
  virtual void NotifyClick(int32_t state);

  // Refused while a pending code waits.
  void SetCode(uint8_t code);
  uint8_t GetCode() const { return code_; }
  int32_t SetMoveSteps(int32_t steps);
  int32_t GetMoveSteps() const { return moveSteps_; }
  // Null coordinates take the card's screen position.
  void SetHome(const int32_t* x, const int32_t* y);
  bool HomePending() const { return homePending_; }
  // Puts the card at its pending home and clears it.
  void GoHome();
  int SetOwner(GUI* element);
  uiPlayCards* GetOwner() const { return owner_; }
  uint8_t SetSelected(BOOL selected, BOOL at_once);
  BOOL IsSelected() const { return selected_; }
  // Shadow offset by (5, 5), then `delay` idle steps.
  void BeginFlight(int32_t delay);
  void ApplyGroup(BOOL at_once);
  // The group wanted; the layers take its pictures at the next ApplyGroup
  // (they remember the group they hold, however many calls came between).
  void SetGroup(uint8_t group) { group_ = group; }
  uint8_t GetGroup() const { return group_; }
  uint8_t GetPreviousGroup() const { return previousGroup_; }
  void SetPendingCode(uint8_t code) { pendingCode_ = code, pending_ = true; }
  void ClearPending() { pending_ = false; }
  // A waiting code is shown now.
  void ShowPendingCode() {
    if (!pending_) return;
    pending_ = false;
    SetCode(pendingCode_);
  }
  bool IsPending() const { return pending_; }
  std::deque<POINT>& MoveQueue() { return props()->moves; }

  GUI* shadowLayer() const { return shadow_; }
  GUI* faceLayer() const { return face_; }
  FadeLayer* checkedLayer() const { return checked_; }
  FadeLayer* overlayLayer() const { return overlay_; }
  FadeLayer* glowLayer() const { return glow_; }

 private:
  GUI* shadow_ = nullptr;
  GUI* face_ = nullptr;
  FadeLayer* checked_ = nullptr;
  FadeLayer* overlay_ = nullptr;
  FadeLayer* glow_ = nullptr;
  uiPlayCards* owner_ = nullptr;
  uint8_t code_ = kCardBackCode;
  BOOL selected_ = FALSE;
  bool homePending_ = false;
  int32_t homeX_ = 0, homeY_ = 0;
  uint8_t previousGroup_ = 0xFF;
  uint8_t group_ = 0;
  int32_t moveSteps_ = kCardMoveSteps;
  uint8_t pendingCode_ = kCardBackCode;
  bool pending_ = false;
};

// The pool's last card, or a new one named "单牌"; null when it cannot be
// made.
uiCard* AcquireCard();
// Ignored for anything but a card: its pending code and moves are dropped,
// it leaves its parent and joins the pool.
void ReleaseCard(GUI* card);
size_t CardPoolSize();
// Deletes the pooled cards (before the engine goes, at a program's end).
void DestroyCardPool();

}  // namespace chess::controls
