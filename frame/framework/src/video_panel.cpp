/*
 * Builds a player's video panel: background, buttons, logo, face picture, name and an optional
 * canvas for live video. VideoPanelLayout reads borders and positions through a lookup callback
 * with built-in defaults. CreatePanel makes the parts once; afterwards setters mostly store state,
 * Layout applies sizes and positions, Refresh picks the buttons and canvas to show, and
 * RefreshFace chooses between face, picture and logo. Button clicks leave through the menu_
 * callback as commands.
 */
#include "frame/framework/video_panel.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <new>

#include "engine/gui/adopt_child.h"
#include "engine/resource/resource_manager.h"
#include "frame/core/media_messages.h"
#include "frame/framework/media_window.h"
#include "frame/framework/video_canvas.h"

namespace frame {

namespace {

constexpr char kSection[] = "VIDEO";
// The order must match the Part values from kPhoto on, because CreatePanel stores style i as part
// kPhoto + i.
const char* const kButtonStyles[] = {"Video.VideoButtonPhoto", "Video.VideoButtonZoom",  "Video.VideoButtonClose",
                                     "Video.VideoButtonOpen",  "Video.VideoButtonRose", "Video.VideoButtonDiamond"};

// The fallback serves both a missing callback and a missing key; a key that is present but empty
// gives the empty text.
std::string Value(const LayoutReader& layout, const char* key, const char* fallback) {
  std::string value;
  if (!layout || !layout(kSection, key, &value)) return fallback;
  return value;
}

// The alignment names only; numbers are no alignment here.
int Align(const std::string& text, bool vertical) {
  // The cast is needed because isdigit is undefined for negative char values, which bytes above
  // 127 can be.
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return -1;
  int align = -1;
  const bool known = vertical ? ParseConfigVerticalAlign(text.c_str(), &align)
                              : ParseConfigHorizontalAlign(text.c_str(), &align);
  return known ? align : -1;
}

void LoadPlace(const LayoutReader& layout, const char* name, const char* hor, const char* ver, const char* offset,
               VideoPanelLayout::Place* out) {
  const std::string prefix = name;
  out->hor_align = Align(Value(layout, (prefix + ".HorAlign").c_str(), hor), false);
  out->ver_align = Align(Value(layout, (prefix + ".VerAlign").c_str(), ver), true);
  ConfigPoint point;
  // An offset that does not parse leaves the one already in out.
  if (ParseConfigPoint(Value(layout, (prefix + ".Offset").c_str(), offset).c_str(), &point)) out->offset = point;
}

// The %u is filled with the low part of the player id, so each player has a separate resource per
// size.
const char* FaceResourceFormat(uint32_t size_code) {
  switch (size_code) {
    case kFaceBig: return "Video.Face_Big_%u";
    case kFaceNormal: return "Video.Face_Normal_%u";
    case kFaceSmall: return "Video.Face_Small_%u";
    default: return nullptr;
  }
}

// Slot of a size code in the stored texts, -1 for another code.
int FaceSlot(uint32_t size_code) {
  switch (size_code) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return -1;
  }
}

}  // namespace

// Every setting has a default, so an empty reader still gives a complete layout. The comparison is
// exact: "true" or "1" hides the element.
void VideoPanelLayout::Load(const LayoutReader& layout) {
  rose_shown = Value(layout, "BtnRose.Render", "TRUE") == "TRUE";
  diamond_shown = Value(layout, "BtnDiamond.Render", "TRUE") == "TRUE";
  text_shown = Value(layout, "Text.Render", "TRUE") == "TRUE";
  int l = 0, t = 0, r = 0, b = 0;
  // The border is taken only if all four numbers parse; otherwise the earlier values stay, with no
  // partial update.
  if (std::sscanf(Value(layout, "Canvas.Border", "10,8,10,47").c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) == 4) {
    border_left = l, border_top = t, border_right = r, border_bottom = b;
  }
  LoadPlace(layout, "BtnRose", "LEFT", "BOTTOM", "10,-42", &rose);
  LoadPlace(layout, "BtnDiamond", "LEFT", "BOTTOM", "30,-42", &diamond);
  LoadPlace(layout, "BtnOpen", "RIGHT", "BOTTOM", "-30,-42", &open);
  LoadPlace(layout, "BtnClose", "RIGHT", "BOTTOM", "-30,-42", &close);
  LoadPlace(layout, "Text", "CENTEREX", "BOTTOM", adapter::kVideoTextOffset, &text);
}

