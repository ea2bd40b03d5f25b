/*
 * Fills a player's info page from a PlayerRecord: a photo or a default face, ten text lines and a
 * member button. OnCreate builds the children, OnSize places them, and ShowPlayer writes a record
 * into them. FacePicture loads a photo in SetFace but switches to it in its next OnPaint, so it
 * can own two textures at once. A click on the member button arrives in OnNotify and opens the
 * member page with values fetched at that moment.
 */
#include "player_info.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "add_part.h"
#include "engine/file/paths.h"
#include "engine/pool/object_pools.h"
#include "engine/surface/scene.h"
#include "engine/surface/surface.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "player_columns.h"
#include "player_tips.h"
#include "players_model.h"
#include "web/web_popup.h"

namespace TableRoomOne {

namespace {

struct LineSpec {
  bool record;  // in "RoomRes.SelfInfoRecord", else "RoomRes.SelfInfo"
  int x, y, width, height;
};
// The position in this table is the line number that ShowPlayer writes to: 0 to 6 are children of
// self_info_, 7 to 9 of record_info_.
constexpr LineSpec kLineSpecs[PlayerInfoPanel::kLines] = {
    {false, 0, 11, 96, 13},  {false, 65, 34, 96, 13}, {false, 40, 53, 96, 13},  {false, 40, 72, 96, 13},
    {false, 40, 91, 79, 16}, {false, 40, 110, 96, 13}, {false, 40, 129, 96, 13}, {true, 38, 7, 79, 16},
    {true, 165, 7, 79, 16},  {true, 32, 35, 79, 16},
};

// Numbers of the lines are formatted here.
char* FormatToStaticBuffer(const char* format, long long value) {
  // One buffer is shared by all calls, so a returned text is valid until the next call and must be
  // used before it.
  static char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

const char* StateText(uint16_t state) {
  static const char* const kTexts[] = {"空闲", "坐下", "准备", "开始", "游戏"};
  // Values from 5 up would index past the table and fall back to the first text.
  return state < 5 ? kTexts[state] : kTexts[0];
}

// ---- face picture ------------------------------------------------------------

const engine::EngineTypeInfo FacePicture::kTypeInfo = {"FacePicture", sizeof(FacePicture), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* FacePicture::GetTypeInfo() const { return &kTypeInfo; }

FacePicture::~FacePicture() {
  // Both can be set when a new face was loaded but not painted yet.
  for (DWORD texture : {current_, pending_})
    if (texture) engine::ReleaseTexture(texture);
}

// Size 4 for player 123 looks for Face\123\123m.jpg. On failure nothing changes: the earlier face
// stays loaded and the caller decides what to show.
bool FacePicture::SetFace(uint32_t number_id, int size) {
  const char* suffix = size == 1 ? "z" : size == 4 ? "m" : size == 2 ? "s" : "";
  const std::string path = FacePath(number_id, suffix);
  std::error_code error;
  const auto bytes = std::filesystem::file_size(platform::ToLinuxPath(path), error);
  // A missing file sets the error code and an empty one has size 0; neither reaches the texture
  // loader.
  if (error || bytes == 0) return false;
  const DWORD texture = engine::LoadTexture(path.c_str(), 0);
  if (!texture) return false;
  // With two calls before a paint, the first texture was never shown and would be lost when its
  // handle is overwritten.
  if (pending_) engine::ReleaseTexture(pending_);
  pending_ = texture;
  Invalidate(nullptr, FALSE);
  return true;
}

BOOL FacePicture::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  // The switch happens here, so the old texture is kept until the new one is about to be drawn.
  // Ownership moves with the handle, and clearing pending_ keeps the destructor from releasing it
  // twice.
  if (pending_) {
    if (current_) engine::ReleaseTexture(current_);
    current_ = pending_;
    pending_ = 0;
  }
  engine::ISurface* surface = GetShellSurface();
  // Without a face, a surface or an area there is nothing to draw, yet the paint counts as done.
  if (!current_ || !surface || width <= 0 || height <= 0) return TRUE;
  const RECT clip{x, y, x + width, y + height};
  const engine::SceneImageSource image{current_, 0, 0, width, height, 255};
  surface->DrawImage(&clip, x, y, width, height, 0xFFFFFFFFu, 0, &image);
  return TRUE;
}

// ---- info panel ----------------------------------------------------------------

const engine::EngineTypeInfo PlayerInfoPanel::kTypeInfo = {"PlayerInfoPanel", sizeof(PlayerInfoPanel),
                                                            &engine::uiStyleCtrl::kTypeInfo};
const engine::EngineTypeInfo* PlayerInfoPanel::GetTypeInfo() const { return &kTypeInfo; }

PlayerInfoPanel::~PlayerInfoPanel() {
  // The handle stays 0 when OnCreate did not get as far as making the font.
  if (font_) engine::ReleaseXFont(font_);
}

BOOL PlayerInfoPanel::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  font_ = engine::CreateXFont("宋体", 12, 0, 0);
  using engine::GUI;
  if (!(frame_ = AddPart<GUI>(this, [](GUI& e) { return e.Create("头像", 132, 173, nullptr, 0) != FALSE; }))) return FALSE;
  if (!(web_ = AddPart<WebStrip>(this, [](WebStrip& e) { return e.Create("网页视图", 130, 170, nullptr, 0) != FALSE; }, false)))
    return FALSE;
  if (!(default_face_ = AddPart<GUI>(this, Animated("默认头像", "Interface.FaceB")))) return FALSE;
  if (!(self_info_ = AddPart<GUI>(this, Animated("RoomRes.SelfInfo", "RoomRes.SelfInfo")))) return FALSE;
  if (!(record_info_ = AddPart<GUI>(this, Animated("RoomRes.SelfInfoRecord", "RoomRes.SelfInfoRecord")))) return FALSE;
  for (GUI*& widget : widgets_)
    if (!(widget = AddPart<GUI>(this, Animated("RoomRes.SelfInfoWidget", "RoomRes.SelfInfoWidget"), false))) return FALSE;
  for (int n = 0; n < kLines; ++n) {
    const LineSpec& spec = kLineSpecs[n];
    // The parent must exist before its lines, which is why both info pictures are created above.
    GUI* parent = spec.record ? record_info_ : self_info_;
    engine::uiTextCtrl* line = AddPart<engine::uiTextCtrl>(
        parent, [&](engine::uiTextCtrl& e) { return e.Create("TextCtrl", spec.width, spec.height, nullptr, 0) != FALSE; });
    if (!line) return FALSE;
    line->SetPosition(spec.x, spec.y);
    line->SetTextColor(kLineColour);
    line->Enable(FALSE);
    line->SetWrapWidth(n == 0 ? 100 : n <= 6 ? 65 : 0);
    if (n == 0) line->SetFont(font_);
    // Stored under its number, which is how line() and the SetLine methods find it.
    lines_[n] = line;
  }
  if (!(face_ = AddPart<FacePicture>(this, [](FacePicture& e) { return e.Create("玩家头象", 120, 165, nullptr, 0) != FALSE; },
                                     false)))
    return FALSE;
  if (!(member_ = AddPart<engine::uiButton>(
            this, [this](engine::uiButton& e) { return e.Create("vip按钮", "RoomRes.ButtonVip", this) != FALSE; })))
    return FALSE;
  return TRUE;
}

void PlayerInfoPanel::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  // Before OnCreate has made the children there is nothing to place.
  if (!frame_) return;
  // The frame goes first because the web strip and both info pictures take their positions from
  // its edges.
  frame_->SetPosition(4, 7);
  frame_->SetSize(132, 173);
  web_->SetPosition(frame_->GetX(), frame_->GetY());
  web_->SetSize(130, 170);
  default_face_->SetPosition(6, 7);
  default_face_->SetSize(124, 169);
  face_->SetPosition(6, 7);
  self_info_->SetPosition(frame_->GetRight() + 3, 8);
  // Centred across the panel: 280 wide with a 240 wide picture gives x = 20.
  record_info_->SetPosition((width - record_info_->GetWidth()) / 2, frame_->GetBottom() + 5);
  member_->SetPosition(170, 155);
}

void PlayerInfoPanel::OnShow(BOOL visible) {
  // The web strip is hidden whether the panel is being shown or hidden. It is null until OnCreate
  // has made it.
  if (web_) web_->Show(FALSE);
  uiStyleCtrl::OnShow(visible);
}

engine::uiTextCtrl* PlayerInfoPanel::line(int n) const {
  // find is used instead of the index operator, which would add a null entry for an unknown
  // number.
  auto it = lines_.find(n);
  return it == lines_.end() ? nullptr : it->second;
}

void PlayerInfoPanel::SetLineText(int n, const char* text) {
  if (engine::uiTextCtrl* l = line(n)) l->SetText(text ? text : "", 0);
}

void PlayerInfoPanel::SetLineNumber(int n, int32_t value) { SetLineText(n, FormatToStaticBuffer("%lld", value)); }

void PlayerInfoPanel::SetLineInt64(int n, int64_t value) { SetLineText(n, FormatToStaticBuffer("%lld", value)); }

void PlayerInfoPanel::ShowPlayer(const PlayerRecord* record) {
  // A null record leaves the page as it was, and before OnCreate there are no elements to fill.
  if (!record || !face_) return;
  const auto& p = record->info;
  if (face_->SetFace(p.number_id, 4)) {
    face_->Show(TRUE);
    default_face_->Show(FALSE);
  } else {
    face_->Show(FALSE);
    default_face_->Show(TRUE);
    default_face_->SetFrame(SexValue(*record) == 0 ? 0 : 1, TRUE, TRUE);
  }
  SetLineText(0, Nickname(*record).c_str());
  SetLineNumber(1, static_cast<int32_t>(p.number_id));
  SetLineText(2, SexValue(*record) == 0 ? "女" : "男");
  SetLineText(3, StateText(p.state));
  SetLineNumber(5, record->charm);
  SetLineInt64(8, p.money);
  SetLineNumber(4, static_cast<int32_t>(p.info));
  SetLineInt64(7, p.score);
  if (p.member_type <= 2) {
    SetLineText(6, MemberText(p.member_type));
    member_->Show(p.member_type == 0 ? TRUE : FALSE);
  }
  char counts[96];
  // 12 wins, 5 losses and 3 draws read " 12 赢 5 输 3 和". Three numbers of at most 11 characters and
  // the fixed text fit well within the 96 bytes.
  std::snprintf(counts, sizeof counts, " %d 赢 %d 输 %d 和", static_cast<int32_t>(p.wins), static_cast<int32_t>(p.losses),
                static_cast<int32_t>(p.draws));
  SetLineText(9, counts);
}

bool PlayerInfoPanel::OpenMemberPage() {
  // The qualified name selects the namespace function; unqualified, the lookup would stop at this
  // method. The values are asked for on each call, so they are current, and without a provider an
  // empty set is used.
  return TableRoomOne::OpenMemberPage(catalog_, member_values_ ? member_values_() : MemberPageValues{}, GetShellWindow());
}

LRESULT PlayerInfoPanel::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == member_) {
    // The result is ignored: the click counts as handled even when no page opened.
    OpenMemberPage();
    return 0;
  }
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

}  // namespace TableRoomOne
