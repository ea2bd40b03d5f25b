// The room's text tools without windows: page address templates, the
// environment and INI readers, the private record's wire form, the
// tracked records and the invitation text.
#include <gtest/gtest.h>

#include "engine/base/text_convert.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "answers/environment_text.h"
#include "answers/url_template.h"
#include "chat/chat_html.h"
#include "platform/kernel/env.h"
#include "private_chat/invitation.h"
#include "private_chat/private_record.h"
#include "room_strings.h"

namespace room_test {
namespace {

using namespace TableRoomOne;

// The values make conversions visible: the account name has a space and an ampersand for form
// encoding, the nickname is one two-byte character, and the session bytes run from A0 to AF. Area
// 10 and number 255 give the user id 0000000A000000FF.
LoginRecord Login() {
  LoginRecord r;
  r.areaId = 10;
  r.areaTypeId = 2;
  r.numberId = 255;
  r.SetAccountName("a b&c");
  r.SetPtAccountId("pt-7");
  r.SetNickname("中");
  r.SetPassword("abc");
  r.sex = '1';
  for (int i = 0; i < 16; ++i) r.sessionId[i] = static_cast<uint8_t>(0xA0 + i);
  return r;
}

// Besides the single macros, the table fixes the order of replacement. A nickname of "x{SEX}"
// becomes "x1" because the sex macro is handled after the nickname, while "{AREAID}" inside a
// nickname stays, its turn having passed. The two nickname forms listed with a repeat replace just
// the first occurrence, unlike the user name, area id and timestamp.
TEST(UrlTemplate, MacrosAreReplacedInTheirOrderWithTheirConversions) {
  const struct Case {
    const char* name;
    const char* text;
    std::string nickname;  // "" keeps "中"
    uint8_t sex;
    const char* expected;
  } cases[] = {
      {"no braces", "http://host/page?x=1", "", '1', "http://host/page?x=1"},
      {"numbers", "{AREATYPEID}/{AREAID}/{NUMBERID}/{AREAID}", "", '1', "2/10/255/10"},
      {"user name twice", "{USERNAME}|{USERNAME}", "", '1', "a b&c|a b&c"},
      {"form encoding", "{USERNAME:URL}", "", '1', "a+b%26c"},
      {"GBK character", "{NICKNAME:URL}", "", '1', "%D6%D0"},
      {"its UTF-8 form", "{NICKNAME:UTF:URL}", "", '1', "%E4%B8%AD"},
      {"UTF-8 as is", "{NICKNAME:UTF}", "", '1', "\xE4\xB8\xAD"},
      {"user id", "{USERID}", "", '1', "0000000A000000FF"},
      {"platform id", "{PTID}", "", '1', "pt-7"},
      {"plain nickname only first", "{NICKNAME}/{NICKNAME}", "nick", '1', "nick/{NICKNAME}"},
      {"UTF-8 form-encoded nickname only first", "{NICKNAME:UTF:URL}{NICKNAME:UTF:URL}", "n", '1',
       "n{NICKNAME:UTF:URL}"},
      {"password digest", "{PASSWORD:MD5}", "", '1', "90DAD17FCFF9DC007EECF3757E79146E"},
      {"bare password stays", "{PASSWORD}&{password:md5}", "", '1', "{PASSWORD}&{password:md5}"},
      {"session", "{SESSIONID}", "", '1', "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF"},
      {"sex '0'", "{SEX}", "", '0', "0"},
      {"sex 0", "{SEX}", "", 0, "0"},
      {"sex '1'", "{SEX}", "", '1', "1"},
      {"sex 1", "{SEX}", "", 1, "1"},
      {"sex other", "{SEX}", "", 'm', "1"},
      {"a later macro inside a nickname", "{NICKNAME}", "x{SEX}", 1, "x1"},
      {"an earlier one is not", "{NICKNAME}", "{AREAID}", 1, "{AREAID}"},
      {"timestamp given", "t={TIMESTAMP}&u={TIMESTAMP}", "", '1', "t=1234&u=1234"},
  };
  for (const Case& c : cases) {
    // A fresh login per case keeps one case's nickname from reaching the next.
    LoginRecord login = Login();
    if (!c.nickname.empty()) login.SetNickname(c.nickname);
    login.sex = c.sex;
    std::string text = c.text;
    // The non-zero stamp is used as given, which keeps the expected text fixed; zero would read
    // the clock.
    ExpandUrlTemplate(text, login, 1234);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST(UrlTemplate, TimestampZeroIsNowAndFormEncodingStopsAtWholeGroups) {
  std::string text = "{TIMESTAMP}";
  // The clock is read before and after the call, so the stamp is checked against a range and a
  // second ticking over in between does no harm.
  const long long before = std::time(nullptr);
  ExpandUrlTemplate(text, Login(), 0);
  const long long stamp = std::stoll(text);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, std::time(nullptr));

  // 1 + 3 * 340 bytes fit in 1023; the 341st group would not.
  LoginRecord login = Login();
  std::string name = "a";
  // The 24 characters are 48 bytes, and each byte becomes a three-character group: 1 + 48 * 3 =
  // 145, the size expected below.
  for (int i = 0; i < 24; ++i) name += "中";
  login.SetAccountName(name);
  text = "{USERNAME:URL}";
  ExpandUrlTemplate(text, login, 1);
  EXPECT_EQ(text.size(), 1u + 6 * 24);
  EXPECT_EQ(engine::UrlEncode(std::string(1, 'a') + std::string(400, '\xD6'), kFormEncodedMax).size(), 1021u);
  // Both characters must be escaped here, although common URL encoders leave one or the other
  // bare.
  EXPECT_EQ(engine::UrlEncode("~*", kFormEncodedMax), "%7E%2A");
}

// The names differ in letter case on purpose: the prefix matches all three, yet each name comes
// back spelled as it was set.
TEST(EnvironmentText, CollectsByPrefixWithoutLetterCase) {
  platform::env::Set("RoomTestEnvA", "1");
  platform::env::Set("ROOMTESTENVB", "2");
  platform::env::Set("roomtestenvc", "3");
  platform::env::Set("RoomTestOther", "4");
  std::string result = "head:";
  CollectEnvironment(result, ";", "RoomTestEnv");
  // The entries are appended, so text already in the string must survive.
  EXPECT_EQ(result.rfind("head:", 0), 0u);
  for (const char* entry : {"RoomTestEnvA=1;", "ROOMTESTENVB=2;", "roomtestenvc=3;"})
    EXPECT_NE(result.find(entry), std::string::npos) << entry;
  EXPECT_EQ(result.find("RoomTestOther"), std::string::npos);
  // The three entries are 15 bytes each, so the total is 5 + 45 = 50. An exact size also rules out
  // duplicates and unexpected variables that the searches above would miss.
  EXPECT_EQ(result.size(), std::string("head:").size() + 3 * std::string("RoomTestEnvA=1;").size());

  std::string all;
  // An empty prefix matches variables of any name, and the separator also follows the last entry.
  CollectEnvironment(all, "|", "");
  EXPECT_NE(all.find("RoomTestOther=4|"), std::string::npos);
  EXPECT_NE(all.find("RoomTestEnvA=1|"), std::string::npos);
  EXPECT_EQ(all.back(), '|');
}

TEST(EnvironmentText, IniNumbersAndTheirDefault) {
  const std::string path = (std::filesystem::temp_directory_path() / "room_read_ini_int.ini").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path) << "[S]\r\na=42\r\nb=abc\r\nc=\r\nd=-7x\r\n";
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"a", 42}, {"b", 0}, {"c", 0}, {"d", -7}, {"missing", 99}};
  // The default of 99 is for a missing key. A key that is present but has no leading number gives
  // 0, and "-7x" is read up to the first character that is not a digit.
  for (const auto& c : cases) EXPECT_EQ(ReadIniInt(path.c_str(), "S", c.key, 99), c.expected) << c.key;
  // A missing section gives the default too, even though the key exists under another section.
  EXPECT_EQ(ReadIniInt(path.c_str(), "T", "a", 5), 5);
  std::filesystem::remove(path);
}

