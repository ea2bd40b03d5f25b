// The game view every game derives from: the engine element, then the game
// operations the framework calls (the hooks), in binding order, numbered as
// the 1.0.928.0 build calls them (it calls no hook 2, 23 or 24).
// The operations without a default are the ones every game defines.
#pragma once

#include <cstdint>

#include "frame/framework/adapter.h"

namespace frame {

class Player;

// Where the framework places a player's video panel.
struct VideoPanelPlacement {
  int32_t x = 0;
  int32_t y = 0;
  int32_t size_mode = 0;  // 0: the default placement
  int32_t visible = 0;
};

class GameArea : public adapter::Element {
 public:
  virtual int OnGamePacket(uint16_t id, const uint8_t* payload, uint16_t size) = 0;               // 0
  // The 1.0.928.0 build: the link to the game server was lost (0).
  virtual int Reserved2(uint32_t a, uint32_t b, uint32_t c, uint32_t d) = 0;                        // 1
  // Non-zero: handled, the framework does nothing.
  virtual int OnControlEvent(uint32_t code, uint32_t a, uint32_t b, const char* kind, int id,
                             const char* keyword) = 0;                                               // 3
  virtual int OnChatSend(uint32_t colour, const char* text) = 0;                                    // 4
  virtual int OnSystemText(uint32_t colour, const char* text) = 0;                                  // 5
  // 0: the player matches.
  virtual int MatchPlayer(uint32_t a, uint32_t b, void* context, Player* player) = 0;               // 6
  virtual int OnPlayerEnter(uint32_t low, uint32_t high, uint32_t zero) = 0;                        // 7
  virtual int OnPlayerEvent6(uint32_t low, uint32_t high, uint32_t value) = 0;                      // 8
  virtual int OnPlayerLeave(uint32_t low, uint32_t high, const uint8_t* rest) = 0;                  // 9
  virtual int OnPlayerEvent8(uint32_t low, uint32_t high, uint32_t value) = 0;                      // 10
  virtual int OnPlayerEvent9(uint32_t low, uint32_t high, uint32_t b, uint32_t a) = 0;              // 11
  // Non-zero stops the countdown.
  virtual int OnCountdownTick(int32_t id, int32_t seconds) = 0;                                     // 12
  virtual int Reserved13(uint32_t a, uint32_t b, uint32_t c) = 0;                                   // 13
  // Every message of the framework window first, where the build offers
  // them (1.0.928.0): setting `handled` makes the answer the
  // message's result and stops the framework's own handling.
  virtual LRESULT OnFrameworkWindowMessage(UINT message, WPARAM wparam, LPARAM lparam, int* handled) {
    (void)message, (void)wparam, (void)lparam, (void)handled;
    return 0;
  }                                                                                                 // 13
  virtual int GetVideoPanelPlacement(uint32_t low, uint32_t high, VideoPanelPlacement* out) = 0;    // 14
  // Non-zero vetoes the command.
  virtual int OnPlayerMenu(uint32_t command, uint32_t low, uint32_t high) = 0;                      // 15
  virtual int UsesOwnFaceFrames() { return 0; }                                                     // 16
  virtual void GetGameVersion(uint32_t* version) = 0;                                               // 17
  virtual void OnLayoutChanged() = 0;                                                               // 18
  virtual int OnPlayerAction12(uint32_t p1_low, uint32_t p1_high, uint32_t p2_low, uint32_t p2_high, uint32_t x,
                               uint32_t y) {                                                        // 19
    (void)p1_low, (void)p1_high, (void)p2_low, (void)p2_high, (void)x, (void)y;
    return 0;
  }
  virtual int OnPlayerAction13(uint32_t p1_low, uint32_t p1_high, uint32_t p2_low, uint32_t p2_high, uint32_t x,
                               uint32_t y) {                                                        // 20
    (void)p1_low, (void)p1_high, (void)p2_low, (void)p2_high, (void)x, (void)y;
    return 0;
  }
  virtual uint32_t GetPropsTextColour() { return 0xFFFFFFFFu; }                                     // 21
  virtual int OnHintUseProps(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                             const char* text) {                                                    // 22
    (void)a, (void)b, (void)c, (void)d, (void)e, (void)f, (void)text;
    return 0;
  }
  virtual int Reserved23(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {  // 23
    (void)a, (void)b, (void)c, (void)d, (void)e, (void)f;
    return 0;
  }
  // Non-zero when the game supplies the chat-target label in `out`.
  virtual int GetChatTargetText(uint32_t low, uint32_t high, const char** out) {                    // 24
    (void)low, (void)high, (void)out;
    return 0;
  }
  virtual int TestGenderByte1(uint8_t gender) { return gender == '1'; }                            // 25
  virtual int TestGenderByte0(uint8_t gender) { return gender == '0'; }                            // 26
  // Once the framework's panels and their controls (the title bar's buttons
  // among them) exist, before the link to the game server.
  virtual void OnFrameworkPanelsCreated() {}
  // A user-list row was selected (list event 576/1) or activated (576/2).
  virtual int OnUserRowSelected(uint32_t low, uint32_t high) {                                       // 27
    (void)low, (void)high;
    return 0;
  }
  virtual int OnUserRowActivated(uint32_t low, uint32_t high) {                                      // 28
    (void)low, (void)high;
    return 0;
  }
  // A media user's camera or video state changed (notices 3027 and 3030,
  // the player menu's open and close), with its player's id.
  virtual int OnMediaUserState(uint32_t low, uint32_t high, uint8_t camera_open, uint8_t video_shown) {  // 29
    (void)low, (void)high, (void)camera_open, (void)video_shown;
    return 0;
  }
  // Before and after the framework lays its window out again (30, 31).
  virtual void BeforeRelayout() {}                                                                  // 30
  virtual void AfterRelayout() {}                                                                   // 31
  // The chat page's text-selection menu for a member: the answer is the
  // chat view's (0 shows the menu).
  virtual int OnChatPageMenu() { return 1; }                                                        // 32
};

}  // namespace frame
