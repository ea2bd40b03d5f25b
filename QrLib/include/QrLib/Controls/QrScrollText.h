// A topmost popup strip showing one line of text that moves from right to
// left by one step per tick of timer 4310, which the owner drives.
#pragma once

#include "platform/mfc/afxwin.h"

#include <string>

namespace QrLib {

class QrScrollText : public CWnd {
 public:
  static constexpr UINT_PTR kTimer = 4310;

  QrScrollText();
  // A WS_EX_TOPMOST popup owned by the parent; true on success.
  BOOL Create(CWnd* parent);

  COLORREF text_colour = RGB(0, 0, 0);
  int step = 1;
  int offset = 0;
  std::string text;
  int text_width = 0;

 protected:
  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;

 private:
  CFont font_;
  CRect client_;
};

}  // namespace QrLib
