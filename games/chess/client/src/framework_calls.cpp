#include "framework_calls.h"

namespace chess::client {

// The framework's social requests and its player menu are not in this
// generation's framework yet: these are where the game area asks for them.
void AskRecentPosts(chess::framework::uiGameFramework&, uint32_t, uint32_t) {}

void AskFriendOperation(chess::framework::uiGameFramework&, uint32_t, uint32_t, const std::string&, uint32_t) {}

void OpenPlayerMenu(chess::framework::uiGameFramework&, uint32_t, uint32_t) {}

}  // namespace chess::client
