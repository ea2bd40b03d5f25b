// The title bar's banner as the main frame drives it: on with an address
// (the banner navigates there) or off. TitleBar implements it; the frame's
// tests give a recording one.
#pragma once

#include "platform/wintypes.h"

namespace lobby {

class TitleBanner {
 public:
  virtual void ShowTopAd(BOOL show, const char* address) = 0;

 protected:
  ~TitleBanner() = default;
};

}  // namespace lobby
