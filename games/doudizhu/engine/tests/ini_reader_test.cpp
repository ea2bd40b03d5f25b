#include "doudizhu/engine/ini/ini_reader.h"
#include "test_folder.h"

#include <memory>
#include <string>

namespace doudizhu::engine {
namespace {

struct ReaderDeleter {
  void operator()(IniReader* reader) const { reader->Release(); }
};
using ReaderPtr = std::unique_ptr<IniReader, ReaderDeleter>;

ReaderPtr Loaded(const std::string& text) {
  ReaderPtr reader(CreateIniReader());
  reader->LoadText(text.data(), text.size());
  return reader;
}

TEST(IniLines, FiveClassesAndTheScanPatterns) {
  struct Case {
    const char* line;
    IniLineClass kind;
    const char* name;
    const char* value;
  } cases[] = {
      {"", IniLineClass::kBlank, "", ""},
      {"   \t", IniLineClass::kBlank, "", ""},
      {"# note", IniLineClass::kComment, "", ""},
      {"; note", IniLineClass::kMalformed, "", ""},
      {";k=v", IniLineClass::kMalformed, "", ""},
      {"[ Main ]", IniLineClass::kSection, "Main", ""},
      {"[a]b]", IniLineClass::kSection, "a", ""},
      {"[open", IniLineClass::kMalformed, "", ""},
      {"k = \"a;b#c\"", IniLineClass::kKeyValue, "k", "a;b#c"},
      {"k = 'a;b'", IniLineClass::kKeyValue, "k", "a;b"},
      {"k = a;b", IniLineClass::kKeyValue, "k", "a"},
      {"k = a#b", IniLineClass::kKeyValue, "k", "a"},
      {"k = \"\"", IniLineClass::kKeyValue, "k", ""},
      {"k = ''", IniLineClass::kKeyValue, "k", ""},
      {"k = \"open", IniLineClass::kKeyValue, "k", "open"},
      {"k = \"", IniLineClass::kKeyValue, "k", "\""},
      {"k = ; only a comment", IniLineClass::kKeyValue, "k", ""},
      {"k =", IniLineClass::kKeyValue, "k", ""},
      {"key name = a=b", IniLineClass::kKeyValue, "key name", "a=b"},
      {"= v", IniLineClass::kMalformed, "", ""},
      {"no equals", IniLineClass::kMalformed, "", ""},
  };
  std::string name, value;
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyIniLine(c.line, &name, &value), c.kind) << c.line;
    EXPECT_EQ(name, c.name) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(IniReaderText, LookupsDefaultsAndQuirks) {
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // with the default "DEF"
  } cases[] = {
      {"[s]\nk = \"a;b\"", "s", "k", "a;b"},
      {"[s]\nk = a;b", "s", "k", "a"},
      {"[s]\nk = ''", "s", "k", ""},
      {"[Sec]\nKey=V", "sEC", "kEY", "V"},
      {"   \n[s]\n", "s", "", "undef"},
      {"[s]\nmy key = v", "s", "my key", "undef"},      // stored, but read back as the section entry
      {"[s]\nk = ab\\\n  cd\n", "s", "k", "ab  cd"},     // continuation joins the next line
      {"k=v\n[s]\n", "s", "k", "DEF"},                   // keys before the first section are dropped
      {"[s]\n;k=v\n", "s", "k", "DEF"},
      {"[s]\r\nk = v \r\n", "s", "k", "v"},
      {"[s]\nk=v", "bad name", "k", "DEF"},
      {"[s]\nk=v", "s", "other", "DEF"},
  };
  for (const Case& c : cases) {
    ReaderPtr reader = Loaded(c.text);
    EXPECT_STREQ(reader->GetString(c.section, c.key, "DEF"), c.expected) << c.text;
  }
  ReaderPtr numbers = Loaded("[n]\ni=12abc\nh=0x10\nf=2.5\n");
  EXPECT_EQ(numbers->GetInt("n", "i", -1), 12);
  EXPECT_EQ(numbers->GetInt("n", "h", -1), 0);  // base 10
  EXPECT_EQ(numbers->GetInt("n", "missing", -1), -1);
  EXPECT_FLOAT_EQ(numbers->GetFloat("n", "f", 0), 2.5f);
  EXPECT_FLOAT_EQ(numbers->GetFloat("n", "missing", 1.5f), 1.5f);
}

TEST(IniReaderText, LongLinesAreCutAndTheRestIsTheNextLine) {
  std::string long_value(1500, 'x');
  ReaderPtr reader = Loaded("[s]\nk=" + long_value + "=tail\n");
  // 1022 characters fit the line buffer: "k=" and 1020 of the value.
  EXPECT_EQ(std::string(reader->GetString("s", "k", "")), long_value.substr(0, 1020));
  // The rest ("xxx...=tail") was read as a line of its own, its key the x's.
  EXPECT_STREQ(reader->GetString("s", std::string(480, 'x').c_str(), "DEF"), "tail");
}

TEST(IniReaderText, SettingEntries) {
  ReaderPtr reader = Loaded("[s]\nk=v\n");
  EXPECT_FALSE(reader->SetString("1bad", "k", "x"));
  EXPECT_FALSE(reader->SetString(nullptr, "k", "x"));
  EXPECT_STREQ(reader->GetString("s", "k", ""), "v");
  EXPECT_TRUE(reader->SetString("S", "K", "w"));  // existing entry, any case
  EXPECT_STREQ(reader->GetString("s", "k", ""), "w");
  const char* kept = reader->GetString("s", "k", "");
  for (int i = 0; i < 100; ++i) reader->SetInt("many", ("k" + std::to_string(i)).c_str(), i);
  EXPECT_STREQ(kept, "w");  // texts handed out stay valid while entries are added
  EXPECT_TRUE(reader->SetInt("t", "n", -5));
  EXPECT_EQ(reader->GetInt("t", "n", 0), -5);
  EXPECT_TRUE(reader->SetFloat("t", "f", 0.5f));
  EXPECT_STREQ(reader->GetString("t", "f", ""), "0.500000");
  EXPECT_TRUE(reader->SetString("u", "bad key", "x"));  // the section entry instead
  EXPECT_STREQ(reader->GetString("u", nullptr, "DEF"), "undef");
  EXPECT_TRUE(reader->SetString("s", "k", nullptr));
  EXPECT_STREQ(reader->GetString("s", "k", ""), "undef");
  reader->Clear();
  EXPECT_STREQ(reader->GetString("s", "k", "DEF"), "DEF");
  EXPECT_FALSE(reader->LoadText("# only a comment\n", 17));
}

class IniReaderFiles : public test::TestFolder {};

TEST_F(IniReaderFiles, SaveWritesKeyEntriesAndKeepsTheRestOfTheFile) {
  std::string path = Path("Config.ini");
  WriteFile(path, "; settings\r\n[other]\r\nkeep=1\r\n[s]\r\nk=old\r\n");
  ReaderPtr reader = Loaded("[s]\nk=new\nj=2\n[empty]\n");
  EXPECT_FALSE(reader->Save(nullptr));  // no path yet
  EXPECT_TRUE(reader->Save(path.c_str()));
  EXPECT_EQ(ReadFile(path), "; settings\r\n[other]\r\nkeep=1\r\n[s]\r\nk=new\r\nj=2\r\n");

  ReaderPtr from_file(CreateIniReader());
  ASSERT_TRUE(from_file->LoadFile(path.c_str()));
  EXPECT_STREQ(from_file->GetString("other", "keep", ""), "1");
  from_file->SetInt("other", "keep", 3);
  EXPECT_TRUE(from_file->Save(""));  // the path of the load
  EXPECT_NE(ReadFile(path).find("keep=3"), std::string::npos);

  EXPECT_FALSE(from_file->LoadFile(Path("missing.ini").c_str()));
  EXPECT_STREQ(from_file->GetString("s", "j", ""), "2");  // entries stay
}

}  // namespace
}  // namespace doudizhu::engine