// Pixel size of the picture area without the borders. An unknown mode counts as small, as it does
// in VideoFaceCode, so size and code stay consistent.
SIZE VideoFaceArea(int size_mode) {
  switch (size_mode) {
    case kVideoBig: return {160, 120};
    case kVideoNormal: return {120, 90};
    default: return {46, 46};
  }
}

uint32_t VideoFaceCode(int size_mode) {
  switch (size_mode) {
    case kVideoBig: return kFaceBig;
    case kVideoNormal: return kFaceNormal;
    default: return kFaceSmall;
  }
}

// Takes ownership of element in either outcome, so callers must not delete it after a false
// result. With mouse false the part is disabled.
bool uiVideoPanel::AddPart(Part p, adapter::Element* element, bool mouse) {
  if (!engine::AdoptChild(this, std::unique_ptr<adapter::Element>(element), [](adapter::Element&) { return true; })) {
    return false;
  }
  if (!mouse) element->Enable(FALSE);
  parts_[p] = element;
  return true;
}

// Stops at the first part that cannot be made. A part that fails before AddPart is deleted here,
// while those already adopted stay with the panel.
bool uiVideoPanel::CreatePanel() {
  if (!Create("视频", 180, 175, nullptr, 0)) return false;
  auto* back = new (std::nothrow) adapter::Element;
  // The test covers a failed nothrow allocation too; deleting the null pointer that results is
  // harmless.
  if (!back || !back->CreateWithAnimation("背景", "Video.VideoBack", 0, 0, nullptr, 0)) {
    delete back;
    return false;
  }
  if (!AddPart(kBack, back, false)) return false;
  back->SetStretch(TRUE);
  for (int i = 0; i < 6; ++i) {
    auto* button = new (std::nothrow) adapter::Button;
    if (!button || !button->Create("按钮", kButtonStyles[i], this, 0)) {
      delete button;
      return false;
    }
    if (!AddPart(static_cast<Part>(kPhoto + i), button, true)) return false;
    // Buttons start hidden; Refresh decides which ones appear.
    button->Show(FALSE);
  }
  auto* logo = new (std::nothrow) adapter::Element;
  if (!logo || !logo->CreateWithAnimation("VidowLogo", "Video.VideoLogo", 0, 0, nullptr, 0)) {
    delete logo;
    return false;
  }
  if (!AddPart(kLogo, logo, true)) return false;
  auto* face = new (std::nothrow) adapter::Element;
  if (!face || !face->Create("VideoFace", 1, 1, nullptr, 0)) {
    delete face;
    return false;
  }
  if (!AddPart(kFace, face, true)) return false;
  face->SetStretch(TRUE);
  face->Show(FALSE);
  auto* name = engine::AdoptChild(this, std::unique_ptr<adapter::TextCtrl>(new (std::nothrow) adapter::TextCtrl),
                                  [](adapter::TextCtrl& e) { return e.Create("UserName", 1, 1, nullptr, 0) != FALSE; });
  if (!name) return false;
  name_ = name;
  name_->Enable(FALSE);
  name_->SetAutoSize(TRUE);
  name_->Show(layout_.text_shown);
  return true;
}

