/*
 * Shows one game desk with its chairs and turns mouse events on its parts into desk notifications.
 * Init builds the elements from the layout and has to run before the calls that change them,
 * because those look the elements up by name, such as "Chair0". SetTable stores the table record
 * and updates the desk's picture and labels, while SetChairPlayer keeps a plain pointer to the
 * player for each chair and draws the face and the marks. The video desk shares the marks but has
 * a simpler face and a ready sign for each chair.
 */
#include "desk.h"

#include <cstdio>
#include <cstring>

#include "engine/controls/button.h"
#include "engine/controls/text_buffer.h"
#include "engine/controls/text_ctrl.h"
#include "engine/file/work_folders.h"
#include "level_table.h"
#include "lua_wrapper.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/profile.h"
#include "platform/user/winuser.h"
#include "room_panel.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
using engine::GUI;

// Each record names the one of its base class, VideoDesk that of Desk and Desk that of GUI, so
// this chain has to follow the C++ inheritance.
const engine::EngineTypeInfo Desk::kTypeInfo = {"Desk", sizeof(Desk), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo VideoDesk::kTypeInfo = {"VideoDesk", sizeof(VideoDesk), &Desk::kTypeInfo};

namespace {

constexpr int kHandCursor = 3009;
constexpr size_t kNameLimit = 10;
constexpr size_t kNameKeep = 7;

// Checks the type before the cast, so an element of another kind, or a missing one, gives null
// instead of a wrong pointer.
engine::uiTextCtrl* AsText(GUI* element) {
  return element && element->IsKindOf(&engine::uiTextCtrl::kTypeInfo) ? static_cast<engine::uiTextCtrl*>(element)
                                                                        : nullptr;
}

void ShowElement(GUI* element, bool visible) {
  if (element) element->Show(visible ? TRUE : FALSE);
}

void SetFrameOf(GUI* element, int32_t frame) {
  // The frame number is wrapped into the element's frame count, so a picture with fewer frames
  // still gets a valid one.
  if (element) element->SetFrame(WrapFrame(frame, element->GetFrameCount()), FALSE, FALSE);
}

}  // namespace

// Reads the setting from the file at every call, so a change counts from the next player drawn.
// "1" is the answer when the path cannot be made or the entry is missing.
std::string ReadClothesProps() {
  char path[MAX_PATH] = {};
  char value[64] = {};
  if (!engine::GetWorkDirPath("Config\\Config.ini", path, sizeof path)) return "1";
  GetPrivateProfileStringA("SIGNINPANEL", "ClothesProps", "1", value, sizeof value, path);
  return value;
}

// Lengths are in bytes: up to 10 the name stays whole. A longer one is cut after the character
// that reaches byte 7, so eleven ASCII letters keep 7, while six double-byte characters keep four,
// 8 bytes, before the dots.
std::string ShortChairName(const char* nickname) {
  const char* text = nickname ? nickname : "";
  const size_t length = std::strlen(text);
  if (length <= kNameLimit) return text;
  size_t kept = 0;
  while (kept < kNameKeep && kept < length) {
    const int32_t step = engine::MbcsCharSize(text + kept);
    // A character size of 0 or less still moves on by one byte, or the loop would not end.
    kept += step > 0 ? static_cast<size_t>(step) : 1;
  }
  if (kept > length) kept = length;
  return std::string(text, kept) + "...";
}

std::string DeskLabelText(const char* prefix, int32_t value) {
  char text[64];
  if (value < 10000) {
    std::snprintf(text, sizeof text, "%s%d", prefix, value);
  } else {
    // From 10000 on the value is shown in units of ten thousand with one decimal, so 12345 gives
    // 1.2; smaller and negative values stay whole.
    std::snprintf(text, sizeof text, "%s%0.1f万", prefix, value * 0.0001);
  }
  return text;
}

int32_t WrapFrame(int32_t frame, int32_t count) {
  if (count <= 0) return 0;
  const int32_t rest = frame % count;
  // The remainder keeps the sign of the frame in C++, so -1 of 4 gives -1 and is moved up to 3.
  return rest < 0 ? rest + count : rest;
}

// The zeroed record has 0 chairs, so CountFreeChairs finds none until SetTable has run.
Desk::Desk() : record_(std::make_unique<V10::TableRecord>()) { std::memset(record_.get(), 0, sizeof *record_); }
Desk::~Desk() = default;

const engine::EngineTypeInfo* Desk::GetTypeInfo() const { return &kTypeInfo; }
const engine::EngineTypeInfo* VideoDesk::GetTypeInfo() const { return &kTypeInfo; }

BOOL Desk::OnCreate(int32_t, int32_t) { return 1; }

GUI* Desk::Find(const char* name) const { return elements_ ? elements_->FindWidget(name) : nullptr; }

GUI* Desk::FindChairPart(const char* part, int chair) const {
  char name[64];
  std::snprintf(name, sizeof name, "%s%d", part, chair);
  return Find(name);
}

int Desk::Init(int chairs) {
  // The old elements go before the new ones are built. When the build fails, Init returns 0 and
  // chairs_ keeps its former value.
  elements_.reset();
  if (layout_) {
    if (!layout_->Build(this, elements_)) return 0;
  } else {
    // Without a layout the desk gets an empty set of elements, and Init still succeeds.
    elements_ = std::make_unique<QrLib::WidgetBuilder>();
  }
  chairs_ = chairs < 0 ? 0 : chairs;
  if (GUI* desk = Find("Desk")) {
    desk->Show(TRUE);
    desk->SetFrame(0, FALSE, FALSE);
    desk->Enable(FALSE);
  }
  // The layout's "BoxSize" element gives the size of the whole desk.
  if (GUI* box = Find("BoxSize")) SetSize(box->GetWidth(), box->GetHeight());
  if (GUI* start = Find("StartBtn")) start->SetEventTarget(this);
  const HCURSOR hand = LoadCursorA(ModuleHandle(), MAKEINTRESOURCEA(kHandCursor));
  for (int n = 0; n < kDeskChairSlots; ++n) {
    // Mobile marks are connected for every slot, chairs only below chairs_, which is why the chair
    // check comes after this line.
    if (GUI* mobile = FindChairPart("Mobile", n)) mobile->SetEventTarget(this);
    if (n >= chairs_) continue;
    GUI* chair = FindChairPart("Chair", n);
    if (!chair) continue;
    chair->SetEventTarget(this);
    chair->SetFrame(WrapFrame(GetChairDirection(n, chairs_), chair->GetFrameCount()), FALSE, FALSE);
    chair->SizeToLook(TRUE);
    if (hand) chair->SetCursor(hand);
  }
  return 1;
}

// Gives the facing as a frame number. A "UserData" property on the chair in the layout wins, read
// through the element's tag; otherwise the number of chairs decides.
int Desk::GetChairDirection(int chair, int chairs) {
  if (GUI* element = FindChairPart("Chair", chair)) {
    // The facing given by the layout ("UserData"), when it gives one.
    char name[64];
    std::snprintf(name, sizeof name, "Chair%d", chair);
    if (layout_) {
      for (const auto& desc : layout_->Descs()) {
        if (desc->name == name && !desc->GetProperty("UserData").empty()) return static_cast<int>(element->GetTag());
      }
    }
  }
  switch (chairs) {
    case 2:
      // Facing each other: chair 0 faces 1, chair 1 faces 3.
      return chair == 0 ? 1 : (chair - 2) & 3;
    case 3:
      // Three chairs face 1, 2 and 3.
      return (chair + 1) & 3;
    case 5:
    case 6: {
      static const int kFacing[] = {0, 0, 1, 2, 2, 3};
      return chair >= 0 && chair < 6 ? kFacing[chair] : chair & 3;
    }
    default:
      return chair & 3;
  }
}

int Desk::FaceFrame(int level, int sex, int state, int chair, int chairs) {
  // States 1 to 3 share posture 0 and state 4 has posture 1.
  const int posture = state >= 1 && state <= 3 ? 0 : state == 4 ? 1 : state;
  // The frames lie in groups: 4 facings, then 2 postures, then 2 sexes, so each level takes 16.
  // Level 2, sex 1, state 4 on chair 0 of 2, without a facing from the layout, gives 1 + 4 * (1 +
  // 2 * (1 + 4)) = 45.
  return GetChairDirection(chair, chairs) + 4 * (posture + 2 * (sex + 2 * level));
}

int Desk::SexOf(const PlayerRecord& player) {
  const uint8_t sex = player.info.sex;
  // The field may hold the number 0 or the digit '0'; both count as 0 and everything else as 1.
  return sex == 0 || sex == '0' ? 0 : 1;
}

int Desk::PlayerLevel(const PlayerRecord& player) const {
  if (!levels_) return 0;
  // The level comes from the money or from the score, as the level table says; without a table it
  // is 0.
  return levels_->Find(LevelTable::kAvatar, levels_->follows_wealth() ? player.info.money : player.info.score);
}

void Desk::SetFace(GUI* face, int32_t frame) {
  if (!face) return;
  SetFrameOf(face, frame);
  face->RedrawLook();
}

void Desk::SetTable(const V10::TableRecord& record) {
  std::memcpy(record_.get(), &record, sizeof record);
  GUI* desk = Find("Desk");
  // Table state 2 shows the desk's second frame and hides the ready signs. A video desk's signs
  // are left to its own SetChairPlayer.
  if (record_->state == 2) {
    if (desk) {
      desk->SetFrame(1, FALSE, FALSE);
      desk->RedrawLook();
    }
    if (!IsVideo()) {
      for (int n = 0; n < chairs_ && n < kDeskChairSlots; ++n) ShowElement(FindChairPart("Ready", n), false);
    }
  } else if (desk) {
    desk->SetFrame(0, FALSE, FALSE);
  }
  if (engine::uiTextCtrl* number = AsText(Find("DeskNum"))) {
    number->SetTextColor(0xFFFFFFFFu);
    number->SetTextFormat("- %d -", record_->table);
  }
  ShowElement(Find("DeskLock"), record_->lock != 0);
  char script[sizeof record_->texts[1]];
  // The script is copied and its last byte set to 0, because the record's field may be full and
  // the Lua call needs a terminated string.
  std::memcpy(script, record_->texts[1], sizeof script);
  script[sizeof script - 1] = 0;
  SetRuleScript(script);
}

int Desk::SetRuleScript(const char* script) {
  // An empty script changes nothing, so labels from an earlier script stay as they are.
  if (!script || !script[0]) return 0;
  GUI* score = Find("BaseScore");
  GUI* charge = Find("Charge");
  // Both labels are hidden first, so one shows only if this script runs and sets its global to a
  // number.
  ShowElement(score, false);
  ShowElement(charge, false);
  {
    CLuaWrapper lua;
    if (lua.DoString(script)) {
      struct Label {
        GUI* element;
        const char* global;
        const char* prefix;
      };
      for (const Label& label : {Label{score, "TypeScore", "底:"}, Label{charge, "TypeCharge", "费:"}}) {
        int32_t value = 0;
        if (!lua.GetGlobalNumber(label.global, &value) || !label.element) continue;
        if (engine::uiTextCtrl* text = AsText(label.element)) {
          text->SetText(DeskLabelText(label.prefix, value).c_str(), 0);
          text->SetTextColor(LabelColour());
        }
        label.element->Show(TRUE);
      }
    }
  }
  SetSize(GetWidth(), GetHeight());
  return 1;
}

void Desk::ShowFace(int chair, const PlayerRecord& player, bool dress_up) {
  GUI* normal = FindChairPart("NorFace", chair);
  GUI* prop = FindChairPart("PropFace", chair);
  // For a dressed-up player the level is the head id counted from kDressUpFaceBase, which goes
  // through the same frame formula as an ordinary level.
  const int level = dress_up ? static_cast<int>(HeadId(player)) - kDressUpFaceBase : PlayerLevel(player);
  const int frame = FaceFrame(level, SexOf(player), player.info.state, chair, chairs_);
  GUI* shown = dress_up ? prop : normal;
  // A chair has two face elements, and the one not in use is hidden so that they never show
  // together.
  ShowElement(dress_up ? normal : prop, false);
  ShowElement(shown, true);
  SetFace(shown, frame);
}

void Desk::ShowMarks(int chair, const PlayerRecord& player, const V10::RoomInfoRecord* room) {
  GUI* member = FindChairPart("MemberFlag", chair);
  GUI* video = FindChairPart("VideoFlag", chair);
  GUI* mobile = FindChairPart("Mobile", chair);
  engine::uiTextCtrl* name = AsText(FindChairPart("Name", chair));
  // The element is shown even when it is not a text control; only the text and its alignment need
  // the type found above.
  if (GUI* element = FindChairPart("Name", chair)) element->Show(TRUE);
  if (name) {
    name->SetTextFormat("%s", ShortChairName(player.info.nickname).c_str());
    name->SetAlign(IsVideo() ? 0 : -1, 0);
  }
  const uint32_t kind = player.info.member_type;
  ShowElement(member, kind != 0);
  if (kind != 0) SetFrameOf(member, kind == 1 ? 8 : 0);
  ShowElement(video, VideoFlag(player) == 1);
  if (VideoFlag(player) == 1) SetFrameOf(video, 0);
  if (mobile) {
    const uint32_t mobile_kind = MobileKind(player);
    // Kinds below 1000 hide the mark, 1000 to 1199 show frame 1, and 1200 and up frame 0.
    mobile->Show(mobile_kind >= 1000 ? TRUE : FALSE);
    if (mobile_kind >= 1000) SetFrameOf(mobile, mobile_kind < 1200 ? 1 : 0);
  }
  const uint16_t mode = room ? room->mode : 0;
  // These room modes override what was just set: member and video marks go, and the top byte of
  // the name's colour is cleared while its other three bytes stay. This has to come after the
  // marks were shown above.
  if (mode == 3 || mode == 200) {
    if (name) name->SetTextColor(name->record()->color & 0x00FFFFFFu);
    ShowElement(member, false);
    ShowElement(video, false);
  }
  if (IsVideo()) {
    ShowElement(member, false);
    ShowElement(video, false);
  }
}

void Desk::SetChairPlayer(int chair, const PlayerRecord* player, const V10::RoomInfoRecord* room) {
  if (chair < 0 || chair >= chairs_ || chair >= kDeskChairSlots) return;
  // The slot is set before the elements are checked, so the count of free chairs stays right even
  // if the layout lacks a part.
  slots_[chair] = player;
  GUI* desk = Find("Desk");
  GUI* normal = FindChairPart("NorFace", chair);
  GUI* prop = FindChairPart("PropFace", chair);
  GUI* video = FindChairPart("VideoFlag", chair);
  GUI* member = FindChairPart("MemberFlag", chair);
  GUI* name = FindChairPart("Name", chair);
  if (!desk || !FindChairPart("Chair", chair) || !normal || !prop || !video || !member || !name) return;
  if (!player || player->info.state == 0) {
    desk->SetFrame(0, FALSE, FALSE);
    for (GUI* element : {prop, normal, name, video, member, FindChairPart("Mobile", chair)}) ShowElement(element, false);
    return;
  }
  // State 5 leaves the chair's picture as it was.
  if (player->info.state == 5) return;
  const std::string clothes = ReadClothesProps();
  // The dressed-up face needs both a head id other than 0 and a setting other than "0".
  const bool dress_up = HeadId(*player) != 0 && clothes != "0";
  if (!dress_up) {
    char line[128];
    std::snprintf(line, sizeof line, "m_headid = %d, ClothesProps = %s", static_cast<int>(HeadId(*player)),
                  clothes.c_str());
    OutputDebugStringA(line);
  }
  ShowFace(chair, *player, dress_up);
  ShowMarks(chair, *player, room);
}

void VideoDesk::SetChairPlayer(int chair, const PlayerRecord* player, const V10::RoomInfoRecord* room) {
  if (chair < 0 || chair >= chairs_ || chair >= kDeskChairSlots) return;
  slots_[chair] = player;
  GUI* desk = Find("Desk");
  GUI* normal = FindChairPart("NorFace", chair);
  GUI* video = FindChairPart("VideoFlag", chair);
  GUI* member = FindChairPart("MemberFlag", chair);
  GUI* ready = FindChairPart("Ready", chair);
  GUI* name = FindChairPart("Name", chair);
  // Unlike the plain desk, this one needs the ready sign and does without the "PropFace" element.
  if (!desk || !FindChairPart("Chair", chair) || !normal || !video || !member || !ready || !name) return;
  if (!player || player->info.state == 0) {
    desk->SetFrame(0, FALSE, FALSE);
    for (GUI* element : {normal, name, video, member, ready, FindChairPart("Mobile", chair)}) ShowElement(element, false);
    return;
  }
  const uint16_t state = player->info.state;
  if (state == 5) return;
  // State 4 shows the ready sign, states 1 to 3 hide it.
  if (state >= 1 && state <= 4) ready->Show(state == 4 ? TRUE : FALSE);
  normal->Show(TRUE);
  // The video desk's face has one frame for each sex, with no level, posture or facing in it.
  SetFace(normal, SexOf(*player));
  ShowMarks(chair, *player, room);
}

GUI* Desk::GetChairElement(int chair) { return chair >= 0 && chair < kDeskChairSlots ? FindChairPart("Chair", chair) : nullptr; }

void Desk::UpdateFace(const PlayerRecord* player) {
  if (!player) return;
  const int chair = player->info.seat;
  // The seat comes from the player's record, not from the caller, so it is checked before it picks
  // an element. Only the face is drawn anew; slot, name and marks stay.
  if (chair >= kDeskChairSlots || !FindChairPart("NorFace", chair) || !FindChairPart("PropFace", chair)) return;
  char line[128];
  std::snprintf(line, sizeof line, "%s %d", player->info.nickname, static_cast<int>(HeadId(*player)));
  OutputDebugStringA(line);
  ShowFace(chair, *player, HeadId(*player) != 0);
}

void VideoDesk::UpdateFace(const PlayerRecord* player) {
  if (!player || player->info.seat >= kDeskChairSlots) return;
  SetFace(FindChairPart("NorFace", player->info.seat), SexOf(*player));
}

void Desk::Reset() {
  for (int n = 0; n < kDeskChairSlots; ++n) SetChairPlayer(n, nullptr, nullptr);
  if (GUI* desk = Find("Desk")) desk->SetFrame(0, FALSE, FALSE);
}

int Desk::CountFreeChairs(uint8_t* first) const {
  int free = 0;
  uint8_t first_free = 0xFF;
  // The count of chairs comes from the table record, not from chairs_, and is held to the number
  // of slots.
  const int count = record_->chairs < kDeskChairSlots ? record_->chairs : kDeskChairSlots;
  for (int n = 0; n < count; ++n) {
    if (slots_[n]) continue;
    // With 4 chairs and slots 0 and 2 taken, the result is 2 and first is 1. A full table gives 0
    // and leaves first at 0xFF.
    if (free++ == 0) first_free = static_cast<uint8_t>(n);
  }
  if (first) *first = first_free;
  return free;
}

const PlayerRecord* Desk::GetChairSlot(int chair) const {
  return chair >= 0 && chair < kDeskChairSlots ? slots_[chair] : nullptr;
}

void Desk::OnLButton(int32_t x, int32_t y, int32_t state) {
  // The table number goes into the upper part of the parameter with the low 16 bits 0; OnNotify
  // puts the chair there. The notification is sent before the base class handles the button.
  if (state == engine::kButtonDown) Notify(kNotifyDeskLButton, static_cast<WPARAM>(GetTableNumber()) << 16, reinterpret_cast<LPARAM>(this));
  GUI::OnLButton(x, y, state);
}

void Desk::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (state == engine::kButtonDown) Notify(kNotifyDeskRButton, static_cast<WPARAM>(GetTableNumber()) << 16, reinterpret_cast<LPARAM>(this));
  GUI::OnRButton(x, y, state);
}