// Writes the high half of each byte first, in lower case, so expected bytes can be typed in wire
// order.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (uint8_t b : bytes) s += digits[b >> 4], s += digits[b & 15];
  return s;
}

// The text is copied without a terminator and without a length check, so callers must keep it
// within the record's text field; 511 bytes is the longest used here.
PrivateRecord Record(const std::string& text) {
  PrivateRecord r;
  r.magic = kPrivateMagic, r.version = kPrivateVersion;
  r.sender_area = 3, r.sender_number = 1001, r.target_area = 3, r.target_number = 1002;
  r.sequence = 7, r.kind = kPrivateChat;
  r.length = static_cast<uint16_t>(text.size());
  std::memcpy(r.text, text.data(), text.size());
  return r;
}

// The numbers are little-endian: 1001 is 0x3E9 and appears as e9030000. Twelve words take bytes 0
// to 47, the length takes bytes 48 and 49, and the text starts at byte 50, which makes this record
// 52 bytes long. The offsets changed below follow from that layout.
TEST(PrivateRecordCodec, WireFormIsTwelveWordsTheLengthAndTheText) {
  const std::vector<uint8_t> wire = EncodePrivateRecord(Record("hi"));
  EXPECT_EQ(Hex(wire),
            "00525443" "17dd3201" "00000000" "00000000" "03000000" "e9030000" "03000000" "ea030000" "07000000"
            "00010000" "00000000" "00000000" "0200" "6869");
  PrivateRecord back;
  ASSERT_TRUE(DecodePrivateRecord(wire.data(), wire.size(), &back));
  EXPECT_EQ(back.sequence, 7u);
  EXPECT_EQ(back.target_number, 1002u);
  EXPECT_EQ(std::string(back.text, back.length), "hi");

  const struct {
    const char* name;
    size_t byte;  // the byte changed (or the size kept when `cut`)
    uint8_t value;
    bool cut;
  } refused[] = {{"magic", 0, 0x01, false},        {"version", 4, 0x18, false},
                 {"length 512", 49, 0x02, false},   {"short text", 51, 0, true},
                 {"short header", 49, 0, true}};
  for (const auto& r : refused) {
    std::vector<uint8_t> bytes = wire;
    if (r.cut) {
      // Keeping 51 bytes leaves one of the two text bytes, and keeping 49 cuts the length field in
      // half.
      bytes.resize(r.byte);
    } else {
      bytes[r.byte] = r.value;
      // 512 is 0x0200, so the low byte must be cleared as well; with the old low byte the length
      // would read 0x0202, which is 514.
      if (std::string(r.name) == "length 512") bytes[48] = 0;
    }
    EXPECT_FALSE(DecodePrivateRecord(bytes.data(), bytes.size(), &back)) << r.name;
  }
  // A 511-byte text is the longest taken.
  const std::vector<uint8_t> longest = EncodePrivateRecord(Record(std::string(511, 'x')));
  EXPECT_TRUE(DecodePrivateRecord(longest.data(), longest.size(), &back));
}

