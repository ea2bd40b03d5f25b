/*
 * Queues copies of posted messages and hands them to OnGameLogicMsg, at most one for each
 * PumpGameLogicMsg call, in the order they came. Used buffers go to a free list and serve later
 * posts. A process-wide FrameServices pointer, which can be null, receives error texts and frame
 * requests.
 */
#include "doudizhu/engine/logic/game_logic_area.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace doudizhu::engine {
namespace {

FrameServices* frame_services = nullptr;

}  // namespace

void SetFrameServices(FrameServices* services) { frame_services = services; }
FrameServices* GetFrameServices() { return frame_services; }

GameLogicArea::GameLogicArea() { InitializeCriticalSection(&lock_); }

GameLogicArea::~GameLogicArea() {
  queue_.clear();
  free_buffers_.clear();
  DeleteCriticalSection(&lock_);
}

int GameLogicArea::Create(const char* name, int32_t width, int32_t height) {
  return GUI::Create(name, width, height, nullptr, nullptr);
}

int GameLogicArea::PostGameLogicMsg(int32_t id, const void* data, int32_t size) {
  // The size is stored in 16 bits, so a value whose low half is zero, such as 0x10000, would be
  // stored as 0 and is refused.
  if ((size & 0xFFFF) == 0 || size < 0 || size > kGameLogicMessageCapacity || data == nullptr) return 0;
  std::unique_ptr<MessageBuffer> buffer;
  if (!free_buffers_.empty()) {
    buffer = std::move(free_buffers_.front());
    free_buffers_.pop_front();
  } else {
    buffer.reset(new (std::nothrow) MessageBuffer);
    if (!buffer) return 0;
  }
  *buffer = MessageBuffer{};
  buffer->id = static_cast<uint16_t>(id);
  buffer->size = static_cast<uint16_t>(size);
  std::memcpy(buffer->data.data(), data, static_cast<size_t>(size));
  queue_.push_back(std::move(buffer));
  return 1;
}

int GameLogicArea::PumpGameLogicMsg() {
  if (paused_ != 0 || queue_.empty()) return 1;
  // Taken out before the handler runs, so a post from inside the handler joins the queue behind it
  // and cannot reuse this buffer.
  std::unique_ptr<MessageBuffer> buffer = std::move(queue_.front());
  queue_.pop_front();
  if (OnGameLogicMsg(buffer->id, buffer->data.data(), buffer->size) == 0 && frame_services != nullptr) {
    char text[64];
    std::snprintf(text, sizeof(text), "OnGameLogicMsg(%d)=ERR", static_cast<int>(buffer->id));
    frame_services->ShowSystemText(text, 2);
  }
  free_buffers_.push_back(std::move(buffer));
  return 1;
}

void GameLogicArea::FrameRequest(int32_t value) {
  if (frame_services != nullptr) frame_services->SetMaximized(value);
}

void GameLogicArea::SetOwnName(const char* text) {
  // Clearing first and copying at most one byte less than the array keeps a terminator; null
  // leaves the name empty.
  std::memset(own_name_, 0, sizeof(own_name_));
  if (text != nullptr) std::strncpy(own_name_, text, sizeof(own_name_) - 1);
}

}  // namespace doudizhu::engine
