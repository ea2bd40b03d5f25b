// QrMsgWnd::PlaceAtElement, for callers that link the engine: it reads the
// element through the caller's own engine instance.
#pragma once

#include "QrLib/Controls/QrMsgWnd.h"
#include "engine/gui/gui.h"

namespace QrLib {

inline void QrMsgWnd::PlaceAtElement(engine::GUI* element) {
  if (!element) return;
  const POINT at = element->GetPosition();
  CentreOn(at.x, at.y, element->GetWidth(), element->GetHeight());
}

}  // namespace QrLib
