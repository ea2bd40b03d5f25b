// A notice shown over a window while it waits for something: a skinned
// strip with a centred message, an optional animated row of dots and a
// close button that reports WM_COMMAND 1029 to the parent.
#pragma once

#include "QrLib/Controls/QrSkinButton.h"

#include <string>

namespace engine {
class GUI;
}

namespace QrLib {

class QrMsgWnd : public CWnd {
 public:
  static constexpr UINT kCloseButtonId = 2003;
  static constexpr UINT_PTR kDotsTimer = 2004;
  static constexpr WPARAM kClosedCommand = 1029;

  // A visible 200 x 80 child of the parent at (0, 0); non-zero on success.
  BOOL Create(HWND parent);
  // Shows the notice with the text. Steady: no dots, close button shown;
  // otherwise dots every 500 ms and no close button. Lines shorter than 20
  // bytes take `short_width`; the height is `extra_height` + 12 per line.
  void SetMessage(const std::string& text, BOOL steady, int short_width, int extra_height);
  // Centres the notice, without resizing, on an engine element's rectangle
  // within its parent (null does nothing). Defined in
  // "QrLib/Controls/QrMsgWndPlacement.h", which callers include: it runs on
  // the caller's own engine instance.
  inline void PlaceAtElement(engine::GUI* element);
  // Moves the notice so that its centre is that of the rectangle (x, y,
  // width, height) in its parent's client coordinates, halves truncated.
  void CentreOn(int x, int y, int width, int height);

  const std::string& Message() const { return message_; }
  const std::string& Dots() const { return dots_; }
  QrSkinButton& CloseButton() { return close_; }

 protected:
  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

 private:
  std::string message_;
  std::string dots_;
  QrSkinButton close_;
  CFont font_;
};

}  // namespace QrLib
