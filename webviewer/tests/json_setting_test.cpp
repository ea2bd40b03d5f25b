/*
 * Feeds ApplyJsonSetting pairs of word and context and checks its result together with the number
 * of error lines in the captured debug output.
 */
#include "json_setting.h"

#include "platform/kernel/debug.h"

#include <gtest/gtest.h>

namespace webviewer {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(JsonSetting, OnlyTheExactWordParses) {
  struct Row {
    const char* word;
    const char* context;
    int result;
    size_t errors;
  };
  const Row rows[] = {
      {"JSON", "{\"SHOWWINDOW\": 1}", 1, 0},
      {"JSON", "// a comment\n{\"SHOWWINDOW\": /* here too */ 1}", 1, 0},
      {"JSON", "{\"SHOWWINDOW\": ", 0, 1},
      {"JSON", "", 0, 1},
      {"json", "{not json", 0, 0},
      {"JSON ", "{not json", 0, 0},
      {"", "{not json", 0, 0},
  };
  for (const Row& row : rows) {
    platform::CaptureDebugOutput(true);
    // Empties the buffer, so that errors from an earlier row are not counted again.
    platform::TakeDebugOutput();
    EXPECT_EQ(ApplyJsonSetting(row.word, row.context), row.result) << row.word << " " << row.context;
    const std::string out = platform::TakeDebugOutput();
    platform::CaptureDebugOutput(false);
    EXPECT_EQ(Count(out, "Setting => json error: "), row.errors) << out;
  }
}

}  // namespace
}  // namespace webviewer
