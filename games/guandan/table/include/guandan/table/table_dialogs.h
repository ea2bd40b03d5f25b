// The table's small dialogs: ConfirmDialog (OK / Cancel, 1534), NoticeDialog
// (OK, 1534), the pooled LookRequestDialog (1532 with its requester) and
// GiftDialog (praise or scorn the partner through the props service, with
// a countdown). Every dialog can be dragged.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "guandan/table/table_controls.h"

#include <cstdint>

namespace frame {
class GameFramework;
}

namespace guandan {

// The common look: the back picture (the dialog takes its size), the text
// label and the buttons the dialog adds.
class TableDialog : public engine::GUI {
 public:
  engine::uiTextCtrl* Label() const { return label_; }
  engine::uiButton* OkButton() const { return ok_; }
  engine::uiButton* CancelButton() const { return cancel_; }

 protected:
  // Back, label (180 x 20 at the place, wrapping or not) and the OK and
  // Cancel buttons at theirs; false when a child cannot be made.
  bool Build(POINT label_at, bool wrap, bool bold, POINT ok_at, POINT cancel_at);
  // On top, shown, the label's text set: centred horizontally at y, or
  // (y < 0) 15 pixels above the vertical middle.
  void ShowLabel(const char* text, int32_t y);

  engine::GUI* back_ = nullptr;
  engine::uiTextCtrl* label_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  TableFont font_;
};

class ConfirmDialog : public TableDialog {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  void ShowText(const char* text);
};

class NoticeDialog : public TableDialog {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  void ShowText(const char* text);
};

class LookRequestDialog : public TableDialog {
 public:
  // A dialog deleted with its parent leaves the in-use list.
  ~LookRequestDialog() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  void ShowText(const char* text);
  void SetRequester(uint32_t requester) { requester_ = requester; }
  uint32_t GetRequester() const { return requester_; }

 private:
  uint32_t requester_ = 0;
};

// A free look-request dialog (or a new one on the back animation) with
// `parent` as its event target and the requester set, listed as in use;
// null when a new one cannot be made. The caller adds it to a parent.
LookRequestDialog* TakeLookRequestDialog(engine::GUI* parent, uint32_t requester);
// Detached from its parent and listed as free.
void ReleaseLookRequestDialog(LookRequestDialog* dialog);
// Every look-request dialog deleted, free or in use (in use ones are
// detached first): when the view goes.
void ReleaseLookRequestDialogs();
size_t FreeLookRequestDialogs();

// The props of the gift buttons.
inline constexpr uint32_t kPropsRose = 50;
inline constexpr uint32_t kPropsDiamond = 51;
inline constexpr uint32_t kPropsEgg = 70;
inline constexpr uint32_t kPropsBrick = 71;

class GiftDialog : public TableDialog {
 public:
  static constexpr int kGiftCount = 4;  // rose, diamond, egg, brick

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // The framework whose props service the gift buttons use.
  void SetFramework(frame::GameFramework* framework) { framework_ = framework; }
  // On top and shown with the text; praise 1 shows rose and diamond, else
  // egg and brick; the countdown runs `seconds` from now.
  void Show(const char* text, int32_t praise, int32_t seconds);
  using engine::GUI::Show;

  engine::uiButton* GiftButton(int i) const { return gifts_[i]; }
  engine::uiTextCtrl* CountdownLabel() const { return countdown_; }

 private:
  void GiveToPartner(uint32_t props);
  void ShowRemaining(uint32_t now);

  engine::uiButton* gifts_[kGiftCount] = {};
  engine::uiTextCtrl* countdown_ = nullptr;
  frame::GameFramework* framework_ = nullptr;
  uint32_t lengthMs_ = 0;
  uint32_t startTick_ = 0;
};

}  // namespace guandan
