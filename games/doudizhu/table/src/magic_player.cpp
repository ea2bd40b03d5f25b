/*
 * A Flash control that stops on any command from its movie, whatever the command says, and on a
 * right button event with state 1.
 */
#include "doudizhu/table/magic_player.h"

#include "doudizhu/engine/log/engine_log.h"

namespace doudizhu {

const engine::EngineTypeInfo MagicPlayer::kTypeInfo{"MagicPlayer", sizeof(MagicPlayer), &engine::uiFlashCtrl::kTypeInfo};
const engine::EngineTypeInfo* MagicPlayer::GetTypeInfo() const { return &kTypeInfo; }

void MagicPlayer::OnFlashCommand(const char* command, const char* arguments) {
  // Null strings are replaced because %s must not receive null.
  engine::LogMessage(0, "sCommand=%s,sParram=%s", command != nullptr ? command : "", arguments != nullptr ? arguments : "");
  Stop();
}

void MagicPlayer::OnRButton(int32_t, int32_t, int32_t state) {
  if (state == 1) Stop();
}

}  // namespace doudizhu
