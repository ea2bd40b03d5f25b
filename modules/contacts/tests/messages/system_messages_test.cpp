// System messages: the identifier filter, the plain and "TYPE_JSON" kinds,
// the history file's reading, expiry and writing, and the allow-list of
// server HTML.
#include "contacts/messages/SystemMessages.h"

#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using contacts::SystemMessageHistory;
using contacts::SystemMessages;

class RecordingShow : public contacts::SystemMessageShow {
 public:
  void ShowPopup(const std::string& title, const std::string& text, const std::string& link) override {
    lines.push_back("popup|" + title + "|" + text + "|" + link);
  }
  void NotifyJson(const std::string& content) override { lines.push_back("2540|" + content); }
  std::vector<std::string> lines;
};

// A folder of its own, as a system path and a Linux path.
class HistoryFolder {
 public:
  HistoryFolder() {
    linux_ = std::filesystem::temp_directory_path() /
             ("contacts-history-" + std::to_string(::getpid()) + "-" + std::to_string(serial_++));
    std::filesystem::remove_all(linux_);
    std::filesystem::create_directories(linux_);
  }
  ~HistoryFolder() { std::filesystem::remove_all(linux_); }
  // "<folder>\ChatHis\SysMessage.zip" as the module names it.
  std::string File() const { return platform::ToSystemPath(linux_.string()) + "\\ChatHis\\SysMessage.zip"; }
  std::filesystem::path LinuxFile() const { return linux_ / "ChatHis" / "SysMessage.zip"; }
  std::string Bytes() const {
    std::ifstream in(LinuxFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& bytes) const {
    std::filesystem::create_directories(linux_ / "ChatHis");
    std::ofstream(LinuxFile(), std::ios::binary) << bytes;
  }

 private:
  static inline int serial_ = 0;
  std::filesystem::path linux_;
};

std::string Le32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string HistoryBytes(uint32_t time, const std::vector<uint32_t>& ids, const std::string& magic = "SMZ") {
  std::string b = magic + std::string(4 - magic.size(), '\0') + Le32(0) + Le32(28 + 8 * ids.size()) + Le32(0) +
                  Le32(time) + Le32(ids.size()) + Le32(0);
  for (uint32_t id : ids) b += Le32(id) + Le32(0);
  return b;
}

constexpr uint32_t kNow = 1'800'000'000;

TEST(SystemMessages, OnlyNewerIdentifiersShow) {
  RecordingShow show;
  SystemMessages messages(show);
  for (uint32_t id : {5u, 5u, 4u, 6u}) messages.OnSystemMessage(id, "公告", "<b>第" + std::to_string(id) + "条</b>", "");
  EXPECT_EQ(show.lines, (std::vector<std::string>{"popup|公告|<b>第5条</b>|", "popup|公告|<b>第6条</b>|"}));
  EXPECT_EQ(messages.LastShownId(), 6u);
  EXPECT_EQ(messages.History().shown, (std::vector<uint32_t>{5, 6}));
}

TEST(SystemMessages, JsonBroadcasts) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      // "%E4%BD%A0" spells one Chinese character in UTF-8; the popup gets its GBK form.
      {"mode 2", R"({"broadcast":{"display":{"mode":2},"messages":{"text":"%E4%BD%A0+ok"}}})",
       {"popup|TYPE_JSON|你 ok|http://a/", R"(2540|{"broadcast":{"display":{"mode":2},"messages":{"text":"%E4%BD%A0+ok"}}})"}},
      {"mode 1", R"({"broadcast":{"display":{"mode":1},"messages":{"text":"x"}}})",
       {R"(2540|{"broadcast":{"display":{"mode":1},"messages":{"text":"x"}}})"}},
      {"with a comment", "// note\n{\"broadcast\":{\"display\":{\"mode\":2},\"messages\":{\"text\":\"a\"}}}",
       {"popup|TYPE_JSON|a|http://a/", "2540|// note\n{\"broadcast\":{\"display\":{\"mode\":2},\"messages\":{\"text\":\"a\"}}}"}},
      {"no broadcast", R"({"other":1})", {R"(2540|{"other":1})"}},
      {"broadcast of another type", R"({"broadcast":[1,2]})", {R"(2540|{"broadcast":[1,2]})"}},
      {"malformed", R"({"broadcast":{"display":)", {}},
  };
  uint32_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingShow show;
    SystemMessages messages(show);
    messages.OnSystemMessage(id++, "TYPE_JSON", c.content, "http://a/");
    EXPECT_EQ(show.lines, c.lines);
  }
}

