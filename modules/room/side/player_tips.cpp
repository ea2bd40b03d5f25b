/*
 * Turns a player record into lines of text and draws them in the room's tips, in one of them
 * beside a face picture. The line functions work without a window and answer a null record with no
 * lines or a fixed text. Prepare has the size worked out through CalcSize, and DrawContent builds
 * the lines anew from the current record at each paint and hands them to DrawLines. The face
 * picture is the exception: CalcSize loads it, and DrawContent only uses it.
 */
#include "player_tips.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Painter/SkinImage.h"
#include "commands/room_commands.h"
#include "desk.h"
#include "engine/bitmap/bitmap.h"
#include "engine/controls/text_buffer.h"
#include "engine/file/file_stream.h"
#include "engine/file/paths.h"
#include "engine/image/image_codecs.h"
#include "platform/kernel/file.h"
#include "player_columns.h"
#include "players_model.h"
#include "room_helpers.h"

namespace TableRoomOne {

namespace {

constexpr size_t kShortenWindow = 63;

// The label goes in through %s and is never read as a format; text too long for the buffer is cut.
std::string Line(const char* label, const char* format, long long value) {
  char text[128];
  char number[64];
  std::snprintf(number, sizeof number, format, value);
  std::snprintf(text, sizeof text, "%s%s", label, number);
  return text;
}

const char* SexText(const PlayerRecord& p) { return SexValue(p) == 0 ? "女" : "男"; }

// Nickname, number id and sex, the first lines of two tips.
std::vector<std::string> NameLines(const PlayerRecord& player) {
  return {std::string("玩家昵称： ") + ShortenText(Nickname(player).c_str(), 10),
          Line("数字帐号： ", "%d", static_cast<int32_t>(player.info.number_id)),
          std::string("性    别： ") + SexText(player)};
}

}  // namespace

// With n = 10, "abcdefghijkl" becomes "abcdefg...". Six double-byte characters (12 bytes) keep
// four of them, because the count goes 2, 4, 6, 8 and stops once it reaches 7; the result is then
// 11 bytes, one more than n.
std::string ShortenText(const char* text, size_t n) {
  const char* source = text ? text : "";
  // The window of 63 bytes ends on a character boundary.
  size_t window = 0;
  while (source[window] && window < kShortenWindow) {
    // A step of at least 1 keeps the loop moving whatever size is reported.
    const size_t step = static_cast<size_t>(std::max<int32_t>(1, engine::MbcsCharSize(source + window)));
    // A double-byte character at offset 62 would end at 64, so it is left out whole.
    if (window + step > kShortenWindow) break;
    window += step;
  }
  const std::string head(source, window);
  if (head.size() <= std::max<size_t>(n, 3)) return head;
  const size_t keep = n > 3 ? n - 3 : 0;
  size_t kept = 0;
  while (kept < keep && kept < head.size()) {
    kept += static_cast<size_t>(std::max<int32_t>(1, engine::MbcsCharSize(head.c_str() + kept)));
  }
  // The last step may run past the end of head, so the length is limited again.
  return head.substr(0, std::min(kept, head.size())) + "...";
}

const char* MemberText(uint32_t member_type) {
  return member_type == 1 ? "蓝钻" : member_type == 2 ? "红钻" : "非会员";
}

std::vector<std::string> UserInfoLines(const PlayerRecord* player) {
  if (!player) return {};
  const auto& p = player->info;
  std::vector<std::string> lines = NameLines(*player);
  // A table of 0xFFFF or more and a seat of 0xFF count as no place and show "-"; other values are
  // printed as they are.
  lines.insert(lines.end(), {
      Line("财    富： ", "%lld", p.money),
      Line("盘    数： ", "%d", static_cast<int32_t>(GameCount(*player))),
      Line("胜    率： ", "%d%%", WinRate(*player)),
      p.table >= 0xFFFF ? std::string("桌    号： -") : Line("桌    号： ", "%d", p.table),
      p.seat == 0xFF ? std::string("座 位 号： -") : Line("座 位 号： ", "%d", p.seat),
      std::string("会员状态： ") + MemberText(p.member_type),
  });
  return lines;
}

std::vector<std::string> UserDetailLines(const PlayerRecord* player) {
  if (!player) return {};
  const auto& p = player->info;
  // The win, draw and escape rates all use this one count as their base.
  const uint32_t games = GameCount(*player);
  return {
      std::string("玩家昵称：") + ShortenText(Nickname(*player).c_str(), 10),
      Line("经 验 值：", "%d", static_cast<int32_t>(p.experience)),
      Line("积    分：", "%lld", p.score),
      Line("财    富：", "%lld", p.money),
      Line("盘    数：", "%d", static_cast<int32_t>(games)),
      Line("胜    率：", "%d%%", RatePercent(p.wins, games)),
      Line("和    率：", "%d%%", RatePercent(p.draws, games)),
      Line("逃 跑 率：", "%d%%", RatePercent(p.escapes, games)),
      Line("网    速：", "%d", p.net_speed),
  };
}

std::vector<std::string> UserInfoExLines(const PlayerRecord* player) {
  if (!player) return {};
  const auto& p = player->info;
  std::vector<std::string> lines = NameLines(*player);
  lines.insert(lines.end(), {
      Line("积    分： ", "%lld", p.score),
      Line("财    富： ", "%lld", p.money),
      std::string("会员状态： ") + MemberText(p.member_type),
  });
  return lines;
}

std::string MobileLine(const PlayerRecord* player) {
  if (!player) return "未知的客户端类型信息";
  // A kind of 1150 falls in the second range. A kind below 1000 gives an empty string, for which
  // QrTipMobile draws nothing.
  const uint32_t kind = MobileKind(*player);
  if (kind >= 1000 && kind <= 1099) return "手机游戏版本：" + MobileEditionName(false);
  if (kind >= 1100 && kind <= 1199) return "手机游戏版本：" + MobileEditionName(true);
  if (kind >= 1200) return "手机游戏版本：普通手机版";
  return std::string();
}

// Number 123 with suffix "m" gives Face\123\123m.jpg below the engine directory; a null suffix
// adds nothing.
std::string FacePath(uint32_t number_id, const char* suffix) {
  char relative[MAX_PATH];
  std::snprintf(relative, sizeof relative, "Face\\%d\\%d%s.jpg", static_cast<int32_t>(number_id),
                static_cast<int32_t>(number_id), suffix ? suffix : "");
  char path[MAX_PATH] = {};
  engine::MakeEnginePath(relative, path, sizeof path);
  return path;
}

// Returns null for an empty path, an unreadable or empty file, data that does not decode and a
// picture without area, so callers need just one test.
std::unique_ptr<QrLib::DibSection> LoadPicture(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (path.empty() || !engine::ReadWholeFile(path.c_str(), &bytes) || bytes.empty()) return nullptr;
  std::unique_ptr<engine::Bitmap> bitmap(engine::DecodeImage(bytes.data(), static_cast<DWORD>(bytes.size())));
  if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return nullptr;
  auto dib = std::make_unique<QrLib::DibSection>();
  if (!dib->Create(bitmap->GetWidth(), bitmap->GetHeight())) return nullptr;
  for (int y = 0; y < bitmap->GetHeight(); ++y) {
    const uint32_t* from = bitmap->Row(y);
    uint32_t* to = dib->Row(y);
    for (int x = 0; x < bitmap->GetWidth(); ++x) {
      const uint32_t c = from[x], a = c >> 24;
      // Multiplies each colour by alpha and rounds: 200 at alpha 128 becomes (25600 + 127) / 255 =
      // 100. Alpha 255 leaves the colour unchanged and alpha 0 makes it 0.
      auto channel = [&](int shift) { return ((c >> shift & 0xFF) * a + 127) / 255 << shift; };
      to[x] = a << 24 | channel(16) | channel(8) | channel(0);
    }
  }
  return dib;
}

// ---- shared tip behaviour ----------------------------------------------------

BOOL RoomTip::Prepare() {
  RecalcSize();
  return TRUE;
}

LRESULT RoomTip::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The owner may be destroyed before the tip, hence the window test; the tip then handles the
  // wheel itself.
  if (message == WM_MOUSEWHEEL && wheel_owner_ && ::IsWindow(wheel_owner_))
    return ::SendMessageA(wheel_owner_, message, wparam, lparam);
  return QrCoolTip::WindowProc(message, wparam, lparam);
}

