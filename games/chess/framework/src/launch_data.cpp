#include "chess/framework/launch_data.h"

#include <vector>

#include "engine/base/split_command_line.h"
#include "frame/core/launch_data.h"
#include "protocol/log.h"

namespace chess::framework {

LaunchMode LoadLaunchData(FrameworkLink& link, protocol::SharedStoreClient& store, const std::string& base_directory,
                          const char* command_line, std::string* failure) {
  auto fail = [failure](std::string text) {
    if (failure != nullptr) *failure = std::move(text);
    return LaunchMode::kFailed;
  };
  if (link.CreateSocket() == 0) return fail(frame::kTextNoTransport);
  if (!frame::LoadSharedStore(store, base_directory)) return fail(frame::kTextNoSharedStore);
  const std::vector<std::string> words = ::engine::SplitCommandLine(command_line != nullptr ? command_line : "");
  if (words.size() < 2) return fail(frame::kTextCommandLineIncomplete);
  if (words.size() >= 3 && words[2] == kReplayWord) return LaunchMode::kReplay;
  protocol::LaunchBlock block;
  // The record names the server to connect to: only a whole one is taken.
  if (store.FetchLaunchBlock(words[1].c_str()) == 0 || store.CopyLaunchBlock(&block) == 0 ||
      block.size != protocol::kLaunchBlockSize)
    return fail(protocol::FormatText(frame::kTextFetchFailed, words[1].c_str()));
  link.SetLaunchBlock(block);
  return LaunchMode::kNormal;
}

}  // namespace chess::framework