// Sequences start at 1, so 300 sends leave 45 to 300 pending. An odd i goes to 1002 and gets an
// even sequence i + 1, so 1002 owns the even ones and 1003 the odd ones. That split decides the
// counts and the two Release() results further down.
TEST(PrivateOutboxTest, KeepsTheNewest256AndDropsAPartnersRecords) {
  PrivateOutbox outbox;
  for (int i = 0; i < 300; ++i) {
    // Once 256 records are pending, each Track() frees the oldest one and the next Take() uses it
    // again, so the pool does not grow.
    std::unique_ptr<PrivateRecord> r = outbox.Take();
    r->sequence = outbox.NextSequence();
    r->target_area = 3, r->target_number = i % 2 ? 1002 : 1003;
    outbox.Track(std::move(r));
  }
  EXPECT_EQ(outbox.pending(), 256u);
  EXPECT_EQ(outbox.Find(44), nullptr);
  EXPECT_NE(outbox.Find(45), nullptr);
  EXPECT_NE(outbox.Find(300), nullptr);
  // Each dropped record was taken again for the next send.
  EXPECT_EQ(outbox.free_records(), 1u);
  outbox.DropPartner(3, 1002);
  EXPECT_EQ(outbox.pending(), 128u);
  // The 128 dropped records, sequences 46 to 300 in steps of two, join the one that was already
  // free.
  EXPECT_EQ(outbox.free_records(), 129u);
  EXPECT_EQ(outbox.Release(300), nullptr);  // 1002's
  EXPECT_NE(outbox.Release(299), nullptr);
  // Taken records come back zeroed.
  EXPECT_EQ(outbox.Take()->target_number, 0u);
}