LRESULT Desk::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender && sender == Find("StartBtn")) {
    // Hidden before the start is reported, so that the button cannot be clicked twice for one
    // start.
    sender->Show(FALSE);
    Notify(kNotifyDeskStart, 0, 0);
    return 0;
  }
  for (int n = 0; n < kDeskChairSlots && sender; ++n) {
    // Table and chair travel in one value: table 5, chair 2 gives 0x00050002.
    const WPARAM where = static_cast<WPARAM>(GetTableNumber()) << 16 | static_cast<WPARAM>(n);
    if (sender == FindChairPart("Chair", n)) {
      uint32_t out = 0;
      if (code == engine::kNotifyMouseEnter) out = kNotifyChairEnter;
      if (code == engine::kNotifyMouseLeave) out = kNotifyChairLeave;
      // The second press of a double click counts as a left press too, while the right button
      // reports single presses only.
      if (code == engine::kNotifyLButton && (wparam == engine::kButtonDown || wparam == engine::kButtonDoubleClick))
        out = kNotifyChairLButton;
      if (code == engine::kNotifyRButton && wparam == engine::kButtonDown) out = kNotifyChairRButton;
      if (out) Notify(out, where, reinterpret_cast<LPARAM>(sender));
      return 0;
    }
    // Init connects these marks on all desks, but only a video desk reports the mouse entering and
    // leaving them.
    if (IsVideo() && sender == FindChairPart("Mobile", n)) {
      if (code == engine::kNotifyMouseEnter) Notify(kNotifyMobileEnter, where, reinterpret_cast<LPARAM>(sender));
      if (code == engine::kNotifyMouseLeave) Notify(kNotifyMobileLeave, where, reinterpret_cast<LPARAM>(sender));
      return 0;
    }
  }
  (void)lparam;
  return 0;
}

}  // namespace TableRoomOne
