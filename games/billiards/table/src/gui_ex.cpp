/*
 * Extends the engine's element with timed fades and moves, a fill colour, owned textures, picture
 * rotation and dashed guide lines. Fades and moves are computed in advance into queues, and each
 * OnUpdate takes one entry, so their pace depends on the updates and not on the elapsed time. When
 * a queue runs out, the event target is notified. MotionGUIEx adds its own queues for sliding in
 * and out, and uses the base fade beside them.
 */
#include "billiards/table/gui_ex.h"

#include "engine/animation/animation.h"
#include "engine/bitmap/bitmap.h"
#include "engine/bitmap/rotate_image.h"
#include "engine/controls/text_ctrl.h"
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace billiards {
namespace {

// floor(a / b) for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The positions of a move of `frames` steps: step i at
// round(from + (to - from) x i / frames), halves up.
void AppendSteps(std::deque<POINT>& steps, POINT from, POINT to, int32_t frames) {
  const int64_t n = frames;
  for (int64_t i = 1; i <= n; ++i) {
    // Doubling both sides and adding n rounds in whole numbers, halves upwards, also for negative
    // positions. From 0 to 5 in 2 steps, step 1 is (10 + 2) / 4 = 3 and step 2 is 22 / 4 = 5, so
    // the last step lands exactly on the target.
    const int64_t x = FloorDiv(2 * (from.x * n + (to.x - from.x) * i) + n, 2 * n);
    const int64_t y = FloorDiv(2 * (from.y * n + (to.y - from.y) * i) + n, 2 * n);
    steps.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
  }
}

POINT PositionOf(engine::GUI* element) { return POINT{element->GetX(), element->GetY()}; }

}  // namespace

// Paints from first up to but not including end. A null first starts with the first child, and a
// null end runs to the last.
void PaintChildren(engine::GUI* parent, engine::GUI* first, engine::GUI* end) {
  engine::GUI* child = first != nullptr ? first : parent->GetNextChild(nullptr);
  for (; child != nullptr && child != end; child = parent->GetNextChild(child)) {
    // Done for hidden children as well, so their look is current when they are shown.
    if ((child->GetStateFlags() & engine::kStateDirty) != 0) child->RedrawLook();
    if (child->IsVisible()) child->Repaint();
  }
}

ScopedClip::ScopedClip(engine::GUI* element, RECT area) : element_(element) {
  engine::ISurface* surface = element->GetShellSurface();
  if (surface == nullptr) return;
  surface->GetClipRect(&old_);
  RECT clip = area;
  // An empty old rectangle is taken as no clip. Otherwise the new area is cut down to the old one,
  // so nested clips can only shrink.
  if (old_.right > old_.left && old_.bottom > old_.top) {
    clip.left = std::max(clip.left, old_.left);
    clip.top = std::max(clip.top, old_.top);
    clip.right = std::min(clip.right, old_.right);
    clip.bottom = std::min(clip.bottom, old_.bottom);
    // Areas that do not overlap would give inverted edges; they become an empty rectangle instead.
    if (clip.right < clip.left) clip.right = clip.left;
    if (clip.bottom < clip.top) clip.bottom = clip.top;
  }
  set_ = element->SetShellClipRect(&clip, nullptr) != 0;
}

ScopedClip::~ScopedClip() {
  // Restores only what the constructor changed. Without an earlier clip, null is passed instead of
  // a rectangle.
  if (!set_) return;
  const bool had = old_.right > old_.left && old_.bottom > old_.top;
  element_->SetShellClipRect(had ? &old_ : nullptr, nullptr);
}

// Counts 50 updates to the second and cuts off the rest: 0.15 seconds give 7 frames, 0.01 give
// none.
int32_t MotionFrames(float seconds) { return seconds > 0 ? static_cast<int32_t>(seconds * 50.0f) : 0; }

const engine::EngineTypeInfo GUIEx::kTypeInfo = {"GUIEx", sizeof(GUIEx), &engine::GUI::kTypeInfo};

const engine::EngineTypeInfo* GUIEx::GetTypeInfo() const { return &kTypeInfo; }

// The alpha follows the square of the time, slow at first: 0 to 255 in 4 frames gives 15, 63, 143
// and 255. A refused call leaves a running fade untouched.
BOOL GUIEx::FadeAlpha(int32_t from, int32_t to, int32_t frames, BOOL hide_at_end, BOOL append) {
  if (frames <= 0) return FALSE;
  if (!append) {
    alphas_.clear();
  } else if (!alphas_.empty() && alphas_.back() == kEndMarker) {
    // Removing the old end marker joins the fades into one, so the hiding and the notice come
    // once, after the last. The newest hide_at_end then counts for the whole queue.
    alphas_.pop_back();
  }
  for (int32_t i = 1; i <= frames; ++i) {
    if (from == to) {
      alphas_.push_back(from);
      continue;
    }
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    alphas_.push_back(static_cast<int32_t>(static_cast<float>(from) + static_cast<float>(to - from) * (t * t)));
  }
  alphas_.push_back(kEndMarker);
  hideAtEnd_ = hide_at_end;
  WantUpdates();
  return TRUE;
}

BOOL GUIEx::MoveTo(int32_t x, int32_t y, int32_t frames) {
  if (frames <= 0) return FALSE;
  // A further move starts where the queued ones end, so calls made in a row form a path.
  const POINT start = moves_.empty() ? PositionOf(this) : moves_.back();
  AppendSteps(moves_, start, POINT{x, y}, frames);
  WantUpdates();
  return TRUE;
}

void GUIEx::StepAlpha() {
  if (alphas_.empty()) return;
  const int32_t alpha = alphas_.front();
  alphas_.pop_front();
  // The marker takes an update of its own, after the last alpha has been applied. The element is
  // hidden before the target hears of it, so the target may show it again.
  if (alpha == kEndMarker) {
    if (hideAtEnd_) Show(FALSE);
    if (engine::GUI* target = GetEventTarget()) target->OnNotify(this, kNotifyFadeDone, 0, 0);
    return;
  }
  ApplyAlpha(this, static_cast<uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha), alphaToChildren_ != 0);
}

