// The information card of a side-panel item as the main frame drives it:
// the account's record, the card shown for an item, and its window, which
// the frame centres over the lobby window. The frame holds whatever card
// it is given (none: those steps are skipped).
#pragma once

#include "panel/LoginRecord.h"
#include "platform/wintypes.h"

namespace lobby {

class InfoCard {
 public:
  virtual ~InfoCard() = default;

  // Keeps a copy of the record.
  virtual void SetLoginRecord(const LoginRecord& record) = 0;
  // Shows the card for a side-panel item (the frame passes 1).
  virtual void Show(int value, void* item) = 0;
  virtual HWND GetWindow() = 0;
};

}  // namespace lobby