// Parsing accepts the exact text that filling produces, and rebuilding from the parsed fields must
// give back the same bytes. The seat and table therefore travel as numbers and the names as
// escaped text.
TEST(InvitationText, FillsParsesAndRebuildsOnlyItsOwnShape) {
  const std::string html = FillInvitation("张三(1001)", "象棋-新手房-第3桌", 3, 1, kPrivateTextMax);
  EXPECT_EQ(html,
            "<font color=\"#0000FF\">张三(1001)</font>邀请您去<font color=\"#0000FF\">象棋-新手房-第3桌</font>"
            "游戏，您可以选择<a class=\"a_btn\" href=\"PM://\" onclick=\"window.external.PM_SITDOWN(3,1);return "
            "cl(this);\">同意</a>或<a class=\"a_btn\" href=\"PM://\" onclick=\"window.external.PM_SITDOWN(-1,-1);"
            "return cl(this);\">拒绝</a>。");
  const std::optional<Invitation> parsed = ParseInvitation(html);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->inviter, "张三(1001)");
  EXPECT_EQ(parsed->location, "象棋-新手房-第3桌");
  EXPECT_EQ(parsed->table, 3);
  EXPECT_EQ(parsed->seat, 1);
  EXPECT_EQ(RebuildInvitation(*parsed), html);

  // Names with markup go out escaped and come back as text.
  const std::string marked = FillInvitation("<b>x</b>", "a\"b", 2, 0, kPrivateTextMax);
  EXPECT_NE(marked.find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos);
  const std::optional<Invitation> back = ParseInvitation(marked);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(RebuildInvitation(*back), marked);
  // Rebuilding escapes the fields itself, so a name changed after parsing cannot bring markup into
  // the page.
  Invitation raw = *back;
  raw.inviter = "<script>";
  EXPECT_NE(RebuildInvitation(raw).find("&lt;script&gt;"), std::string::npos);

  // Long names are cut on character boundaries to fit 511 bytes.
  std::string long_name;
  for (int i = 0; i < 200; ++i) long_name += "中";
  // Each name is over 400 bytes, so the two cannot fit together and both the cut and the escaping
  // have to leave a text that still parses.
  const std::string cut = FillInvitation(long_name, long_name + "-x", 12, 3, kPrivateTextMax);
  EXPECT_LE(cut.size(), kPrivateTextMax);
  const std::optional<Invitation> cut_back = ParseInvitation(cut);
  ASSERT_TRUE(cut_back.has_value());
  // The characters are two bytes each, so an odd size would mean that one was cut in half.
  EXPECT_EQ(cut_back->inviter.size() % 2, 0u);
  EXPECT_EQ(cut_back->location.size() % 2, 0u);

  const struct {
    const char* name;
    std::string text;
  } others[] = {
      {"plain text", "hello"},
      {"something appended", html + "<img src=x>"},
      {"a script for the seat", [&] {
         std::string t = html;
         // The 15 characters replaced are the whole call, "PM_SITDOWN(3,1)"; what takes their
         // place is no plain number, and the parser must refuse it.
         t.replace(t.find("PM_SITDOWN(3,1)"), 15, "PM_SITDOWN(alert(1),1)");
         return t;
       }()},
      {"no tail", html.substr(0, html.size() - 3)},
  };
  // The whole text has to match: anything after the tail, or a tail short by three bytes, is
  // refused as well.
  for (const auto& o : others) EXPECT_FALSE(ParseInvitation(o.text).has_value()) << o.name;
}

// Known entities are kept, and an ampersand that starts none of them is escaped. The input
// "&amp;lt;" stays as it is, so text escaped once is neither decoded nor escaped again. A plain
// space becomes &nbsp; in both kinds of text.
TEST(ChatEscaping, ReescapingKeepsEscapedTextsAndEscapesRawOnes) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"&lt;b&gt;x&lt;/b&gt;", "&lt;b&gt;x&lt;/b&gt;"},
               {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
               {"a&nbsp;b &amp;", "a&nbsp;b&nbsp;&amp;"},
               {"&amp;lt;", "&amp;lt;"},
               {"&unknown; \"q\"", "&amp;unknown;&nbsp;&quot;q&quot;"}};
  for (const auto& c : cases) EXPECT_EQ(Reescaped(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace room_test