void GUIEx::SetAlpha(uint8_t alpha) {
  // Drops the end marker together with the fade, so a fade cut short here sends no
  // kNotifyFadeDone.
  alphas_.clear();
  ApplyAlpha(this, alpha, alphaToChildren_ != 0);
}

void GUIEx::ApplyAlpha(engine::GUI* element, uint8_t alpha, bool descend) {
  if (auto* text = dynamic_cast<engine::uiTextCtrl*>(element)) {
    // SetTextColor returns the previous colour; setting 0 is how it is read. The next line puts it
    // back with the new alpha in the top byte.
    const uint32_t color = text->SetTextColor(0);
    text->SetTextColor((color & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24);
  } else {
    element->AdjustAnimationAlpha(alpha, 0, -1);
  }
  if (!descend) return;
  for (engine::GUI* child = element->GetNextChild(nullptr); child != nullptr; child = element->GetNextChild(child))
    ApplyAlpha(child, alpha, true);
}

BOOL GUIEx::OnUpdate(float seconds) {
  if (!moves_.empty()) {
    const POINT p = moves_.front();
    moves_.pop_front();
    SetPosition(p.x, p.y);
    // Tested after the position is set, so the target finds the element at its destination. The
    // target is asked for again at the call.
    if (moves_.empty() && GetEventTarget() != nullptr) GetEventTarget()->OnNotify(this, kNotifyMoveDone, 0, 0);
  }
  StepAlpha();
  // With both queues empty this update has nothing to do until one is
  // filled again; a class that updates more keeps its visits.
  if (moves_.empty() && alphas_.empty() && UpdatesAsGUIEx()) RestOwnUpdate(typeid(*this));
  return engine::GUI::OnUpdate(seconds);
}

// The element's update is this class's own: no derived class overrides it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool GUIEx::UpdatesAsGUIEx() {
  using Update = BOOL (*)(GUIEx*, float);
  // Uses a GCC extension that turns a member pointer bound to an object into the function a
  // virtual call would reach. For a class such as MotionGUIEx, which overrides OnUpdate, the two
  // differ and its updates go on.
  return (Update)(this->*(&GUIEx::OnUpdate)) == (Update)(&GUIEx::OnUpdate);
}
#pragma GCC diagnostic pop
#else
// Without the extension the answer is no, so updates are not stopped; this costs idle visits but
// loses no step.
bool GUIEx::UpdatesAsGUIEx() { return false; }
#endif

