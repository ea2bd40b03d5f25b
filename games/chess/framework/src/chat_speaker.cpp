#include "chess/framework/chat_speaker.h"

#include "frame/core/text_cut.h"

namespace chess::framework {

std::string OutgoingSpeaker(const std::string& own, const std::string* target) {
  const std::string speaker = target != nullptr ? own + "对" + *target + "说" : own + "说";
  return frame::CutText(speaker.c_str(), kMaxSpeakerBytes);
}

std::string ShownSpeaker(uint32_t bid, uint32_t nid, const std::string& speaker, const std::string* sender) {
  if ((bid == 0 && nid == 0) || sender == nullptr) return speaker;
  if (speaker.compare(0, sender->size(), *sender) == 0) return speaker;
  return *sender + "说";
}

}  // namespace chess::framework