// Three lines from y 0 start at 0, 17 and 34. The box is wider than the tips, so a long line is
// cut at the edge and not wrapped. The caller's font is put back because the device context is not
// ours.
void RoomTip::DrawLines(CDC* dc, int x, int y, const std::vector<std::string>& lines) {
  HGDIOBJ old = dc->SelectObject(normal_font.GetSafeHandle());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(text_colour);
  for (const std::string& line : lines) {
    CRect box(x, y, x + 400, y + kLineHeight);
    dc->DrawText(line.c_str(), -1, &box, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    y += kLineHeight;
  }
  dc->SelectObject(old);
}

void QrTipUserInfo::CalcSize(CDC*) {
  content_width = 127;
  content_height = 150;
}

void QrTipUserInfo::DrawContent(CDC* dc) {
  if (Player()) DrawLines(dc, 0, 0, UserInfoLines(Player()));
}

BOOL QrTipUserDetail::Create(CWnd* parent, BYTE* enable) {
  if (!RoomTip::Create(parent, enable)) return FALSE;
  // The parent can be asked for only once the window exists, so this follows the base Create.
  SetWheelOwner(::GetParent(m_hWnd));
  return TRUE;
}

void QrTipUserDetail::CalcSize(CDC*) {
  content_width = 127;
  // Nine lines of 17 pixels.
  content_height = 153;
}

void QrTipUserDetail::DrawContent(CDC* dc) {
  if (Player()) DrawLines(dc, 0, 0, UserDetailLines(Player()));
}

void QrTipMobile::CalcSize(CDC*) {
  content_width = 160;
  content_height = 13;
}

void QrTipMobile::DrawContent(CDC* dc) {
  const std::string line = MobileLine(Player());
  if (!line.empty()) DrawLines(dc, 0, 0, {line});
}

// The old face is dropped before the lookup, so a player without a picture never shows the
// previous player's. A missing file is an ordinary case and leaves the default face.
void QrTipUserInfoEx::CalcSize(CDC*) {
  if (const PlayerRecord* player = Player()) {
    face_.reset();
    const std::string path = FacePath(player->info.number_id, "m");
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) face_ = LoadPicture(path);
  }
  content_width = 280;
  content_height = 165;
}

