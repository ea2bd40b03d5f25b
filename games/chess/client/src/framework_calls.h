// The framework's social services the game area asks for.
#pragma once

#include <cstdint>
#include <string>

#include "chess/framework/game_framework.h"

namespace chess::client {

// The player's recent microblog entries.
void AskRecentPosts(chess::framework::uiGameFramework& framework, uint32_t low, uint32_t high);
// A friend operation (0: add) for the player.
void AskFriendOperation(chess::framework::uiGameFramework& framework, uint32_t low, uint32_t high,
                        const std::string& nickname, uint32_t operation);
// The player menu for the player.
void OpenPlayerMenu(chess::framework::uiGameFramework& framework, uint32_t low, uint32_t high);

}  // namespace chess::client
