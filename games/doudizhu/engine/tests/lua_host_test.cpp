#include "doudizhu/engine/lua/lua_host.h"
#include "test_folder.h"

#include <cstring>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

// Every test runs in its own folder: the host logs to "lualog.txt" there.
class LuaHostTest : public test::TestFolder {
 protected:
  void SetUp() override {
    TestFolder::SetUp();
    EnterFolder();
    ASSERT_NE(host_.state(), nullptr);
  }
  std::string Log() const { return ReadFile(Path(kLuaLogFileName)); }

  LuaHost host_;
};

TEST_F(LuaHostTest, CallsWithSignatures) {
  ASSERT_TRUE(host_.RunString("function add(a, b) return a + b end\n"
                              "function pair() return 'text', 7 end\n"
                              "function echo(s) return s, #s end\n"));
  double sum = 0;
  EXPECT_TRUE(host_.Call("add", "dd>d", 1.5, 2.25, &sum));
  EXPECT_DOUBLE_EQ(sum, 3.75);

  int first = -1, second = -1;
  EXPECT_TRUE(host_.Call("pair", ">ii", &first, &second));
  EXPECT_EQ(first, -1);  // a string is no number: untouched
  EXPECT_EQ(second, 7);  // and the next result still reaches the next output

  std::string whole;
  int length = 0;
  EXPECT_TRUE(host_.Call("echo", "s>si", "ab中文", &whole, &length));
  EXPECT_EQ(whole, "ab中文");
  EXPECT_EQ(length, 6);
  char small[5] = "????";
  EXPECT_TRUE(host_.Call("echo", "s>s", "ab中文", LuaTextBuffer{small, sizeof small}));
  EXPECT_STREQ(small, "ab中");  // cut at a character boundary, terminated
  char tiny[4];
  EXPECT_TRUE(host_.Call("echo", "s>s", "ab中文", LuaTextBuffer{tiny, sizeof tiny}));
  EXPECT_STREQ(tiny, "ab");
}