// Drops the old canvas and asks media for a new one. A null media is the way to remove the canvas:
// the old one is deleted and canvas_ stays null.
void uiVideoPanel::RecreateCanvas(MediaWindow* media) {
  if (canvas_) {
    RemoveChild(canvas_, FALSE);
    delete canvas_;
    canvas_ = nullptr;
  }
  if (!media) return;
  VideoCanvas* canvas = media->CreateCanvas();
  if (!canvas) return;
  if (!engine::AdoptChild(this, std::unique_ptr<VideoCanvas>(canvas), [](VideoCanvas&) { return true; })) return;
  canvas->SetName("VideoCanvasEx");
  canvas->Show(FALSE);
  canvas->Enable(FALSE);
  // The panel's own video uses id -1, which ShowUser takes as the local user; other panels use
  // their media id.
  canvas->SetUser(own_ ? -1 : media_user_id_);
  // The name stays above the picture.
  if (name_) name_->MoveToFront();
  canvas_ = canvas;
}

void uiVideoPanel::SetName(const char* text, uint32_t colour) {
  if (!name_) return;
  name_->SetTextColor(colour);
  name_->SetText(text ? text : "", 0);
}

// The id is kept even without a canvas, and RecreateCanvas applies it later. An own panel's canvas
// stays on -1.
void uiVideoPanel::SetMediaUserId(int32_t id) {
  media_user_id_ = id;
  if (canvas_ && !own_) canvas_->SetUser(id);
}

void uiVideoPanel::SetSizeMode(int size_mode) {
  // Values outside the range fall back to small. Nothing is redrawn until Layout runs.
  size_mode_ = size_mode >= kVideoBig && size_mode <= kVideoSmall ? size_mode : kVideoSmall;
}

void uiVideoPanel::Place(adapter::Element* element, const VideoPanelLayout::Place& place) {
  if (!element) return;
  ControlConfig config;
  config.hor_align = place.hor_align;
  config.ver_align = place.ver_align;
  config.offset = place.offset;
  // The element's present rectangle goes into the calculation, and only the resulting position is
  // used; its size stays as it is.
  ControlRect current{element->GetX(), element->GetY(), element->GetWidth(), element->GetHeight()};
  const ControlRect r = PlaceControl(config, GetWidth(), GetHeight(), current);
  element->SetPosition(r.x, r.y);
}

// Sets the panel's size first, since Place aligns against it. With the default border 10,8,10,47
// the big mode gives 160 + 10 + 10 = 180 by 120 + 8 + 47 = 175, the size CreatePanel starts with.
void uiVideoPanel::Layout() {
  const SIZE face = VideoFaceArea(size_mode_);
  SetSize(face.cx + layout_.border_left + layout_.border_right, face.cy + layout_.border_top + layout_.border_bottom);
  if (parts_[kBack]) {
    parts_[kBack]->SetPosition(0, 0);
    parts_[kBack]->SetSize(GetWidth(), GetHeight());
  }
  if (adapter::Element* logo = parts_[kLogo]) {
    // Frame numbers start at 0, so mode n shows frame n - 1. An animation with too few frames
    // keeps its current one.
    if (logo->GetFrameCount() > size_mode_ - 1) logo->SetFrame(size_mode_ - 1, TRUE, FALSE);
  }
  // Logo, face and canvas share the same rectangle; which of them is seen depends on visibility
  // alone.
  for (adapter::Element* e : {parts_[kLogo], parts_[kFace], static_cast<adapter::Element*>(canvas_)}) {
    if (!e) continue;
    e->SetPosition(layout_.border_left, layout_.border_top);
    e->SetSize(face.cx, face.cy);
  }
  Place(parts_[kRose], layout_.rose);
  Place(parts_[kDiamond], layout_.diamond);
  Place(parts_[kOpen], layout_.open);
  Place(parts_[kClose], layout_.close);
  Place(name_, layout_.text);
  RefreshFace();
}

void uiVideoPanel::ShowButton(Part p, bool shown, bool enabled) {
  auto* button = static_cast<adapter::Button*>(parts_[p]);
  if (!button) return;
  button->Show(shown);
  button->SetEnable(enabled);
}

