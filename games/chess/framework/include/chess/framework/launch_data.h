// The start of this generation's link: the socket, the shared store, the
// command line (the program, the store key, an optional "REPLAYMODE") and
// the start record under the key. No engine.
#pragma once

#include <string>

#include "chess/framework/framework_link.h"
#include "protocol/launch_block.h"
#include "protocol/shared_store_client.h"

namespace chess::framework {

inline constexpr char kReplayWord[] = "REPLAYMODE";

enum class LaunchMode { kFailed, kNormal, kReplay };

// In order: the link's socket, the store ("Shared.dll" of the base
// directory, else "../../Shared.dll" from it), the words of the command
// line (fewer than two fail; a third word exactly "REPLAYMODE" is the replay
// start, without a record), the record under the second word, taken only at
// 660 bytes with a first word of 660. A normal start gives the record to the
// link. On failure `failure` holds the text to log.
LaunchMode LoadLaunchData(FrameworkLink& link, protocol::SharedStoreClient& store, const std::string& base_directory,
                          const char* command_line, std::string* failure);

}  // namespace chess::framework
