#include "mahjong/table/selection_band.h"

#include "engine/gui/adopt_child.h"
#include "mahjong/table/hand_row.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace mahjong {
namespace {
constexpr int32_t kBandAlpha = 150;
constexpr int32_t kDragReported = 10;
}  // namespace

BOOL SelectionBandLayer::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  band_ = engine::AdoptChild(this, std::make_unique<engine::GUI>(), [this](engine::GUI& band) {
    if (!band.Create("back", 10, 10, this, 0)) return false;
    band.SetTexture("game.endpanel", 100, 100, 10, 10, 0, 0, kBandAlpha, 0, FALSE);
    band.SetStretch(TRUE);
    band.Enable(FALSE);
    band.Show(FALSE);
    return true;
  });
  if (band_ == nullptr) return FALSE;
  return TRUE;
}

void SelectionBandLayer::OnLButton(int32_t, int32_t, int32_t state) {
  if (band_ == nullptr) return;
  const POINT mouse = ShellMouse(*this);
  if (state == engine::kButtonDown) {
    dragging_ = 1;
    press_ = mouse;
    lastMove_ = mouse;
    band_->MoveToFront();
    band_->SetSize(1, 1);
    band_->Show(TRUE);
    Notify(kNotifyBandPressed, 0, 0);
  } else if (state == engine::kButtonUp || state == engine::kButtonReleasedElsewhere) {
    dragging_ = 0;
    release_ = mouse;
    band_->Show(FALSE);
    Show(FALSE);
    if (std::abs(release_.x - press_.x) > kDragReported || std::abs(release_.y - press_.y) > kDragReported) {
      reported_ = {std::min(press_.x, release_.x), std::min(press_.y, release_.y), std::max(press_.x, release_.x),
                   std::max(press_.y, release_.y)};
      Notify(kNotifyBandDragged, reinterpret_cast<WPARAM>(&reported_), 0);
    }
  }
}

void SelectionBandLayer::OnRButton(int32_t, int32_t, int32_t state) {
  if (state == engine::kButtonDown) Notify(kNotifyBandPressed, 0, 0);
}

void SelectionBandLayer::OnMouseMove(int32_t, int32_t) {
  if (!dragging_ || band_ == nullptr) return;
  const POINT mouse = ShellMouse(*this);
  if (std::abs(mouse.x - lastMove_.x) <= 2 && std::abs(mouse.y - lastMove_.y) < 3) return;
  band_->SetSize(std::abs(mouse.x - press_.x), std::abs(mouse.y - press_.y));
  band_->SetScreenPosition(std::min(press_.x, mouse.x), std::min(press_.y, mouse.y));
  lastMove_ = mouse;
}

}  // namespace mahjong
