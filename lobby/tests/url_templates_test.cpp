// Web address templates, text replacement, the environment text, the INI
// functions, the URL macros over a fixture account and an injected machine
// reader, and the version texts.
#include "lobby/UrlTemplates.h"

#include "catalog/CatalogObjectFactory.h"
#include "catalog/CatalogPanel.h"
#include "engine/crypto/crypto.h"
#include "identity/MachineIdentity.h"
#include "identity/testing/FakeMachine.h"
#include "lobby/LobbyServices.h"
#include "lobby/UrlMacros.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "test_support.h"
#include "utility/ListContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobby {
namespace {

struct TemplateRow {
  const char* text;
  const char* address;
  const char* post;
  uint32_t flags;
};

TEST(UrlTemplate, FormsMarkersAndEscapes) {
  const TemplateRow rows[] = {
      {"http://a/?x=$POST$", "http://a/?x=$POST$", "old", 0},                          // marker inside: plain
      {"$POST$URL=page%CRLF%POSTDATA=k=v%CRLF%POPUP=1", "page", "k=v", 0},             // no pop-up for $POST$
      {"$POST$URL=only", "only", "", 0},                                               // post data emptied
      {"$PROFILE$URL=page$CRLF$POSTDATA=a=1$CRLF$POPUP=1", "page", "a=1", kOpenInNewWindow},
      {"$PROFILE$URL=page%CR%%LF%POPUP=0", "page", "", 0},
      {"$PROFILE$URL=p%LF%POSTDATA=b", "p", "b", 0},
      {"$PROFILE$$POST$URL=x", "", "", 0},                                             // "$POST$" key line has no URL
  };
  for (const TemplateRow& row : rows) {
    std::string text = row.text;
    std::string post = "old";
    uint32_t flags = 0;
    EXPECT_EQ(ExpandUrlTemplate(text, post, flags), 0);
    EXPECT_EQ(text, row.address) << row.text;
    EXPECT_EQ(post, row.post) << row.text;
    EXPECT_EQ(flags, row.flags) << row.text;
  }
}

TEST(UrlTemplate, ReplaceAllResumesBehindTheReplacement) {
  std::string text = "aaa";
  EXPECT_EQ(ReplaceAll(text, "a", "aa"), 3);
  EXPECT_EQ(text, "aaaaaa");
  text = "x{A}y{A}";
  EXPECT_EQ(ReplaceAllFormatted(text, "{A}", "%d-%s", 7, "z"), 2);
  EXPECT_EQ(text, "x7-zy7-z");
  EXPECT_EQ(ReplaceAll(text, "", "q"), 0);
  std::string long_value(2000, 'v');
  text = "{A}";
  ReplaceAllFormatted(text, "{A}", "%s", long_value.c_str());
  EXPECT_EQ(text.size(), 1023u);
}

TEST(UrlTemplate, EnvironmentTextAndIniStrings) {
  EXPECT_EQ(GetEnvironmentBlockText(0), "");
  SetEnvironmentVariableA("LOBBY_TEST_VAR", "a b");
  const std::string text = GetEnvironmentBlockText(1);
  EXPECT_NE(text.find("LOBBY_TEST_VAR=a b\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(GetEnvironmentText(";").find("LOBBY_TEST_VAR=a b;") != std::string::npos, true);
  SetEnvironmentVariableA("LOBBY_TEST_VAR", nullptr);

  outside_test::TempFolder folder;
  const std::string ini = platform::ToSystemPath(folder / "Config.ini");
  outside_test::WriteFile(folder / "Config.ini", "[WEBURL]\r\nEmpty=\r\nSet=page\r\n");
  EXPECT_EQ(ReadIniString(ini.c_str(), "WEBURL", "Empty", "dflt"), "dflt");
  EXPECT_EQ(ReadIniString(ini.c_str(), "WEBURL", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ReadIniString(ini.c_str(), "WEBURL", "Set", "dflt"), "page");
  EXPECT_TRUE(WriteIniString(ini.c_str(), "WEBURL", "New", "v"));
  EXPECT_EQ(ReadIniString(ini.c_str(), "WEBURL", "New", ""), "v");
}

// The catalogue panel as the lobby reaches it: only its object is asked.
class CatalogPanelStandIn : public CatalogPanelInterface {
 public:
  explicit CatalogPanelStandIn(GameCatalogObject* catalog) : catalog_(catalog) {}
  void Release() override {}
  HWND Create(const char*, HWND, int, const char*) override { return 0; }
  HWND GetWindow() override { return 0; }
  int DestroyWindow(int) override { return 0; }
  int Move(int, int, int, int) override { return 0; }
  int Show(BOOL) override { return 0; }
  int SetText(const char*) override { return 0; }
  const char* GetText() override { return ""; }
  int Reserved8() override { return 0; }
  int Reserved9(int, int) override { return 1; }
  int Reserved10(int) override { return 1; }
  int LoadGameCatalog(const char*) override { return 0; }
  void ClearCatalog() override {}
  int LoadCatalogFile(const char*) override { return 0; }
  void RedrawTree() override {}
  void ShowOnlineCount(int) override {}
  void UpdateFavorite(int, int) override {}
  int LoadCatalogArchives(int, int) override { return 0; }
  void SetLoginRecord(const void*) override {}
  int RefreshGameIcon(CatalogNode*) override { return 0; }
  GameCatalogObject* GetGameCatalog() override { return catalog_; }

 private:
  GameCatalogObject* catalog_;
};

TEST(UrlTemplate, WebAddressesThroughTheCataloguePanel) {
  outside_test::TempFolder folder;
  const std::string xml = "<Root><WebURL><u id=\"1\" type=\"16\" url=\"http://exit/{AREAID}\"/></WebURL></Root>";
  outside_test::WriteFile(folder / "list.dat", utility::EncodeListContainer(xml));
  auto catalog = catalog::CreateCatalogObject();
  ASSERT_TRUE(catalog->Load(platform::ToSystemPath(folder / "list.dat").c_str(), 0));
  CatalogPanelStandIn panel(catalog.get());
  CatalogPanelStandIn empty(nullptr);

  EXPECT_EQ(GetWebUrlText(&panel, 16), "http://exit/{AREAID}");
  EXPECT_EQ(GetWebUrlText(&panel, 17), "");
  EXPECT_EQ(GetWebUrlText(&empty, 16), "");
  EXPECT_EQ(GetWebUrlText(nullptr, 16), "");
  WebUrlEntry entry;
  entry.url = "stale";
  EXPECT_EQ(GetWebUrlRecord(&panel, 16, &entry), 1);
  EXPECT_EQ(entry.url, "http://exit/{AREAID}");
  EXPECT_EQ(GetWebUrlRecord(&panel, 17, &entry), 0);
  EXPECT_EQ(entry.url, "");
  EXPECT_EQ(GetWebUrlRecord(&empty, 16, &entry), 0);
}

// --- macros ---

LoginRecord FixtureRecord() {
  LoginRecord r;
  r.areaId = 3;
  r.areaTypeId = 2;
  r.numberId = 0x1234ABCD;
  r.vipLevel = 5;
  r.vipTime = 77;
  r.SetAccountName("ann lee");
  r.SetPtAccountId("pt-9");
  r.SetNickname("小明");
  r.SetPassword("pw1");
  r.sex = '1';
  for (int i = 0; i < 16; ++i) r.sessionId[i] = static_cast<uint8_t>(0xA0 + i);
  return r;
}

std::string Md5Hex(const std::string& text) {
  uint8_t digest[16] = {};
  engine::ComputeMD5(digest, text.data(), text.size());
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : digest) out += std::string{kDigits[b >> 4], kDigits[b & 15]};
  return out;
}

std::string MachineText(uint32_t parts) {
  std::string id;
  return GetMachineId(id, parts);
}

class UrlMacrosTest : public testing::Test {
 protected:
  std::string Expand(std::string text, MacroSecrets secrets = MacroSecrets::kReveal, uint32_t timestamp = 1234) {
    EXPECT_EQ(ExpandUrlMacros(text, timestamp, MacroValues{&record_, 88}, secrets), 1);
    return text;
  }
  identity_testing::ScopedFakeMachine machine_{identity_testing::TableMachine()};
  LoginRecord record_ = FixtureRecord();
};

TEST_F(UrlMacrosTest, EveryMacro) {
  const std::string gbk_nick = "小明";
  const std::string utf_nick = "\xE5\xB0\x8F\xE6\x98\x8E";  // UTF-8
  const std::pair<const char*, std::string> rows[] = {
      {"{AREATYPEID}", "2"},
      {"{AREAID}", "3"},
      {"{NUMBERID}", std::to_string(0x1234ABCD)},
      {"{USERNAME}", "ann lee"},
      {"{USERNAME:URL}", "ann+lee"},
      {"{USERNAME:UTF}", "ann lee"},
      {"{USERNAME:UTF:URL}", "ann+lee"},
      {"{USERID}", "000000031234ABCD"},
      {"{PTID}", "pt-9"},
      {"{NICKNAME}", gbk_nick},
      {"{NICKNAME:URL}", "%D0%A1%C3%F7"},
      {"{NICKNAME:UTF}", utf_nick},
      {"{NICKNAME:UTF:URL}", "%E5%B0%8F%E6%98%8E"},
      {"{PASSWORD}", "pw1"},
      {"{PASSWORD:MD5}", Md5Hex("pw1")},
      {"{SESSIONID}", "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF"},
      {"{SEX}", "1"},
      {"{HARDWAREID}", MachineText(7)},
      {"{HARDWAREID:DISK}", MachineText(1)},
      {"{HARDWAREID:CPU}", MachineText(2)},
      {"{HARDWAREID:MAC}", MachineText(4)},
      {"{TIMESTAMP}", "1234"},
      {"{LOBBYVERSION}", "0"},
      {"{CHARM}", "88"},
      {"{VIP}", "5"},
      {"{VIPTIME}", "77"},
  };
  for (const auto& [macro, value] : rows) EXPECT_EQ(Expand(std::string("<") + macro + ">"), "<" + value + ">") << macro;
  EXPECT_EQ(MachineText(1).size(), 16u);
  EXPECT_EQ(Md5Hex("pw1").size(), 32u);
}

TEST_F(UrlMacrosTest, OnePassOverTheText) {
  EXPECT_EQ(Expand("{VIP}/{VIPTIME}"), "5/77");
  EXPECT_EQ(Expand("{USERNAME},{USERNAME},{USERNAME}"), "ann lee,ann lee,ann lee");
  EXPECT_EQ(Expand("{{AREAID}}{NOPE}{"), "{3}{NOPE}{");
  // A value holding a macro name stays literal.
  record_.SetNickname("{PASSWORD}");
  EXPECT_EQ(Expand("n={NICKNAME}&p={PASSWORD}"), "n={PASSWORD}&p=pw1");
  // Control characters never reach an address through the raw forms.
  record_.SetNickname("a\r\nb");
  EXPECT_EQ(Expand("{NICKNAME}|{NICKNAME:URL}"), "ab|a%0D%0Ab");
  EXPECT_EQ(Expand("{SEX}", MacroSecrets::kReveal), "1");
  record_.sex = '0';
  EXPECT_EQ(Expand("{SEX}"), "0");
  record_.sex = 0;
  EXPECT_EQ(Expand("{SEX}"), "0");
}

TEST_F(UrlMacrosTest, SecretsAndMissingValues) {
  EXPECT_EQ(Expand("{PASSWORD}{PASSWORD:MD5}{SESSIONID}", MacroSecrets::kHidePassword),
            "****************A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
  EXPECT_EQ(Expand("{PASSWORD}{PASSWORD:MD5}{SESSIONID}", MacroSecrets::kHideForLog), "************************");
  std::string text = "{USERNAME}|{NUMBERID}|{TIMESTAMP}";
  ExpandUrlMacros(text, 0, MacroValues{}, MacroSecrets::kReveal);
  EXPECT_EQ(text.substr(0, 3), "|0|");
  EXPECT_GT(std::stoll(text.substr(3)), 1600000000LL);
}

TEST(UrlMacros, UnreadableMachineGivesNone) {
  identity_testing::FakeMachineValues values;
  values.disk_throws = values.processor_throws = values.adapter_throws = true;
  identity_testing::ScopedFakeMachine machine(values);
  const LoginRecord record = FixtureRecord();
  std::string text = "{HARDWAREID}|{HARDWAREID:DISK}|{HARDWAREID:CPU}|{HARDWAREID:MAC}";
  ExpandUrlMacros(text, 1, MacroValues{&record, 0});
  EXPECT_EQ(text, "none|none|none|none");
}

TEST(VersionText, Packing) {
  const std::pair<const char*, uint32_t> rows[] = {
      {"2.0.1.5", 8388645},  {"2,0,1,5", 8388645}, {"2.0.1", 0},           {"", 0},
      {"2..0.1.5", 8388645}, {"1.2.3.4.9", (1u << 22) | (2u << 9) | (3u << 5) | 4u},
      {"1024.8192.16.32", 0}, {"2,0.1,5", 0},      {"x.y.z.w", 0},
  };
  for (const auto& [text, packed] : rows) EXPECT_EQ(ParseVersionText(text).Packed(), packed) << text;
  EXPECT_EQ(ParseVersionText(nullptr).Packed(), 0u);
  const VersionNumber v = ParseVersionText("2.0.1.5");
  EXPECT_EQ(v.a, 2u);
  EXPECT_EQ(v.d, 5u);
}

// Commands reach the handler registered last; none registered gives 0.
class EchoSink : public LobbyCommandSink {
 public:
  int32_t OnCommand(uint32_t code, uintptr_t a, uintptr_t b) override { return static_cast<int32_t>(code + a + b); }
};

TEST(LobbyCommands, GoToTheRegisteredSink) {
  EchoSink sink;
  LobbyCommandSink* before = SetLobbyCommandSink(&sink);
  EXPECT_EQ(SendLobbyCommand(10, 2, 3), 15);
  EXPECT_EQ(SetLobbyCommandSink(nullptr), &sink);
  EXPECT_EQ(SendLobbyCommand(10, 2, 3), 0);
  SetLobbyCommandSink(before);
}

}  // namespace
}  // namespace lobby
