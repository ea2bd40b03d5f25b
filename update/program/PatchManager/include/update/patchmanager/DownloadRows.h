// The rows of the download progress list: one per update task, moved on by
// the task's events until the event that ends it, and the outcome the list
// reports for a row that ends.
#pragma once

#include "update/core/TaskEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace update::patchmanager {

enum class RowPhase : int32_t { None = 0, Checking = 1, Downloading = 2, Installing = 3 };

struct DownloadRow {
  int32_t id = 0;
  int32_t taskId = 0;
  TaskEvent last;
  std::string name;
  std::string status = "正在连接";
  int32_t percent = 0;
  uint64_t counted = 0;  // bytes of the files finished in this phase
  uint64_t total = 0;
  int32_t speed = 0;
  RowPhase phase = RowPhase::None;
  bool finished = false;
};

// 0 success, 1 failed, 2 cancelled; the text the lobby gets.
struct RowOutcome {
  int32_t code = 0;
  std::string text;
};

class DownloadRows {
 public:
  // A new row with the next id of the process (the first is 1); it becomes
  // the selected row when none is.
  int32_t AddRow();
  DownloadRow* Find(int32_t id);
  // Applies one event to the row: the kind that ends it (2, 3, 8 or 9), or
  // 0. A failure is logged.
  int32_t Apply(DownloadRow& row, const TaskEvent& event);
  // Unlinks the row; the first one left becomes hot and selected.
  void Remove(int32_t id);

  const std::vector<std::unique_ptr<DownloadRow>>& rows() const { return rows_; }
  DownloadRow* selected() const { return selected_; }
  DownloadRow* hot() const { return hot_; }
  void Select(DownloadRow* row) { selected_ = row; }
  void Hover(DownloadRow* row) { hot_ = row; }

 private:
  std::vector<std::unique_ptr<DownloadRow>> rows_;
  DownloadRow* selected_ = nullptr;
  DownloadRow* hot_ = nullptr;
};

// The outcome of a row ended by `kind`: 2 cancelled "任务被用户取消", 3 and 9
// success "完成更新", 8 failed with the failure text; none for others.
std::optional<RowOutcome> OutcomeOfEnd(int32_t kind, const DownloadRow& row);

// "-" for 0 or less, "%0.1fKB" below 1,048,576 bytes, else "%0.1fMB"; the
// speed cell adds "/秒".
std::string SizeText(int64_t bytes);
std::string SpeedText(int64_t bytesPerSecond);

}  // namespace update::patchmanager
