// Page text on its way to the system's GBK windows: the nearest form GBK
// has for each character it lacks.
#include "browser_support.h"
#include "text.h"

namespace com_test {
namespace {

TEST(NearestGbkForm, CharactersGbkLacksTakeTheirNearestForm) {
  const struct {
    const char8_t* text;
    const char8_t* shown;
  } cases[] = {
      {u8"Debian\u00A0Reference\u2002manual", u8"Debian Reference manual"},
      {u8"\u201Cquoted\u201D \u2018single\u2019 \u2026", u8"\u201Cquoted\u201D \u2018single\u2019 \u2026"},
      {u8"en\u2013dash non\u2011breaking \u2212minus", u8"en\u2013dash non-breaking -minus"},
      {u8"\u201Elow\u201F", u8"\"low\""},
      {u8"caf\u00E9 \u00C5ngstr\u00F6m", u8"caf\u00E9 Angstrom"},
      {u8"\u2022 item\u200B", u8"\u00B7 item"},
      {u8"\u00A9 2024", u8"(C) 2024"},
      {u8"\U0001F600 \u4E2D\u6587", u8"? \u4E2D\u6587"},
  };
  for (const auto& c : cases) {
    const std::string text(reinterpret_cast<const char*>(c.text));
    EXPECT_EQ(platform::com::NearestGbkForm(text), reinterpret_cast<const char*>(c.shown)) << text;
  }
}

using PageTitle = BrowserTest;

TEST_F(PageTitle, TheTitleEventCarriesWhatGbkCanShow) {
  const std::string url = Page("nbsp.html", reinterpret_cast<const char*>(
      u8"<html><head><meta charset=\"utf-8\"><title>Chapter&nbsp;1 \u2011 Tutorial</title></head><body></body></html>"));
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  std::string title;
  for (const EventRecord& e : site_->events)
    if (e.name == "TitleChange") title = e.text;
  EXPECT_EQ(title, "Chapter 1 - Tutorial");
  // The page itself keeps its own characters.
  EXPECT_EQ(engine_->Title(), reinterpret_cast<const char*>(u8"Chapter\u00A01 \u2011 Tutorial"));
}

}  // namespace
}  // namespace com_test
