#include "update/patchmanager/DownloadRows.h"

#include "utility/LogRecord.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace update::patchmanager {

namespace {

std::atomic<int32_t> g_nextRowId{1};

// done / total as a whole percent, rounded; 0 until the total is known.
int32_t Percent(double done, uint64_t total) {
  if (total == 0) return 0;
  return static_cast<int32_t>(done / static_cast<double>(total) * 100.0 + 0.5);
}

std::string Amount(int64_t bytes, const char* unitSuffix) {
  if (bytes <= 0) return "-";
  char text[64] = {};
  if (bytes < 1048576) {
    std::snprintf(text, sizeof text, "%0.1fKB%s", static_cast<double>(bytes) / 1024.0, unitSuffix);
  } else {
    std::snprintf(text, sizeof text, "%0.1fMB%s", static_cast<double>(bytes) / 1048576.0, unitSuffix);
  }
  return text;
}

}  // namespace

int32_t DownloadRows::AddRow() {
  auto row = std::make_unique<DownloadRow>();
  row->id = g_nextRowId++;
  if (selected_ == nullptr) selected_ = row.get();
  rows_.push_back(std::move(row));
  return rows_.back()->id;
}

DownloadRow* DownloadRows::Find(int32_t id) {
  for (const auto& row : rows_) {
    if (row->id == id) return row.get();
  }
  return nullptr;
}

int32_t DownloadRows::Apply(DownloadRow& row, const TaskEvent& event) {
  row.last = event;
  switch (event.kind) {
    case kEventDownloaded:
      row.total = event.total;
      row.status = "正在下载";
      return 0;
    case kEventProgress:
      row.phase = RowPhase::Downloading;
      row.percent = Percent(static_cast<double>(row.counted) + event.value, row.total);
      if (event.value == event.size) row.counted += static_cast<uint64_t>(event.value);
      row.status = "正在下载";
      return 0;
    case kEventSpeed:
      row.speed = event.speed;
      return 0;
    case kEventChecking:
      row.phase = RowPhase::Checking;
      row.percent = Percent(event.done, event.total);
      row.status = "正在检测";
      return 0;
    case kEventInstalling:
      row.phase = RowPhase::Installing;
      row.percent = Percent(event.done, event.total);
      row.status = "正在安装";
      return 0;
    case kEventUpToDate:
      row.status = "最新版本";
      row.percent = 100;
      row.finished = true;
      return kEventUpToDate;
    case kEventFinished:
      row.status = "安装成功";
      row.percent = 100;
      row.finished = true;
      return kEventFinished;
    case kEventFailed:
      row.finished = true;
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
          << "更新出错,Name:" << event.title << " Desc:" << event.text;
      return kEventFailed;
    case kEventAborted:
      row.finished = true;
      return kEventAborted;
    default:
      return 0;
  }
}

void DownloadRows::Remove(int32_t id) {
  const auto it = std::find_if(rows_.begin(), rows_.end(), [id](const auto& row) { return row->id == id; });
  if (it == rows_.end()) return;
  if (hot_ == it->get()) hot_ = nullptr;
  if (selected_ == it->get()) selected_ = nullptr;
  rows_.erase(it);
  if (!rows_.empty()) hot_ = selected_ = rows_.front().get();
}

std::optional<RowOutcome> OutcomeOfEnd(int32_t kind, const DownloadRow& row) {
  switch (kind) {
    case kEventAborted:
      return RowOutcome{2, "任务被用户取消"};
    case kEventUpToDate:
    case kEventFinished:
      return RowOutcome{0, "完成更新"};
    case kEventFailed:
      return RowOutcome{1, row.last.text};
    default:
      return std::nullopt;
  }
}

std::string SizeText(int64_t bytes) { return Amount(bytes, ""); }
std::string SpeedText(int64_t bytesPerSecond) { return Amount(bytesPerSecond, "/秒"); }

}  // namespace update::patchmanager