BOOL GUIEx::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  // The fill comes before the base paint and so lies behind the picture.
  if (fill_) {
    if (engine::ISurface* surface = GetShellSurface()) surface->FillRect(nullptr, x, y, width, height, fillColor_, fillColor_);
  }
  return engine::GUI::OnPaint(x, y, width, height);
}

void GUIEx::OnAnimationSet(const char* name, int32_t first_frame, int32_t frame_count, BOOL fit) {
  lookName_ = name != nullptr ? name : "";
  engine::GUI::OnAnimationSet(name, first_frame, frame_count, fit);
}

void GUIEx::OnTextureSet(const char* name, int32_t src_x, int32_t src_y, int32_t src_width, int32_t src_height,
                         int32_t offset_x, int32_t offset_y, int32_t alpha, int32_t method, BOOL fit) {
  lookName_ = name != nullptr ? name : "";
  engine::GUI::OnTextureSet(name, src_x, src_y, src_width, src_height, offset_x, offset_y, alpha, method, fit);
}

void GUIEx::OnLookCleared() {
  lookName_.clear();
  engine::GUI::OnLookCleared();
}

GUIEx::~GUIEx() {
  if (ownTexture_ != 0) engine::ReleaseTexture(ownTexture_);
}

// With own set, the element takes over the texture only on success; after FALSE it still belongs
// to the caller, as Rotate relies on.
BOOL GUIEx::ShowTexture(DWORD texture, BOOL own) {
  engine::AnimationState* state = GetAnimationState();
  engine::AnimationFrameView* view = state != nullptr ? state->GetCurrentFrame() : nullptr;
  if (view == nullptr || texture == 0) return FALSE;
  const DWORD previous = ownTexture_;
  view->texture = texture;
  view->srcX = view->srcY = 0;
  view->srcWidth = engine::GetTextureWidth(texture, TRUE);
  view->srcHeight = engine::GetTextureHeight(texture);
  ownTexture_ = own ? texture : 0;
  // The old texture is released only after the frame points to the new one, and not when the same
  // texture is shown again.
  if (previous != 0 && previous != texture) engine::ReleaseTexture(previous);
  Invalidate(nullptr, FALSE);
  return TRUE;
}

// The angle is measured from the unturned picture and does not add up: calling it twice with 30
// leaves the picture at 30 degrees. Each turn starts from the saved pixels, so repeated turns do
// not blur it further.
BOOL GUIEx::Rotate(float degrees, POINT* pivot) {
  engine::AnimationState* state = GetAnimationState();
  engine::AnimationFrameView* view = state != nullptr ? state->GetCurrentFrame() : nullptr;
  if (view == nullptr) return FALSE;
  // The source: the frame's own picture, kept from before the first turn.
  if (view->texture != ownTexture_ || rotation_.pixels.empty()) {
    engine::Bitmap* bitmap = engine::GetTextureBitmap(view->texture);
    if (bitmap == nullptr || view->srcWidth <= 0 || view->srcHeight <= 0) return FALSE;
    int32_t x = view->srcX, y = view->srcY, w = view->srcWidth, h = view->srcHeight;
    // The frame's rectangle may reach outside the bitmap; cutting it to the bounds keeps the copy
    // below inside the pixel rows.
    if (!engine::ClipToBounds(bitmap->GetWidth(), bitmap->GetHeight(), &x, &y, &w, &h)) return FALSE;
    rotation_.texture = view->texture;
    rotation_.width = w;
    rotation_.height = h;
    rotation_.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t row = 0; row < h; ++row)
      for (int32_t col = 0; col < w; ++col)
        rotation_.pixels[static_cast<size_t>(row * w + col)] = bitmap->Row(y + row)[x + col];
  }
  // The factor is pi / 180.
  const float radians = degrees * 0.017453293f;
  const float c = std::cos(radians), s = std::sin(radians);
  const float w = static_cast<float>(rotation_.width), h = static_cast<float>(rotation_.height);
  // The turned box: the extent of the turned corners, halves rounded up.
  const float half_w = (std::fabs(c) * w + std::fabs(s) * h) * 0.5f;
  const float half_h = (std::fabs(s) * w + std::fabs(c) * h) * 0.5f;
  // A 100 x 50 picture turned by 90 degrees needs a box of 50 x 100. The minimum of 1 keeps the
  // texture from having an empty side.
  const int32_t box_w = std::max(1, static_cast<int32_t>(std::floor(2 * half_w + 0.5f)));
  const int32_t box_h = std::max(1, static_cast<int32_t>(std::floor(2 * half_h + 0.5f)));
  const DWORD texture = engine::CreateTexture(box_w, box_h, 0);
  if (texture == 0) return FALSE;
  const engine::ArgbPixels target{engine::GetTexturePixels(texture), box_w, box_h,
                                  engine::GetTextureWidth(texture, FALSE)};
  const engine::ConstArgbPixels source{rotation_.pixels.data(), rotation_.width, rotation_.height, rotation_.width};
  engine::RotateImage(target, source, radians, 1.0f, 1.0f, 0.0f, 0.0f);
  // The pivot comes in relative to the unturned picture and goes out relative to the new box. In a
  // 100 x 50 picture turned by 90 degrees, (100, 25) becomes (25, 100). Callers can use it to keep
  // that point in place, as the position is not changed here.
  if (pivot != nullptr) {
    const float px = static_cast<float>(pivot->x) - w * 0.5f, py = static_cast<float>(pivot->y) - h * 0.5f;
    pivot->x = static_cast<LONG>(std::floor(c * px - s * py + static_cast<float>(box_w) * 0.5f + 0.5f));
    pivot->y = static_cast<LONG>(std::floor(s * px + c * py + static_cast<float>(box_h) * 0.5f + 0.5f));
  }
  if (!ShowTexture(texture, TRUE)) {
    engine::ReleaseTexture(texture);
    return FALSE;
  }
  SetSize(box_w, box_h);
  return TRUE;
}