TEST_F(LuaHostTest, RefusedCallsLeaveTheStackAsItWas) {
  ASSERT_TRUE(host_.RunString("function add(a, b) return a + b end\nfunction fail() error('no') end"));
  lua_pushinteger(host_.state(), 42);
  const int top = lua_gettop(host_.state());
  double out = 0;
  std::string nineteen(19, 'd');
  struct Case {
    const char* function;
    std::string signature;
  } cases[] = {
      {"add", "dd>>d"}, {"add", "dx>d"}, {"add", nineteen}, {"add", "dd>" + nineteen},
      {"missing", ""},  {"fail", ""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(host_.Call(c.function, c.signature.c_str())) << c.signature;
    EXPECT_EQ(lua_gettop(host_.state()), top) << c.signature;
  }
  EXPECT_FALSE(host_.Call("add", "dd>d", 1.0, &out));               // a value missing
  EXPECT_FALSE(host_.Call("add", "dd>d", 1.0, 2.0, 3.0));           // a number for a double*
  EXPECT_FALSE(host_.Call("add", "ss>d", "a", 2, &out));            // an int for a text
  EXPECT_FALSE(host_.Call("add", "p", static_cast<void*>(nullptr)));  // a null pointer
  EXPECT_EQ(lua_gettop(host_.state()), top);
  EXPECT_EQ(lua_tointeger(host_.state(), -1), 42);
}

int ReadPointer(lua_State* state) {
  void* stored = nullptr;
  std::memcpy(&stored, luaL_checkudata(state, 1, "Object"), sizeof stored);
  lua_pushboolean(state, stored == lua_touserdata(state, lua_upvalueindex(1)));
  return 1;
}

TEST_F(LuaHostTest, PointerArgumentsComeBackWhole) {
  int object = 0;
  luaL_newmetatable(host_.state(), "Object");
  lua_pop(host_.state(), 1);
  lua_pushlightuserdata(host_.state(), &object);
  lua_pushcclosure(host_.state(), ReadPointer, 1);
  lua_setglobal(host_.state(), "same");
  ASSERT_TRUE(host_.RunString("function check(p) if same(p) then return 1 end return 0 end"));
  int same = -1;
  EXPECT_FALSE(host_.Call("check", "p>i", &object, &same));  // no user type name yet
  EXPECT_EQ(same, -1);
  host_.SetUserTypeName("Object");
  EXPECT_TRUE(host_.Call("check", "p>i", &object, &same));
  EXPECT_EQ(same, 1);
  EXPECT_TRUE(host_.Call("check", "p>p", &object));  // a 'p' result takes no output
}

TEST_F(LuaHostTest, GlobalsOfTheBasicTypes) {
  EXPECT_TRUE(host_.SetGlobalInt("i", 7));
  EXPECT_TRUE(host_.SetGlobalNumber("d", 2.5));
  EXPECT_TRUE(host_.SetGlobalBool("b", true));
  EXPECT_TRUE(host_.SetGlobalString("s", "text"));
  EXPECT_FALSE(host_.SetGlobalInt("", 1));
  int i = 0;
  double d = 0;
  bool b = false;
  std::string s;
  EXPECT_TRUE(host_.GetGlobalInt("i", &i));
  EXPECT_TRUE(host_.GetGlobalNumber("d", &d));
  EXPECT_TRUE(host_.GetGlobalBool("b", &b));
  EXPECT_TRUE(host_.GetGlobalString("s", &s));
  EXPECT_EQ(i, 7);
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(b);
  EXPECT_EQ(s, "text");
  s = "kept";
  EXPECT_FALSE(host_.GetGlobalString("i", &s));  // a number is not a string
  EXPECT_EQ(s, "kept");
  EXPECT_FALSE(host_.GetGlobalBool("i", &b));
  EXPECT_FALSE(host_.GetGlobalInt("missing", &i));
  EXPECT_EQ(lua_gettop(host_.state()), 0);
  EXPECT_TRUE(host_.RegisterFunction("seven", [](lua_State* state) {
    lua_pushinteger(state, 7);
    return 1;
  }));
  EXPECT_TRUE(host_.RunString("eight = seven() + 1"));
  EXPECT_TRUE(host_.GetGlobalInt("eight", &i));
  EXPECT_EQ(i, 8);
}

TEST_F(LuaHostTest, TablesAreReadInTraversalOrder) {
  ASSERT_TRUE(host_.RunString("t = { name = 'x', [true] = 1, count = 3, flag = false, [5] = 'five',"
                              " sub = { deep = { z = 1 } }, f = print }"));
  // The order the state itself walks the table in, booleans skipped.
  std::vector<std::string> order;
  lua_getglobal(host_.state(), "t");
  lua_pushnil(host_.state());
  while (lua_next(host_.state(), -2) != 0) {
    if (lua_type(host_.state(), -2) == LUA_TSTRING) order.emplace_back(lua_tostring(host_.state(), -2));
    if (lua_type(host_.state(), -2) == LUA_TNUMBER) order.push_back("5");
    lua_pop(host_.state(), 1);
  }
  lua_pop(host_.state(), 1);

  const int live = LuaValue::LiveCount();
  {
    LuaValue t;
    ASSERT_TRUE(host_.GetGlobalValue("t", &t));
    EXPECT_EQ(t.type, LUA_TTABLE);
    std::vector<std::string> keys;
    for (LuaValue* child = t.child(); child != nullptr; child = child->next()) keys.push_back(child->key);
    EXPECT_EQ(keys, order);
    std::string name;
    int count = 0;
    bool flag = true;
    LuaValue sub, deep;
    EXPECT_TRUE(t.FindString("name", &name));
    EXPECT_TRUE(t.FindInt("count", &count));
    EXPECT_TRUE(t.FindBool("flag", &flag));
    EXPECT_FALSE(t.FindInt("name", &count));
    EXPECT_TRUE(t.FindString("5", &name));
    EXPECT_TRUE(t.FindTable("sub", &sub));
    EXPECT_TRUE(sub.FindTable("deep", &deep));
    double z = 0;
    EXPECT_TRUE(deep.FindNumber("z", &z));
    EXPECT_EQ(name, "five");
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(flag);
    EXPECT_EQ(z, 1.0);
    LuaValue walk;
    ASSERT_TRUE(t.FirstChild(&walk));
    size_t steps = 1;
    while (walk.NextSibling(&walk)) ++steps;
    EXPECT_EQ(steps, order.size());

    LuaValue missing;
    EXPECT_TRUE(host_.GetGlobalValue("nothing", &missing));
    EXPECT_EQ(missing.type, LUA_TNIL);
    EXPECT_EQ(missing.key, "nothing");
  }
  EXPECT_EQ(LuaValue::LiveCount(), live);
  EXPECT_EQ(lua_gettop(host_.state()), 0);
}

TEST_F(LuaHostTest, LongSiblingChainsAreFreedWithoutRecursion) {
  const int live = LuaValue::LiveCount();
  {
    LuaValue list;
    LuaValue* last = list.AppendChild();
    for (int i = 0; i < 300000; ++i) last = last->InsertNext();
    LuaValue copy = list;
  }
  EXPECT_EQ(LuaValue::LiveCount(), live);
}

TEST_F(LuaHostTest, OnlyTheSafeLibrariesAreOpen) {
  const char* refused[] = {
      "os.execute('true')", "io.open('x', 'w')", "dofile('x.lua')", "loadfile('x.lua')", "require('os')",
      "debug.getinfo(1)",   "package.loadlib('x', 'y')",
      "assert(loadstring(string.dump(function() end)))",
      "local s = string.dump(function() end) assert(load(function() local r = s s = nil return r end))",
  };
  for (const char* script : refused) EXPECT_FALSE(host_.RunString(script)) << script;
  EXPECT_FALSE(std::filesystem::exists(Path("x")));
  EXPECT_FALSE(host_.RunString("\x1bLua\x51"));  // a precompiled chunk
  EXPECT_TRUE(host_.RunString("assert(loadstring('return 1')() == 1)"));
  EXPECT_TRUE(host_.RunString("local parts = {'return ', '2'} local i = 0 "
                              "assert(load(function() i = i + 1 return parts[i] end)() == 2)"));
  EXPECT_TRUE(host_.RunString("assert(string.rep('a', 2) .. table.concat({'b'}) == 'aab' and math.floor(1.5) == 1)"));
  EXPECT_FALSE(host_.RunString("syntax error here"));
  EXPECT_EQ(lua_gettop(host_.state()), 0);
}

TEST_F(LuaHostTest, FilesRunLikeTexts) {
  WriteFile(Path("script.lua"), "loaded = 'yes'");
  WriteFile(Path("binary.lua"), "\x1bLua\x51");
  EXPECT_TRUE(host_.RunFile(Path("script.lua").c_str()));
  std::string loaded;
  EXPECT_TRUE(host_.GetGlobalString("loaded", &loaded));
  EXPECT_FALSE(host_.RunFile(Path("binary.lua").c_str()));
  EXPECT_FALSE(host_.RunFile(Path("missing.lua").c_str()));
}

TEST_F(LuaHostTest, StackDumpsGoToTheLog) {
  ASSERT_TRUE(host_.RunString("function id(x) return x end"));
  lua_pushboolean(host_.state(), 1);
  lua_pushstring(host_.state(), "s");
  double out = 0;
  ASSERT_TRUE(host_.Call("id", "d>d", 2.0, &out));
  EXPECT_EQ(Log(),
            "---------STACK[1]: type=LUA_TBOOLEAN; value=true\n"
            "---------STACK[2]: type=LUA_TSTRING; value=s\n"
            "---------STACK[1]: type=LUA_TBOOLEAN; value=true\n"
            "---------STACK[2]: type=LUA_TSTRING; value=s\n"
            "---------STACK[3]: type=LUA_TNUMBER; value=2\n");
  std::filesystem::remove(Path(kLuaLogFileName));
  host_.DumpTable(1);
  host_.DumpTable(-1);
  host_.DumpTable(LUA_ENVIRONINDEX);  // no running C function: no environment
  EXPECT_FALSE(std::filesystem::exists(Path(kLuaLogFileName)));
  host_.SetGlobalInt("answer", 42);
  host_.DumpTable(LUA_GLOBALSINDEX);
  EXPECT_EQ(Log().rfind("---------STACK[-10002]: type=LUA_TTABLE\n", 0), 0u);
  EXPECT_NE(Log().find("type=LUA_TNUMBER;answer=42\n"), std::string::npos);
}

TEST_F(LuaHostTest, TheLogStartsAfreshPastOneMebibyte) {
  WriteFile(Path(kLuaLogFileName), std::string(kLuaLogLimit + 1, 'x'));
  host_.LogLine("line\n");
  EXPECT_EQ(Log(), "line\n");
  host_.LogLine("next\n");
  EXPECT_EQ(Log(), "line\nnext\n");
}

TEST(LuaSplitText, NonEmptyPiecesInOrder) {
  struct Case {
    const char* text;
    char separator;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,b,,c,", ',', {"a", "b", "c"}},
      {",,", ',', {}},
      {"", ',', {}},
      {"表|格", '|', {"表", "格"}},
      {"\x81|x|y", '|', {"\x81|x", "y"}},  // a trail byte '|' is part of its character
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    EXPECT_TRUE(LuaHost::SplitText(c.text, c.separator, &pieces));
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
}

}  // namespace
}  // namespace doudizhu::engine
