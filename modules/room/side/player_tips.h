// The room's player tips on the kit's delayed tooltip (Parts 9.104, 9.115):
// the player list's tip (QrTipUserInfo) and its empty companion, the
// mobile-client tip, the detailed tip and the tip with the player's face.
// The item a tip is activated with is a PlayerRecord (or none). The lines a
// tip draws are also given as texts, for the tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QrLib/Controls/QrCoolTip.h"
#include "QrLib/Painter/DibSection.h"

namespace TableRoomOne {

struct PlayerRecord;

// The first 63 bytes of the text (on a character boundary); unchanged when
// at most max(n, 3) bytes long, else its leading characters until their
// byte count first reaches n - 3 (the character that reaches it stays) and
// "...". A double-byte character is never split.
std::string ShortenText(const char* text, size_t n);

// "蓝钻" (1), "红钻" (2), else "非会员".
const char* MemberText(uint32_t member_type);

// The lines of each tip for a record (null: the tip draws nothing, or the
// mobile tip's unknown-client line).
std::vector<std::string> UserInfoLines(const PlayerRecord* player);
std::vector<std::string> UserDetailLines(const PlayerRecord* player);
std::vector<std::string> UserInfoExLines(const PlayerRecord* player);
std::string MobileLine(const PlayerRecord* player);

// The engine base directory's face picture of a number id with the size
// suffix ("Face\<id>\<id><suffix>.jpg").
std::string FacePath(uint32_t number_id, const char* suffix);

// Shared by the room's tips: the item as a player, the size set by CalcSize
// before every popup, lines drawn single-line without prefix characters, 17
// pixels apart, and (when an owner for it is set) the mouse wheel passed on
// unchanged.
class RoomTip : public QrLib::QrCoolTip {
 public:
  static constexpr int kLineHeight = 17;

  const PlayerRecord* Player() const { return static_cast<const PlayerRecord*>(Item()); }
  // The creation hook: the base behaviour (the size), result 1.
  BOOL Prepare() override;
  // The window WM_MOUSEWHEEL goes to (0: the default handling).
  void SetWheelOwner(HWND owner) { wheel_owner_ = owner; }
  HWND WheelOwner() const { return wheel_owner_; }
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  void DrawLines(CDC* dc, int x, int y, const std::vector<std::string>& lines);

 private:
  HWND wheel_owner_ = 0;
};

// The player list's tip: 127 x 150, nine lines.
class QrTipUserInfo : public RoomTip {
 public:
  void CalcSize(CDC* dc) override;
  void DrawContent(CDC* dc) override;
};

// The detailed tip: 127 x 153, nine lines with rates; the wheel goes to the
// tip's owner window.
class QrTipUserDetail : public RoomTip {
 public:
  QrTipUserDetail() { follow_cursor = FALSE; }  // shown at a given point
  BOOL Create(CWnd* parent, BYTE* enable) override;
  void CalcSize(CDC* dc) override;
  void DrawContent(CDC* dc) override;
};

// The mobile-client tip: 160 x 13, one line.
class QrTipMobile : public RoomTip {
 public:
  QrTipMobile() { follow_cursor = FALSE; }
  void CalcSize(CDC* dc) override;
  void DrawContent(CDC* dc) override;
};

// The tip with the player's face: 280 x 165; the size hook looks the face
// picture up again for every player shown.
class QrTipUserInfoEx : public RoomTip {
 public:
  QrTipUserInfoEx() { follow_cursor = FALSE; }
  void CalcSize(CDC* dc) override;
  void DrawContent(CDC* dc) override;
  const QrLib::DibSection* Face() const { return face_.get(); }

 private:
  std::unique_ptr<QrLib::DibSection> face_;
};

// The player list's tip without behaviour of its own: draws nothing.
class QrTipListEmpty : public RoomTip {
 public:
  void DrawContent(CDC*) override {}
};

// The tips the room controller keeps, windows of the room window.
struct ControllerTips {
  QrTipUserDetail detail;
  QrTipUserInfoEx info;
  QrTipMobile mobile;
};

// A picture file decoded into a 32-bit DIB (null when it cannot be read).
std::unique_ptr<QrLib::DibSection> LoadPicture(const std::string& path);

}  // namespace TableRoomOne