int32_t GUIEx::DrawGuideLine(engine::ISurface* surface, POINT from, POINT to, float time, float speed,
                             float start_gap, float end_gap, float period, uint32_t color, int32_t width) {
  if (surface == nullptr || period <= 0) return 0;
  if (time > 0 && speed > 0) {
    const float steps = std::floor(time / speed);
    // Moves the marks 3 pixels for each full step of speed, wrapping at the period so that the
    // pattern repeats. With speed 2, time 5 and period 10, two steps shift them by 6.
    start_gap += std::fmod(steps * 3.0f, period);
  }
  const float dx = static_cast<float>(to.x - from.x), dy = static_cast<float>(to.y - from.y);
  const float length = std::sqrt(dx * dx + dy * dy);
  // With gaps of zero or more, this also catches a line without length before the division below.
  if (start_gap + end_gap >= length) return 0;
  const float ux = dx / length, uy = dy / length;
  const float limit = length - end_gap;
  constexpr float kMark = 0.01f;
  int32_t marks = 0;
  // Each mark is only 0.01 long, in effect a dot. A length of 100 with no gaps and a period of 10
  // gives 10 marks, at 0, 10.01 and so on up to 90.09.
  for (float d = start_gap; d < limit; d += kMark + period) {
    const float e = std::min(d + kMark, limit);
    const int32_t x0 = from.x + static_cast<int32_t>(ux * d), y0 = from.y + static_cast<int32_t>(uy * d);
    const int32_t x1 = from.x + static_cast<int32_t>(ux * e), y1 = from.y + static_cast<int32_t>(uy * e);
    if (width <= 1)
      surface->DrawLine(nullptr, x0, y0, x1, y1, color);
    else
      surface->FillRect(nullptr, x0 - width / 2, y0 - width / 2, width, width, color, color);
    ++marks;
  }
  return marks;
}

// --- the motion variant ---

POINT MotionGUIEx::Shifted(POINT from, int32_t direction, int32_t distance) const {
  switch (direction) {
    case kSlideLeft: return POINT{from.x - distance, from.y};
    case kSlideRight: return POINT{from.x + distance, from.y};
    // Up means a smaller y, since y grows downwards. An unknown direction counts as down.
    case kSlideUp: return POINT{from.x, from.y - distance};
    default: return POINT{from.x, from.y + distance};
  }
}

