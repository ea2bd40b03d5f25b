// The server's settings script and the web pages it names.
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/kernel/shell.h"

namespace doudizhu::test {
namespace {

// Runs settings scripts through the frame and records each address it wants opened, so that no
// browser starts.
class FrameSettingsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_TRUE(frame_->LoadSettings());
    platform::SetOpenerHook([this](const std::vector<std::string>& argv) {
      // The first word is the opener itself; the address is the second.
      opened_.push_back(argv.size() > 1 ? argv[1] : "");
      return true;
    });
  }
  void TearDown() override {
    // The hook holds a pointer to this test, so it is taken out before the test goes away.
    platform::SetOpenerHook({});
    FrameTest::TearDown();
  }
  // Inner 12: the text in 1024 bytes.
  void Script(const std::string& text) {
    // The payload has a fixed size: a longer text is cut at 1024 bytes, a shorter one filled up
    // with zeros.
    std::string payload = text.substr(0, 1024);
    payload.resize(1024, '\0');
    frame_->OnFrameMessage(12, reinterpret_cast<const uint8_t*>(payload.data()), 1024);
  }
  std::vector<std::string> opened_;
};

// Settings add up over the scripts: each one changes only the texts it names. An advertisement is
// shown as soon as its address arrives, while the pages wait for their Open call.
TEST_F(FrameSettingsTest, ScriptsSetTheTextsTheyName) {
  frame_->OpenPayPage();  // before any script: nothing
  EXPECT_TRUE(opened_.empty());
  Script("ShopUrl = \"http://shop.example/buy?a=1\"");
  EXPECT_EQ(frame_->shop_url(), "http://shop.example/buy?a=1");
  EXPECT_TRUE(frame_->ad_url().empty());
  EXPECT_TRUE(frame_->advertised.empty());
  Script("ADUrl1 = 12 PayUrl = \"https://pay.example/\" HelpUrl = \"http://help.example/\"");
  EXPECT_TRUE(frame_->ad_url().empty());  // a number is no text
  EXPECT_EQ(frame_->shop_url(), "http://shop.example/buy?a=1");  // kept from the first
  EXPECT_EQ(frame_->pay_url(), "https://pay.example/");
  Script("ADUrl1 = \"http://ad.example/panel\"");
  EXPECT_EQ(frame_->advertised, (std::vector<std::string>{"http://ad.example/panel"}));
  frame_->OpenPayPage();
  frame_->OpenShopPage();
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://pay.example/", "http://shop.example/buy?a=1"}));
  frame_->OpenHelpPage();
  // The help page goes to the game view and not to the opener.
  EXPECT_EQ(calls_.back(), "url http://help.example/");
}

// The address is stored as it came; the check is made when it is to be used.
TEST_F(FrameSettingsTest, OnlyWebAddressesAreOpened) {
  for (const char* address : {"Config.ini", "C:\\Windows\\notepad.exe", "/bin/sh", "file:///etc/passwd",
                              "javascript:alert(1)", "LandlordTable.exe"}) {
    // Lua's long brackets take the text literally, so the backslashes of the Windows path are not
    // read as escapes.
    Script(std::string("PayUrl = [[") + address + "]] ShopUrl = [[" + address + "]] ADUrl1 = [[" + address + "]]");
    EXPECT_EQ(frame_->pay_url(), address);
    frame_->OpenPayPage();
    frame_->OpenShopPage();
  }
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(frame_->advertised.empty());
}

// The first two cases assign ShopUrl before they go wrong, yet the old value stays: a script's
// settings count only once it has run to its end. The memory case doubles its string each round.
TEST_F(FrameSettingsTest, ScriptsThatRunAwayOrCheatChangeNothing) {
  Script("ShopUrl = \"http://first.example/\"");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"endless loop", "ShopUrl = \"http://loop.example/\" while true do end"},
      {"memory", "ShopUrl = \"http://mem.example/\" local s = \"x\" while true do s = s .. s end"},
      {"precompiled", std::string("\x1BLua") + "ShopUrl = \"http://bytecode.example/\""},
      {"libraries", "ShopUrl = string.rep(\"x\", 3)"},
      {"syntax", "ShopUrl = "},
  };
  for (const auto& c : cases) {
    Script(c.text);
    EXPECT_EQ(frame_->shop_url(), "http://first.example/") << c.name;
  }
  // A stopped script must not spoil the next one.
  Script("ShopUrl = \"http://after.example/\"");  // the client goes on
  EXPECT_EQ(frame_->shop_url(), "http://after.example/");
}

}  // namespace
}  // namespace doudizhu::test
