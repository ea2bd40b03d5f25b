// The dialog's lists from AppConfig.xml and from the catalogue file of the
// user folder (the list container), in a work tree of the test's own.
#include "signin/ServerLists.h"
#include "common/xml_depth.h"
#include "common/xml_depth_testing.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "engine_log_lines.h"
#include "signin_tree.h"
#include "utility/ListContainer.h"

namespace {

using signin::ServerLists;

// "id:name@host:port" of every server, in map order.
std::vector<std::string> Servers(const ServerLists& lists) {
  std::vector<std::string> out;
  for (const auto& [id, s] : lists.servers) {
    out.push_back(std::to_string(id) + ":" + s.name + "@" + s.host + ":" + std::to_string(s.port));
  }
  return out;
}

std::vector<std::string> WebUrls(const ServerLists& lists) {
  std::vector<std::string> out;
  for (const auto& [type, w] : lists.webUrls) out.push_back(std::to_string(type) + "=" + w.url + "/" + w.keyword);
  return out;
}

struct AppConfigCase {
  const char* name;
  const char* xml;
  int32_t areaId, areaTypeId, loginType;
  std::vector<std::string> servers;
  std::vector<std::string> webUrls;
};

TEST(AppConfig, AreaValuesWebAddressesAndServers) {
  const AppConfigCase cases[] = {
      {"areaid 0 falls back to area", R"(<App areaid="0" area="7" areatypeid="2" logintype="3"/>)", 7, 2, 3, {}, {}},
      {"areaid wins over area", R"(<App areaid="5" area="7"/>)", 5, 0, 0, {}, {}},
      {"WebURL and its entries of any name",
       R"(<App><WebURL><a type="10" url="http://p/10" key="k"/><b type="13" url="http://p/13"/>)"
       R"(<c type="10" url="http://second"/></WebURL><weburls><d type="12" url="no"/></weburls></App>)",
       0, 0, 0, {}, {"10=http://p/10/k", "13=http://p/13/"}},
      {"weburls when WebURL is absent", R"(<App><weburls><d type="12" url="http://p/12"/></weburls></App>)", 0, 0, 0,
       {}, {"12=http://p/12/"}},
      {"LobbyServer and its following siblings",
       R"(<App area="9"><LobbyServer><Server id="2" name="b" ip="h2" port="20"/></LobbyServer><Other/>)"
       R"(<LobbyServer><Server id="1" name="a" ip="h1" port="10"/><Other id="4" name="x" ip="y"/></LobbyServer></App>)",
       9, 0, 0, {"1:a@h1:10", "2:b@h2:20"}, {}},
      {"loginservers when LobbyServer is absent",
       R"(<App><loginservers><Server id="3" name="c" ip="h3" port="30"/></loginservers></App>)", 0, 0, 0,
       {"3:c@h3:30"}, {}},
      {"LobbyServer wins over loginservers",
       R"(<App><loginservers><Server id="3" name="c" ip="h3" port="30"/></loginservers>)"
       R"(<LobbyServer><Server id="4" name="d" ip="h4"/></LobbyServer></App>)",
       0, 0, 0, {"4:d@h4:0"}, {}},
      {"no name or no ip is dropped, a repeated id keeps the first",
       R"(<App><LobbyServer><Server id="1" ip="h"/><Server id="2" name="n"/><Server id="3" name="first" ip="f"/>)"
       R"(<Server id="3" name="second" ip="s"/></LobbyServer></App>)",
       0, 0, 0, {"3:first@f:0"}, {}},
      {"element names in another letter case",
       R"(<App><weburl><X TYPE="1" url="u"/></weburl><lobbyserver><SERVER id="6" name="e" ip="h6"/></lobbyserver></App>)",
       0, 0, 0, {"6:e@h6:0"}, {"0=u/"}},
  };
  for (const AppConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    TiXmlDocument document;
    document.Parse(c.xml, nullptr, TIXML_ENCODING_LEGACY);
    ASSERT_FALSE(document.Error());
    ServerLists lists;
    signin::ReadAppConfig(document, &lists);
    EXPECT_EQ(lists.areaId, c.areaId);
    EXPECT_EQ(lists.areaTypeId, c.areaTypeId);
    EXPECT_EQ(lists.loginType, c.loginType);
    EXPECT_EQ(Servers(lists), c.servers);
    EXPECT_EQ(WebUrls(lists), c.webUrls);
  }
}

TEST(AppConfig, ServerDefaultsComeFromTheRoot) {
  TiXmlDocument document;
  document.Parse(R"(<App area="7" areatypeid="2" logintype="3"><LobbyServer>)"
                 R"(<Server id="1" name="a" ip="h" nettype="4" seq="5"/><Server id="2" name="b" ip="h" areaid="8" logintype="1"/>)"
                 R"(</LobbyServer></App>)",
                 nullptr, TIXML_ENCODING_LEGACY);
  ServerLists lists;
  signin::ReadAppConfig(document, &lists);
  ASSERT_EQ(lists.servers.size(), 2u);
  const signin::ServerEntry& a = lists.servers.at(1);
  EXPECT_EQ(a.areaId, 7);
  EXPECT_EQ(a.areaTypeId, 2);
  EXPECT_EQ(a.loginType, 3);
  EXPECT_EQ(a.networkType, 4);
  EXPECT_EQ(a.sequence, 5);
  EXPECT_EQ(lists.servers.at(2).areaId, 8);
  EXPECT_EQ(lists.servers.at(2).loginType, 1);
}

TEST(AppConfig, MissingOrBrokenFileReadsNothing) {
  signin_test::SignInTree tree;
  ServerLists lists;
  signin::LoadAppConfig(tree.SystemPath("Area/AppConfig.xml"), &lists);
  EXPECT_EQ(lists.areaId, 0);
  tree.Write("Area/AppConfig.xml", R"(<App area="7"><LobbyServer><Server id="1" name="a" ip="h")");
  signin::LoadAppConfig(tree.SystemPath("Area/AppConfig.xml"), &lists);
  EXPECT_EQ(lists.areaId, 0);
  EXPECT_TRUE(lists.servers.empty());
  // Nested beyond the XML bound: refused; at the bound: read.
  const std::string filler = common::testing::NestedXml(common::kDefaultXmlDepthLimit - 1, "Pad");
  tree.Write("Area/AppConfig.xml", R"(<App area="7"><Pad>)" + filler + "</Pad></App>");
  signin::LoadAppConfig(tree.SystemPath("Area/AppConfig.xml"), &lists);
  EXPECT_EQ(lists.areaId, 0);
  tree.Write("Area/AppConfig.xml", R"(<App area="7">)" + filler + "</App>");
  signin::LoadAppConfig(tree.SystemPath("Area/AppConfig.xml"), &lists);
  EXPECT_EQ(lists.areaId, 7);
  lists = ServerLists();
  tree.Write("Area/AppConfig.xml", R"(<App area="7"><LobbyServer><Server id="1" name="a" ip="h"/></LobbyServer></App>)");
  signin::LoadAppConfig(tree.SystemPath("Area/AppConfig.xml"), &lists);
  EXPECT_EQ(lists.areaId, 7);
  EXPECT_EQ(Servers(lists), std::vector<std::string>{"1:a@h:0"});
}

// ---- catalogue file ------------------------------------------------------------

constexpr const char* kCatalogXml =
    R"(<GameCatalog><WebURL><u type="10" url="http://cat/10" keyword="kw"/></WebURL>)"
    R"(<LobbyServer><S id="5" name="cat-a" ip="ca" port="50" areatypeid="1"/><S id="6" name="cat-b" ip="cb" areatypeid="2"/></LobbyServer>)"
    R"(<TestServer><Server id="11" type="2" nettype="1" groupid="3" port="7000" ip="t1" name="n1" script="s1"/>)"
    R"(<Server id="12" ip="t2"/></TestServer>)"
    R"(<Servers><Server id="21" ip="g1" port="7100"/></Servers></GameCatalog>)";

class CatalogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(signin_test::EnsureEngineLog());
    ServerLists::AddServer(&lists_.servers, {1, 0, 0, 0, "app", "h", 1, 0, 0});
    lists_.webUrls[13] = WebUrlEntry{0, 13, "", "http://app/13", ""};
    lists_.testServers.push_back(GameServerEntry{99, 0, 0, 0, 0, "old", "", ""});
  }
  std::string Path(int32_t areaTypeId) const {
    return tree_.SystemPath(std::string("Users/") + signin::CatalogServerFileName(areaTypeId));
  }
  int32_t Load(int32_t areaTypeId, bool showAll = false) {
    return signin::LoadCatalogServers(Path(areaTypeId), areaTypeId, showAll, &lists_);
  }
  bool Unchanged() const {
    return Servers(lists_) == std::vector<std::string>{"1:app@h:1"} &&
           WebUrls(lists_) == std::vector<std::string>{"13=http://app/13/"} && lists_.testServers.size() == 1 &&
           lists_.testServers[0].id == 99;
  }

  signin_test::SignInTree tree_;
  ServerLists lists_;
};

