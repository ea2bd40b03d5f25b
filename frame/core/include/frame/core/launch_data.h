// The game client's start data: the shared store of the base directory, the
// command-line rules and the start record fetched under the key. No engine.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/launch_block.h"
#include "protocol/shared_store_client.h"

namespace frame {

// Failure texts (each logged and shown as a "Warning" box).
inline constexpr const char kTextNoTransport[] = "错误 : 初始化通讯库失败!";
inline constexpr const char kTextNoSharedStore[] = "错误 : 初始化动态数据失败!";
inline constexpr const char kTextCommandLineIncomplete[] = "错误 : 命令行数据不完整!";
inline constexpr const char kTextFetchFailed[] = "错误 : 获取动态数据 %s 失败!";
inline constexpr const char kTextReplayTesting[] = "错误 : 复盘模式当前正在测试中!";
inline constexpr const char kTextReplayNoData[] = "错误 : 复盘时不能正确获取数据!";

// Loads "Shared.dll" of the base directory, else "../../Shared.dll" from it.
bool LoadSharedStore(protocol::SharedStoreClient& store, const std::string& base_directory);

// The command-line rules: the program path and the store key give the
// record; one word, three words (a replay request) and four or more are
// refused. On failure `failure` holds the text to show.
bool FetchLaunchRecord(const char* command_line, protocol::SharedStoreClient& store, protocol::LaunchBlock* out,
                       std::string* failure);

// The connect port of the record: its port text read with the atoi rules,
// cut to 16 bits.
uint16_t LaunchPort(const protocol::LaunchBlock& block);

}  // namespace frame
