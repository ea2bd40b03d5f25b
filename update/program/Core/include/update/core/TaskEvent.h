// The progress record of an update task, queued by the task's worker and
// pulled by the user interface, and the window message that announces each
// one.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>

namespace update {

// Event kinds; the numbers are fixed (the progress list and the lobby link
// act on them).
enum TaskEventKind : int32_t {
  kEventChecking = 1,     // list check, once per listed file
  kEventAborted = 2,      // the stop event was found signalled
  kEventUpToDate = 3,     // nothing needs updating
  kEventProgress = 4,     // transfer progress of a listed file
  kEventSpeed = 5,        // at most every 500 ms during a transfer
  kEventDownloaded = 6,   // before the first and after each downloaded file
  kEventInstalling = 7,   // after each installed file
  kEventFailed = 8,       // any phase that fails
  kEventFinished = 9,     // the end of a successful run
};

// Window message 5235 (WM_USER + 4211), posted to the manager's notify
// window: word parameter the task id, long parameter the event kind.
constexpr UINT kTaskEventMessage = 5235;

struct TaskEvent {
  int32_t task_id = 0;
  int32_t kind = 0;
  int32_t speed = 0;   // bytes per second (kinds 4 and 5)
  std::string title;   // the task's title
  std::string text;    // file name or message, per kind
  int32_t value = 0;   // kinds 4, 5: bytes of the current file; 6: its zip size
  int32_t size = 0;    // kinds 4, 5, 6: the current file's zip size
  uint32_t done = 0;   // kinds 1, 6, 7: bytes done in this phase
  uint32_t total = 0;  // kinds 1, 6, 7: bytes of the whole phase
};

// The event texts of the task engine (GBK at run time).
namespace texts {
inline constexpr const char kTaskStopped[] = "任务被终止!";
inline constexpr const char kTaskCancelled[] = "当前任务被取消!";
inline constexpr const char kListUnreadable[] = "无法加载列表文件!";
inline constexpr const char kNoServer[] = "更新服务器连接出错...";
inline constexpr const char kBadAddress[] = "自动更新文件地址解析出错...";
inline constexpr const char kEmptyAddress[] = "自动更新文件地址空...";
inline constexpr const char kNoLocalFolder[] = "无法创建本地目录(%s)...";
inline constexpr const char kLocalFileError[] = "打开本地文件出错!(%s)...";
inline constexpr const char kInstallError[] = "安装文件出错!(%s)";
inline constexpr const char kVersionRefused[] = "更新包版本(%s)低于(等于)当前可运行版本(%s).";
inline constexpr const char kBadTaskFolders[] = "更新任务的目录无效!";
}  // namespace texts

}  // namespace update