TEST(SystemMessageHistory, ReadingTheFile) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    std::vector<uint32_t> shown;
    uint32_t last_shown;
  } cases[] = {
      {"no file", "", {}, 0},
      {"fresh", HistoryBytes(kNow - 100, {7, 3, 9}), {3, 7, 9}, 9},
      {"86399 seconds old", HistoryBytes(kNow - 86399, {4}), {4}, 4},
      {"86400 seconds old", HistoryBytes(kNow - 86400, {4}), {}, 0},
      {"stamped in the future", HistoryBytes(kNow + 10, {4}), {}, 0},
      {"a count of 0", HistoryBytes(kNow, {}), {}, 0},
      {"wrong magic", HistoryBytes(kNow, {4}, "SMX"), {}, 0},
      {"short header", HistoryBytes(kNow, {4}).substr(0, 20), {}, 0},
      {"fewer records than counted", HistoryBytes(kNow, {4, 5}).substr(0, 28 + 12), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HistoryFolder folder;
    if (!c.bytes.empty()) folder.Write(c.bytes);
    const SystemMessageHistory history = contacts::LoadSystemMessageHistory(folder.File(), kNow);
    EXPECT_EQ(history.shown, c.shown);
    EXPECT_EQ(history.last_shown, c.last_shown);
    EXPECT_EQ(history.time, kNow);
  }
}

TEST(SystemMessageHistory, ShownMessagesAreRememberedAcrossRuns) {
  HistoryFolder folder;  // a fresh install: no "ChatHis" yet
  {
    RecordingShow show;
    SystemMessages messages(show);
    messages.Load(folder.File(), kNow);
    EXPECT_FALSE(messages.Save(folder.File()));  // nothing shown, nothing written
    messages.OnSystemMessage(6, "公告", "x", "");
    ASSERT_TRUE(messages.Save(folder.File()));
  }
  EXPECT_EQ(folder.Bytes(), HistoryBytes(kNow, {6}));
  // The next run, an hour later, does not show 6 again but shows 8.
  RecordingShow show;
  SystemMessages messages(show);
  messages.Load(folder.File(), kNow + 3600);
  EXPECT_EQ(messages.LastShownId(), 6u);
  messages.OnSystemMessage(6, "公告", "x", "");
  messages.OnSystemMessage(8, "公告", "y", "");
  EXPECT_EQ(show.lines, (std::vector<std::string>{"popup|公告|y|"}));
  ASSERT_TRUE(messages.Save(folder.File()));
  EXPECT_EQ(folder.Bytes(), HistoryBytes(kNow + 3600, {6, 8}));
}

TEST(MessageHtml, OnlyTheAllowedMarkupStays) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<b>粗</b> <i>斜</i><br/>", "<b>粗</b> <i>斜</i><br>"},
      {"<font color=red size='3'>x</font>", "<font color=\"red\" size=\"3\">x</font>"},
      {"<a href=\"http://example.com/a?b=1\" target=_blank>go</a>", "<a href=\"http://example.com/a?b=1\">go</a>"},
      {"<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>"},
      {"<a href=\"file:///etc/passwd\">x</a>", "<a>x</a>"},
      {"<a href=\" JavaScript:alert(1)\">x</a>", "<a>x</a>"},
      {"<a href=\"javascript&#58;alert(1)\">x</a>", "<a>x</a>"},
      {"<img src=\"https://example.com/p.png\" onerror=\"alert(1)\" width=10>",
       "<img src=\"https://example.com/p.png\" width=\"10\">"},
      {"<img src=\"..\\Bin\\x.exe\">", "<img>"},
      {"<p onclick=\"steal()\" style=\"background:url(javascript:x)\">t</p>", "<p>t</p>"},
      {"a<script>alert('<b>')</script>b", "ab"},
      {"<SCRIPT src=x></SCRIPT>c", "c"},
      {"<style>p{}</style><iframe src=\"http://e/\"></iframe><object>o</object><form><input></form>d", "d"},
      {"<frameset><frame src=x></frameset>e", "e"},
      {"<unknown>kept text</unknown>", "kept text"},
      {"<!-- <script>x</script> -->f", "f"},
      {"1 < 2 > 0", "1 &lt; 2 &gt; 0"},
      {"<b title='a\"b'>q</b>", "<b title=\"a&quot;b\">q</b>"},
      {"<b>open <script", "<b>open "},
      {"<img/src=\"http://e/x.png\"/onload=alert(1)>", "<img src=\"http://e/x.png\">"},
  };
  for (const Case& c : cases) EXPECT_EQ(contacts::SanitizeMessageHtml(c.in), c.out) << c.in;
}

}  // namespace
