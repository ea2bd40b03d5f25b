#include "chess/framework/framework_link.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "protocol/log.h"
#include "protocol/v10/ids.h"

namespace chess::framework {
namespace {

namespace Game = Protocol::V10::Game;
namespace Stream = Protocol::V10::Game::Game_Room_Stream;

struct Route {
  uint16_t id;
  const char* name;
};

constexpr Route kOwnRoutes[] = {
    {Game::GameSeat::PlayerLeaveEx_ToClient, "[TRY]Protocol::V10::Game::GameSeat::CMDT_PLAYERLEAVEEX_TOCLIENT"},
    {Stream::CMDT_GAME_RESPSENDTWITTERMSG, "[TRY]Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RESPSENDTWITTERMSG"},
    {Stream::CMDT_GAME_RESPFRIENDOP, "[TRY]Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RESPFRIENDOP"},
    {Stream::CMDT_GAME_RSPQUERYFOLLOWSTATE, "[TRY]Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RSPQUERYFOLLOWSTATE"},
    {Stream::CMDT_GAME_RSPGETUSERRECENT, "[TRY]Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RSPGETUSERRECENT"},
    {Stream::CMDT_GAME_RSPRELATIONFORCE, "[TRY]Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RSPRELATIONFORCE"},
    {Stream::CMDT_GAME_RESPSIGNUP, "[TRY]Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RESPSIGNUP"},
    {Stream::CMDT_GAME_EXTRA_DATA, "[TRY]Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_EXTRA_DATA"},
};

}  // namespace

const char* FrameworkLink::TraceName(uint16_t id) {
  for (const Route& route : kOwnRoutes)
    if (route.id == id) return route.name;
  return nullptr;
}

void FrameworkLink::GetPlayerConnectInfo(frame::PlayerConnectInfo* info) {
  std::memcpy(info->session, launch_.session, sizeof info->session);
  info->room_id = launch_.room_id;
  info->id_high = launch_.area_id;
  info->id_low = launch_.number_id;
}

void FrameworkLink::OnPrintErrorInfo(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = protocol::FormatTextV(format, args);
  va_end(args);
  handler_.OnErrorText(text.c_str());
}

void FrameworkLink::OnPlayerPropsData(const uint8_t* body, uint16_t length) {
  handler_.OnStreamMessage(Game::RoomClient::RespPlayerPropsData, body, length);
}
void FrameworkLink::OnUsePropsResult(const uint8_t* body, uint16_t length) {
  handler_.OnStreamMessage(Game::RoomClient::RespUseProps, body, length);
}
void FrameworkLink::OnPropsAttributeUpdate(const uint8_t* body, uint16_t length) {
  handler_.OnStreamMessage(Game::RoomClient::RptAttUpdate, body, length);
}
void FrameworkLink::OnOtherTimeProps(const uint8_t* body, uint16_t length) {
  handler_.OnStreamMessage(Game::RoomClient::OtherTimeProps, body, length);
}
void FrameworkLink::OnHintUseProps(const uint8_t* body, uint16_t length) {
  handler_.OnStreamMessage(Game::RoomClient::HintUseProps, body, length);
}
void FrameworkLink::OnPlayerFaceFrame(const uint8_t* body, uint16_t length) {
  handler_.OnStreamMessage(Stream::CMDT_GAME_RSPPLAYERFACE_FRAME, body, length);
}

void FrameworkLink::OnOtherMessage(uint16_t id, const uint8_t* body, uint16_t length) {
  const char* name = TraceName(id);
  if (name == nullptr) return;  // deciphered, not traced, ignored
  OnTrace(name, id, body, length);
  if (id == Game::GameSeat::PlayerLeaveEx_ToClient) {
    handler_.OnPlayerLeaveNotice();
    return;
  }
  handler_.OnStreamMessage(id, body, length);
}

}  // namespace chess::framework
