// Helpers of the client engine tests: log files of this line and the boxes
// the layer's modal handler was asked to show.
#pragma once

#include <string>
#include <vector>

namespace engine::test {

// The lines of a log file of this line, split at its LF CR line ends.
std::vector<std::string> SplitLfCr(const std::string& text);
// The texts of the log file's lines, time stamps cut off.
std::vector<std::string> LineTexts(const std::string& path);

// "caption|text" of every message box shown since the last call.
std::vector<std::string> TakeBoxes();

// Unix milliseconds of a local date and time (the test clock's wall time).
long long LocalWallMs(int year, int month, int day, int hour, int minute, int second);

}  // namespace engine::test
