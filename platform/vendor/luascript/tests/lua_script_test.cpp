#include "platform/vendor/lua_script.h"

#include <gtest/gtest.h>

#include <string>

#include "common/lua_limits.h"

namespace {

using platform::vendor::LuaScript;

// A script under the shared sandbox core's limits (small ones, so a
// runaway stops at once).
struct Sandboxed {
  explicit Sandboxed(common::LuaLimits limits = {200000, 1024u * 1024u}) : budget(limits), script(budget.NewState()) {}
  bool Run(const std::string& text, std::string* error = nullptr) {
    budget.Restart();
    std::string ignored;
    return script.Run(text, error != nullptr ? error : &ignored);
  }
  common::LuaBudget budget;
  LuaScript script;
};

TEST(LuaScriptTest, GlobalsAreReadAsTextNumberAndBoolean) {
  Sandboxed s;
  ASSERT_TRUE(s.Run("version = '3.1'; speedlimit = 30; text = '42'; flag = true; n = 7.5\n"
                    "dlservers = {{name = 'a', url = 'http://a/', type = 1, ping = '20'}, {url = 'http://b/'}, 5}"));
  EXPECT_EQ(s.script.GetString("version"), "3.1");
  EXPECT_EQ(s.script.GetString("speedlimit"), "30");
  EXPECT_EQ(s.script.GetString("missing"), "");
  EXPECT_EQ(s.script.GetString("flag"), "");
  EXPECT_EQ(s.script.GetNumber("speedlimit"), 30);
  EXPECT_EQ(s.script.GetNumber("text"), 42);
  EXPECT_EQ(s.script.GetNumber("version"), 3.1);
  EXPECT_EQ(s.script.GetNumber("missing"), 0);
  EXPECT_TRUE(s.script.GetBoolean("flag"));
  EXPECT_FALSE(s.script.GetBoolean("missing"));
  const auto rows = s.script.ReadTableArray("dlservers", {"name", "url", "type", "ping"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "http://a/", "1", "20"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"", "http://b/", "", ""}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"", "", "", ""}));
  EXPECT_TRUE(s.script.ReadTableArray("version", {"url"}).empty());
}

TEST(LuaScriptTest, TheFilterIsABooleanCall) {
  struct Row {
    const char* body;
    LuaScript::CallStatus status;
    bool value;
  } rows[] = {
      {"function filter(u, n, m) return u == 'u1' and n == 'n2' and m == 'm3' end", LuaScript::CallStatus::Ok, true},
      {"function filter() return false end", LuaScript::CallStatus::Ok, false},
      {"function filter() return 1 end", LuaScript::CallStatus::Ok, true},
      {"function filter() return '0' end", LuaScript::CallStatus::Ok, false},
      {"function filter() return 'yes' end", LuaScript::CallStatus::Ok, false},
      {"function filter() end", LuaScript::CallStatus::Ok, false},
      {"filter = 5", LuaScript::CallStatus::NotAFunction, false},
      {"function filter() error('no') end", LuaScript::CallStatus::Failed, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    Sandboxed s;
    ASSERT_TRUE(s.Run(row.body));
    const auto call = s.script.CallBoolean("filter", "u1", "n2", "m3");
    EXPECT_EQ(call.status, row.status);
    EXPECT_EQ(call.value, row.value);
  }
}

TEST(LuaScriptTest, ARuntimeErrorCarriesTheCallStack) {
  Sandboxed s;
  std::string error;
  ASSERT_FALSE(s.Run("local function inner()\n  error('broken')\nend\nfunction outer()\n  inner()\nend\nouter()\n",
                     &error));
  EXPECT_EQ(error.rfind("[string \"lua_tinker::dobuffer()\"]:2: broken\n\t<call stack>\n->\terror() : line -1 [[C] : line -1]\n", 0), 0u) << error;
  EXPECT_NE(error.find("\n\tinner() : line 2 [[string \"lua_tinker::dobuffer()\"] : line 1]"), std::string::npos)
      << error;
  EXPECT_NE(error.find("\touter() : line 5 [[string \"lua_tinker::dobuffer()\"] : line 4]"), std::string::npos)
      << error;
  EXPECT_NE(error.find("\tunknown : line 7 ["), std::string::npos) << error;
  ASSERT_FALSE(s.Run("x = = 1", &error));
  EXPECT_NE(error.find("unexpected symbol"), std::string::npos) << error;
}

// What a script from outside must not do: each run fails and the state's
// environment stays the script's own.
TEST(LuaScriptTest, TheSandboxStopsWhatReachesOutOrRunsAway) {
  const char* scripts[] = {
      "os.execute('touch /tmp/x')",
      "io.open('/tmp/x', 'w')",
      "require('os')",
      "loadstring('return 1')()",
      "load(function() return nil end)",
      "dofile('/etc/passwd')",
      "loadfile('/etc/passwd')",
      "setfenv(1, {})",
      "getfenv(1)",
      "rawset(_G, 'x', 1)",
      "debug.getinfo(1)",
      "collectgarbage()",
      "newproxy(true)",
      "setmetatable({}, {})",
      "package.loadlib('libc.so.6', 'system')",
      "string.dump(print)",
      "while true do end",
      "while true do pcall(function() while true do end end) end",
      "local t = {} while true do t[#t + 1] = string.rep('x', 4096) end",
      "local s = 'x' while true do s = s .. s end",
  };
  for (const char* text : scripts) {
    SCOPED_TRACE(text);
    Sandboxed s;
    EXPECT_FALSE(s.Run(text));
    // The state stays usable for reading after a stop.
    EXPECT_EQ(s.script.GetString("version"), "");
  }
  Sandboxed s;
  EXPECT_FALSE(s.Run(std::string(LuaScript::kMaxText + 1, ' ')));
  EXPECT_TRUE(s.Run(std::string(LuaScript::kMaxText - 16, ' ') + "x = 1"));
  EXPECT_FALSE(s.Run(std::string("\x1bLua\x51", 5) + std::string(40, '\0')));
  // After a stopped run, the next one has its whole budget again.
  EXPECT_FALSE(s.Run("while true do end"));
  EXPECT_TRUE(s.Run("local n = 0 for i = 1, 10000 do n = n + i end result = n"));
  EXPECT_EQ(s.script.GetNumber("result"), 50005000.0);
}

}  // namespace
