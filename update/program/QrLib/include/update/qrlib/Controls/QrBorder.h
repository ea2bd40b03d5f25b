// A border drawn from one skin image in nine parts over the widget, and the
// window region cut out by the image's transparent corner pixels.
#pragma once

#include "platform/gdi/wingdi.h"
#include "update/qrlib/Widget/Widget.h"

#include <string>

namespace update::qrlib {

class QrBorder : public Widget {
 public:
  // Stores the key and margins and looks the image up (an empty key keeps
  // none); a key the skin lacks is logged in the update build.
  void SetSkin(const std::string& key, int left, int top, int right, int bottom);
  void OnRefresh() override;
  void Draw(SkinDC& dc) override;
  // The widget's rectangle without its corners plus the corner pixels of
  // the image whose alpha is not 0, placed at the widget's corners; the
  // caller owns the region (0 when it cannot be made).
  HRGN MakeWindowRegion() const;

  const SkinImage* GetImage() const { return image_; }

 private:
  void LoadImage();

  std::string key_;
  const SkinImage* image_ = nullptr;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// Draws an image in nine parts into a rectangle: corners at their size,
// edges stretched along one axis, the centre both ways (alpha 255).
void DrawImageNine(SkinDC& dc, const SkinImage* image, const RECT& rect, int left, int top, int right, int bottom);

}  // namespace update::qrlib