TEST_F(CatalogFile, AreaTypeChoosesTheFile) {
  EXPECT_STREQ(signin::CatalogServerFileName(0), "gamecatalog_1.zip");
  EXPECT_STREQ(signin::CatalogServerFileName(-1), "gamecatalog_1.zip");
  EXPECT_STREQ(signin::CatalogServerFileName(1), "unattachedgamecatalog_1.zip");
  EXPECT_STREQ(signin::CatalogServerFileName(3), "unattachedgamecatalog_1.zip");
  tree_.Write("Users/unattachedgamecatalog_1.zip", utility::EncodeListContainer(kCatalogXml));
  EXPECT_EQ(Load(0), 0);  // gamecatalog_1.zip is missing
  EXPECT_TRUE(Unchanged());
  EXPECT_EQ(Load(1), 1);
  EXPECT_EQ(Servers(lists_), std::vector<std::string>{"5:cat-a@ca:50"});
}

TEST_F(CatalogFile, SectionsOfTheFile) {
  tree_.Write("Users/unattachedgamecatalog_1.zip", utility::EncodeListContainer(kCatalogXml));
  ASSERT_EQ(Load(1), 1);
  EXPECT_EQ(WebUrls(lists_), std::vector<std::string>{"10=http://cat/10/kw"});
  ASSERT_EQ(lists_.testServers.size(), 2u);
  EXPECT_EQ(lists_.testServers[0], (GameServerEntry{11, 2, 1, 3, 7000, "t1", "n1", "s1"}));
  EXPECT_EQ(lists_.testServers[1].host, "t2");
  ASSERT_EQ(lists_.gameServers.size(), 1u);
  EXPECT_EQ(lists_.gameServers[0].port, 7100);
}