void MotionGUIEx::QueueSteps(std::deque<POINT>& steps, POINT from, POINT to, int32_t frames) {
  steps.clear();
  if (frames > 0) AppendSteps(steps, from, to, frames);
}

// Moves from the current position to (x, y) while fading in. It is refused while a slide in or out
// is under way, a waiting one included.
BOOL MotionGUIEx::Appear(int32_t x, int32_t y, float seconds) {
  if (busyIn_ || busyOut_) return FALSE;
  busyIn_ = TRUE;
  Show(TRUE);
  const int32_t frames = MotionFrames(seconds);
  home_ = POINT{x, y};
  QueueSteps(inSteps_, PositionOf(this), home_, frames);
  FadeAlpha(0, 255, frames, FALSE, FALSE);
  return TRUE;
}

BOOL MotionGUIEx::SlideIn(int32_t direction, int32_t distance, float seconds) {
  if (busyIn_ || busyOut_) return FALSE;
  busyIn_ = TRUE;
  Show(TRUE);
  // Read before the element is shifted: this is where the slide ends. Sliding in from above by 30
  // towards (100, 200) starts at (100, 170).
  home_ = PositionOf(this);
  const POINT start = Shifted(home_, direction, distance);
  SetPosition(start.x, start.y);
  const int32_t frames = MotionFrames(seconds);
  QueueSteps(inSteps_, start, home_, frames);
  FadeAlpha(0, 255, frames, FALSE, FALSE);
  return TRUE;
}

BOOL MotionGUIEx::FadeOutTo(int32_t x, int32_t y, float seconds) {
  if (!IsVisible()) return FALSE;
  busyOut_ = TRUE;
  // Kept so that OnUpdate can put the hidden element back where it started, ready for the next
  // SlideIn.
  home_ = PositionOf(this);
  const int32_t frames = MotionFrames(seconds);
  QueueSteps(outSteps_, home_, POINT{x, y}, frames);
  FadeAlpha(255, 0, frames, TRUE, FALSE);
  return TRUE;
}

BOOL MotionGUIEx::SlideOut(int32_t direction, int32_t distance, float seconds) {
  const POINT target = Shifted(PositionOf(this), direction, distance);
  return FadeOutTo(target.x, target.y, seconds);
}

BOOL MotionGUIEx::SlideOutAfter(float delay, int32_t direction, int32_t distance, float seconds) {
  delayed_ = Delayed{delay, direction, distance, seconds, true};
  // Marked busy from the start of the wait, so Appear and SlideIn are refused until the element
  // has gone.
  busyOut_ = TRUE;
  return TRUE;
}

void MotionGUIEx::ResetMotion() {
  inSteps_.clear();
  outSteps_.clear();
  busyIn_ = busyOut_ = FALSE;
  delayed_ = Delayed{};
  Show(FALSE);
}

// One branch runs in each update, in this order: arriving, waiting, leaving. A delay therefore
// begins to count only once the slide in is finished.
BOOL MotionGUIEx::OnUpdate(float seconds) {
  if (!inSteps_.empty()) {
    const POINT p = inSteps_.front();
    inSteps_.pop_front();
    SetPosition(p.x, p.y);
    if (inSteps_.empty()) {
      SetPosition(home_.x, home_.y);
      busyIn_ = FALSE;
    }
  } else if (delayed_.pending) {
    delayed_.delay -= seconds;
    if (delayed_.delay <= 0) {
      // The request is copied and cleared before SlideOut starts, so it runs only once.
      const Delayed d = delayed_;
      delayed_ = Delayed{};
      busyOut_ = FALSE;
      // SlideOut refuses a hidden element; the flag is then cleared so that a later SlideIn can
      // run.
      if (!SlideOut(d.direction, d.distance, d.seconds)) busyOut_ = FALSE;
    }
  } else if (!outSteps_.empty()) {
    const POINT p = outSteps_.front();
    outSteps_.pop_front();
    SetPosition(p.x, p.y);
    if (outSteps_.empty()) {
      busyOut_ = FALSE;
      SetPosition(home_.x, home_.y);
      Show(FALSE);
    }
  }
  // The base update plays the fade queued beside the slide, so it must run after each of the
  // branches.
  return GUIEx::OnUpdate(seconds);
}

}  // namespace billiards
