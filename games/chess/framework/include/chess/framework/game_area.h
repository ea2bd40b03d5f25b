// The base of a game view in this generation: the element with 46 game
// slots after its own operations, which the framework calls (game slot k
// is the k-th virtual operation after the element's). Slots 2, 44 and 45
// are the game's to give; every other one has a default.
#pragma once

#include <cstdint>
#include <string>

#include "chess/engine/gui.h"
#include "chess/framework/player_item.h"

namespace chess::framework {

// Abstract base through which the framework talks to a game: notices arrive as virtual calls,
// questions are answered by return value or out pointer, and a game overrides just the slots it
// needs. Declaration order fixes the slot numbers, so a virtual inserted, removed or moved shifts
// every later one, and a changed parameter list leaves an override in a game unattached unless it
// is marked override.
class GameArea : public ::chess::engine::GUI {
 public:
  static const ::engine::EngineTypeInfo kTypeInfo;
  // Overrides the element's own type query, so it takes no game slot. A derived view that does not
  // override it again reports this class's record.
  const ::engine::EngineTypeInfo* GetTypeInfo() const override { return &kTypeInfo; }

  using Text = const std::string&;
  // --- game slots, in order ---
  virtual int OnGamePacket(uint16_t id, const void* data, uint16_t size);  // 0: inner ids from 256
  // Holds place 1; without it OnFrameworkControlEvent would move from slot 2 to 1.
  virtual int Reserved1(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
  virtual int OnFrameworkControlEvent(uint32_t code, uint32_t a, uint32_t b, const char* name) = 0;  // 2
  virtual int OnChatSending(uint32_t, const char*) { return 0; }
  virtual int OnSystemText(uint32_t, const char*) { return 0; }
  // 5: the player search's filter; 0 takes the player.
  virtual int FilterPlayer(uint32_t, uint32_t, uint32_t, const PlayerRecord*) { return 0; }
  virtual int OnPlayerChanged(uint32_t, uint32_t, uint32_t) { return 0; }
  virtual int OnPlayerEventA(uint32_t, uint32_t, uint32_t) { return 0; }
  virtual int OnPlayerLeaving(uint32_t, uint32_t, const void*) { return 0; }
  virtual int OnPlayerEventB(uint32_t, uint32_t, uint32_t) { return 0; }
  virtual int OnGameValues(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }  // 10
  virtual int OnCountdownTick(int32_t, int32_t) { return 0; }
  // The result is an int, narrower than a 64-bit LRESULT, so a pointer-sized answer does not fit
  // through it.
  virtual int OnWindowMessage(UINT, WPARAM, LPARAM) { return 0; }
  virtual int OnLoginRefused(uint32_t, uint32_t, uint32_t) { return 0; }
  virtual int Reserved14() { return 0; }
  virtual int OnPlayerFacesChanged() { return 0; }  // 15
  // The default returns 0 and leaves the out value unwritten, so a caller has to set it beforehand
  // or check the result.
  virtual int GetGameVersion(uint32_t*) { return 0; }
  virtual int Reserved17() { return 0; }
  virtual int OnPlayerToPlayer12(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
  virtual int OnPlayerToPlayer13(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
  // Here the default is -1, which keeps an overriding answer of 0 distinct from no answer.
  virtual int GetMatchTextColour() { return -1; }  // 20
  virtual int OnPropsHint(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
  virtual int Reserved22() { return 0; }
  virtual int OnChatTarget(uint32_t, uint32_t, uint32_t) { return 0; }
  // Compares with the character '1' (49), so a numeric 1 gives 0.
  virtual int IsSexCodeOne(uint8_t code) { return code == '1' ? 1 : 0; }
  // Exact complement of the slot before: '2', 0 and numeric 1 all give 1 here. Override both
  // together, or a code may match both or neither.
  virtual int IsSexCodeOther(uint8_t code) { return code != '1' ? 1 : 0; }  // 25
  virtual int Reserved26() { return 0; }
  virtual int OnBeforeLayout() { return 0; }
  virtual int OnAfterLayout() { return 0; }
  virtual int OnFrameworkClosing() { return 0; }
  // Text is a reference, so an override that needs a string after the call must copy it.
  virtual int OnRespSendTwitterMsg(uint8_t, Text, Text, Text) { return 0; }  // 30
  virtual int OnRespFriendOp(uint8_t, uint32_t, uint32_t, uint32_t, Text, uint32_t, Text, Text, Text) { return 0; }
  virtual int Reserved32() { return 0; }
  virtual int OnFrameworkPlaced() { return 0; }
  virtual int OnRespQueryFollowState(uint32_t, uint32_t, uint8_t) { return 0; }
  virtual int OnRespGetUserRecent(uint32_t, uint32_t, Text, Text) { return 0; }  // 35
  virtual int OnRespRelationForce(uint8_t, uint32_t, uint32_t, Text, Text, Text) { return 0; }
  virtual int OnRespSignup(uint8_t, uint8_t, uint32_t, uint32_t, uint8_t, uint32_t, uint32_t, Text, Text, Text) {
    return 0;
  }
  virtual int OnRespPlayerFaceFrame(uint32_t, uint32_t, uint32_t, Text) { return 0; }
  virtual int OnSeatButtons(uint32_t) { return 0; }
  // The first argument is a pointer, so an override can change the caller's value; the text is
  // read-only.
  virtual int OnChatInput(uint32_t*, const char*) { return 0; }  // 40
  virtual int OnMatchTextReceived(const char*) { return 0; }
  virtual int OnChatLine(uint32_t, uint32_t, const char*, const char*, uint32_t, uint32_t) { return 0; }
  // Both 0: the whole work area.
  virtual int GetMaximizedSize(int32_t* width, int32_t* height);
  virtual int GetSeatOfPosition(int32_t position) = 0;
  // Returns int16_t where the other slots return int; an override must match that type to compile.
  virtual int16_t GetViewPosition(int32_t seat) = 0;  // 45
};

}  // namespace chess::framework
