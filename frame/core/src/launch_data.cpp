#include "frame/core/launch_data.h"

#include <strings.h>

#include <cstdlib>
#include <vector>

#include "engine/base/split_command_line.h"
#include "protocol/log.h"

namespace frame {

bool LoadSharedStore(protocol::SharedStoreClient& store, const std::string& base_directory) {
  std::string folder = base_directory;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  for (const char* name : {"Shared.dll", "..\\..\\Shared.dll"}) {
    if (store.Load((folder + name).c_str())) return true;
  }
  return false;
}

bool FetchLaunchRecord(const char* command_line, protocol::SharedStoreClient& store, protocol::LaunchBlock* out,
                       std::string* failure) {
  const std::vector<std::string> words = engine::SplitCommandLine(command_line ? command_line : "");
  std::string text;
  if (words.size() == 2) {
    if (store.FetchLaunchBlock(words[1].c_str())) {
      store.CopyLaunchBlock(out);
      return true;
    }
    text = protocol::FormatText(kTextFetchFailed, words[1].c_str());
  } else if (words.size() == 3) {
    text = strcasecmp(words[1].c_str(), "REPLAYMODE") == 0 ? kTextReplayTesting : kTextReplayNoData;
  } else {
    // Fewer than two words, or more than three: there is no record to read.
    text = kTextCommandLineIncomplete;
  }
  if (failure) *failure = text;
  return false;
}

uint16_t LaunchPort(const protocol::LaunchBlock& block) {
  return static_cast<uint16_t>(std::atoi(block.port));
}

}  // namespace frame