TEST_F(CatalogFile, ServersOfAnotherAreaType) {
  // Entries of area type 3 only: the AppConfig list stays unless every
  // lobby server is to be shown.
  const std::string xml = R"(<C><WebURL/><LobbyServer><S id="5" name="x" ip="h5" areatypeid="3"/></LobbyServer></C>)";
  tree_.Write("Users/unattachedgamecatalog_1.zip", utility::EncodeListContainer(xml));
  EXPECT_EQ(Load(1, false), 1);
  EXPECT_EQ(Servers(lists_), std::vector<std::string>{"1:app@h:1"});
  EXPECT_EQ(Load(1, true), 1);
  EXPECT_EQ(Servers(lists_), std::vector<std::string>{"5:x@h5:0"});
}

TEST_F(CatalogFile, RefusedOrBrokenFilesChangeNothing) {
  std::string container = utility::EncodeListContainer(kCatalogXml);
  std::string broken = container;
  for (size_t i = utility::kListHeaderSize; i < broken.size(); ++i) broken[i] = static_cast<char>(broken[i] ^ 0x5A);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"no WebURL", utility::EncodeListContainer(R"(<C><LobbyServer><S id="5" name="x" ip="h"/></LobbyServer>)"
                                                 R"(<TestServer/></C>)")},
      {"short header", container.substr(0, 100)},
      {"short stream", container.substr(0, container.size() - 8)},
      {"undecompressable", broken},
      {"unparsable text", utility::EncodeListContainer("<C><WebURL>")},
      {"plain XML", kCatalogXml},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree_.Write("Users/gamecatalog_1.zip", c.bytes);
    const size_t from = signin_test::LoggedText().size();
    EXPECT_EQ(Load(0, true), 0);
    EXPECT_TRUE(Unchanged());
    const bool plain = std::string(c.name) == "plain XML";
    EXPECT_EQ(signin_test::CountLogged("RELEASE: Can't load " + Path(0) + "(XML).", from), plain ? 1 : 0);
    EXPECT_EQ(signin_test::CountLogged("(XML).", from), plain ? 1 : 0);
  }
}

}  // namespace
