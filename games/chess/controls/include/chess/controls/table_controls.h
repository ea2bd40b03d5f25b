// Small controls of the library's card and tile screens: a turn countdown
// (`uiMahClock`), a box lining up its children (`uiBuffer`), a message box
// closed by its buttons (`uiMessageBox`), a player card with a delayed
// detail popup (`PlayerFace`) and the props case and view, whose bindings
// give their operations.
#pragma once

#include "chess/controls/gui_ex.h"
#include "chess/engine/gui.h"
#include "chess/engine/text_ctrl.h"
#include "engine/base/tick_timer.h"

#include <array>
#include <cstdint>
#include <string>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

inline constexpr uint32_t kNotifyTurnClockZero = 1106;  // wParam the user value

class uiMahClock : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnUpdate(float seconds) override;

  virtual void Reset();
  // False for 0 seconds, which would never reach zero.
  virtual bool Start(uint32_t seconds, uint32_t user_value);
  virtual void Stop() { Reset(); }
  virtual void PointToSeat(uint32_t index) = 0;
  virtual void SetNumber(uint32_t n) = 0;

  void SetWarningSound(const std::string& name) { warningSound_ = name; }
  bool running() const { return running_ != 0; }
  uint32_t remaining() const { return remaining_; }
  uint32_t userValue() const { return userValue_; }

 private:
  uint32_t startSeconds_ = 0;
  uint32_t remaining_ = 0;
  uint32_t userValue_ = 0;
  std::string warningSound_;
  uint32_t warningThreshold_ = 5;
  uint32_t running_ = 0;
  uint32_t lastStep_ = 0;
};

class uiBuffer : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  void OnLButton(int32_t, int32_t, int32_t) override {}
  // The visible children in a line with the gaps; the box sized to them.
  int Arrange();
  void SetGaps(int32_t dis_x, int32_t dis_y) { disX_ = dis_x, disY_ = dis_y; }
  int32_t disX() const { return disX_; }
  int32_t disY() const { return disY_; }

 private:
  int32_t disX_ = 0;
  int32_t disY_ = 0;
};

class uiMessageBox : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  // A click of one of its buttons hides the box (centred on its parent
  // first with the re-centre flag); nothing is passed on.
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  void SetReCentre(bool on) { reCentre_ = on; }
  bool reCentre() const { return reCentre_; }
  // OK, cancel, close.
  void SetButton(int i, GUI* button) { buttons_[static_cast<size_t>(i)] = button; }
  GUI* button(int i) const { return buttons_[static_cast<size_t>(i)]; }

 private:
  bool reCentre_ = false;
  std::array<GUI*, 3> buttons_{};
};

class uiZoomBack;

class PlayerFace : public GUI {
 public:
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  BOOL OnUpdate(float seconds) override;
  // The popup's effect once its delay is over.
  void Tick(uint32_t now);

  // A picture inside the program's folder, scaled to the face; 0 for an
  // empty name or without a face.
  int SetFaceImage(const char* name);
  int SetDefaultFace(bool flag);
  int SetNameText(const char* text) { return SetTextOf(name_, text); }
  int SetScoreText(const char* text) { return SetTextOf(score_, text); }
  int SetRankText(const char* text) { return SetTextOf(rank_, text); }
  int SetBlogText(const char* text) { return SetTextOf(blog_, text); }

  void SetDelay(uint32_t ms) { delay_ = ms; }
  uint32_t delay() const { return delay_; }
  // The parts the binding finds (any may be null).
  struct Parts {
    GUIEx* popup = nullptr;
    GUI* defaultFace = nullptr;
    uiZoomBack* face = nullptr;
    ::chess::engine::uiTextCtrl* name = nullptr;
    ::chess::engine::uiTextCtrl* score = nullptr;
    ::chess::engine::uiTextCtrl* rank = nullptr;
    ::chess::engine::uiTextCtrl* blog = nullptr;
  };
  void SetParts(const Parts& parts);
  bool showPending() const { return showPending_; }
  bool hidePending() const { return hidePending_; }

 private:
  static int SetTextOf(::chess::engine::uiTextCtrl* text, const char* value);
  bool showPending_ = false;
  bool hidePending_ = false;
  ::engine::TickTimer timer_;
  uint32_t delay_ = 0;
  GUI* defaultFace_ = nullptr;
  uiZoomBack* face_ = nullptr;
  GUIEx* popup_ = nullptr;
  ::chess::engine::uiTextCtrl* name_ = nullptr;
  ::chess::engine::uiTextCtrl* score_ = nullptr;
  ::chess::engine::uiTextCtrl* rank_ = nullptr;
  ::chess::engine::uiTextCtrl* blog_ = nullptr;
};

class uiPropCase : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  virtual int SetItem(uint32_t item, uint32_t count) = 0;
  virtual int Clear() = 0;
};

// The record of a props view: 940 bytes, read at its offsets.
inline constexpr size_t kPropInfoBytes = 940;
inline constexpr size_t kPropItemsMax = 99;

class uiPropView : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  virtual int SetInfo(const uint8_t (&record)[kPropInfoBytes]) = 0;
  virtual int ShowPage(int32_t page) = 0;
  virtual GUI* Case(int32_t index) = 0;

  const std::array<uint8_t, kPropInfoBytes>& info() const { return info_; }
  uint32_t Ingots() const;
  uint32_t Charm() const;
  // The items in use: min(count, 99).
  size_t ItemCount() const;
  uint32_t ItemId(size_t i) const;
  uint32_t ItemCountOf(size_t i) const;

 protected:
  std::array<uint8_t, kPropInfoBytes> info_{};
};

}  // namespace chess::controls