// Small panels show neither canvas nor open and close buttons. Otherwise running video shows the
// canvas and close; video the player closed shows an enabled open; with no video, open is visible
// but enabled only on the player's own panel. Open and close are never shown together, which lets
// them share a default position.
void uiVideoPanel::Refresh() {
  ShowButton(kRose, layout_.rose_shown, true);
  ShowButton(kDiamond, layout_.diamond_shown, true);
  bool canvas = false, open = false, close = false, open_enabled = false;
  if (size_mode_ != kVideoSmall) {
    if (video_on_ && !closed_by_player_) {
      canvas = close = true;
    } else if (video_on_) {
      open = open_enabled = true;
    } else {
      open = true;
      open_enabled = own_;
    }
  }
  if (canvas_) canvas_->Show(canvas);
  ShowButton(kOpen, open, open_enabled);
  ShowButton(kClose, close, true);
  Invalidate(nullptr, TRUE);
}

// Stores the data for one size and rejects codes without a slot. The explicit length keeps zero
// bytes, so text may be binary. RefreshFace or Layout has to run before it is seen.
bool uiVideoPanel::SetFaceText(uint32_t size_code, const char* text, size_t length) {
  const int slot = FaceSlot(size_code);
  if (slot < 0) return false;
  faces_[slot].assign(text, length);
  return true;
}

void uiVideoPanel::SetPicture(const char* name, int32_t frame) {
  picture_ = name ? name : "";
  picture_frame_ = frame;
}

// Tries the stored face for the current size, then the picture set by SetPicture, and shows the
// logo if neither works.
void uiVideoPanel::RefreshFace() {
  adapter::Element* face = parts_[kFace];
  adapter::Element* logo = parts_[kLogo];
  if (!face) return;
  const uint32_t code = VideoFaceCode(size_mode_);
  // Indexes without a check, relying on VideoFaceCode to return only codes that FaceSlot and
  // FaceResourceFormat both know. A new size has to be added to all three.
  const std::string& text = faces_[FaceSlot(code)];
  // The old look goes before the resource it may show is replaced.
  face->ClearLook();
  face_resource_.clear();
  bool shown = false;
  if (!text.empty()) {
    char name[64];
    std::snprintf(name, sizeof name, FaceResourceFormat(code), low_);
    // The name is the same for a player's next face, so the earlier resource is removed first to
    // let the new data load under it.
    if (engine::ResourceExists(engine::kResourceAnimation, name)) {
      engine::GetResourceManager()->RemoveResource(engine::kResourceAnimation, name);
    }
    if (engine::LoadResource(engine::kResourceAnimation, name, text.data(), static_cast<DWORD>(text.size())) &&
        face->SetAnimation(name, 0, 0, FALSE)) {
      // Set only when a stored face is really on show, so an empty name means the picture or logo
      // is in use.
      face_resource_ = name;
      shown = true;
    }
  }
  if (!shown && !picture_.empty()) shown = face->SetAnimation(picture_.c_str(), picture_frame_, 1, FALSE);
  const SIZE area = VideoFaceArea(size_mode_);
  face->SetSize(area.cx, area.cy);
  face->Show(shown);
  if (logo) logo->Show(!shown);
}

void uiVideoPanel::VideoOn() {
  if (canvas_) canvas_->OpenVideo(1);
}

void uiVideoPanel::VideoOff() {
  if (canvas_) canvas_->CloseVideo();
}

bool uiVideoPanel::ShowVideo() {
  return canvas_ && canvas_->ShowUser(own_ ? -1 : media_user_id_) != 0;
}

LRESULT uiVideoPanel::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // A null sender is kept out because an absent part is null as well and would match it. Without
  // menu_ the click goes to the base class.
  if (code == adapter::kClickCode && sender && menu_) {
    const struct {
      Part part;
      uint32_t command;
    } buttons[] = {{kOpen, kMenuOpenVideo}, {kClose, kMenuCloseVideo}, {kRose, kMenuRose}, {kDiamond, kMenuDiamond}};
    // Photo and zoom are not in the table, so their clicks also reach the base class.
    for (const auto& b : buttons) {
      if (sender == parts_[b.part]) {
        menu_(b.command);
        return 0;
      }
    }
  }
  return adapter::Element::OnNotify(sender, code, wparam, lparam);
}

}  // namespace frame
