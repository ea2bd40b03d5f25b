#include "line_log.h"

#include "platform/user/modal.h"
#include "test_support.h"

#include <ctime>

namespace engine::test {

std::vector<std::string> SplitLfCr(const std::string& text) { return SplitAt(text, "\n\r"); }

std::vector<std::string> LineTexts(const std::string& path) {
  std::vector<std::string> texts;
  for (const std::string& line : SplitLfCr(ReadBytes(path))) {
    size_t stamp = line.find("] ");
    texts.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
  }
  return texts;
}

std::vector<std::string> TakeBoxes() {
  std::vector<std::string> boxes;
  for (const auto& request : platform::user::ModalLog()) boxes.push_back(request.caption + "|" + request.text);
  platform::user::ClearModalLog();
  return boxes;
}

long long LocalWallMs(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&tm)) * 1000;
}

}  // namespace engine::test