void QrTipUserInfoEx::DrawContent(CDC* dc) {
  const PlayerRecord* player = Player();
  if (!player) return;
  // DrawImageAt needs a SkinDC. When the caller passes a plain device context, a temporary one is
  // put around the same handle and lives until the end of this method.
  auto* skin = dynamic_cast<QrLib::SkinDC*>(dc);
  std::unique_ptr<QrLib::SkinDC> direct;
  if (!skin) {
    direct = std::make_unique<QrLib::SkinDC>(dc->m_hDC, FALSE);
    skin = direct.get();
  }
  // The default face is drawn first and remains visible when no picture was loaded.
  const char* name = SexValue(*player) == 0 ? "TipDefaultFace.FemaleFace" : "TipDefaultFace.MaleFace";
  skin->DrawImageAt(QrLib::SkinImageManager::Instance().GetImage(name), -2, -2, 255);
  if (face_) {
    // The image only borrows the bitmap; face_ keeps ownership.
    QrLib::SkinImage picture{"Face", 0, 0, face_->Width(), face_->Height(), face_.get()};
    // Nothing is drawn over it afterwards (the lines start at x 128), so its
    // area needs no exclusion from the clip.
    skin->DrawImageAt(&picture, 0, 0, 255);
  }
  DrawLines(dc, 128, 0, UserInfoExLines(player));
}

}  // namespace TableRoomOne
