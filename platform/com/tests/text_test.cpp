// Text on its way to the system's GBK windows: the nearest form GBK has for
// each character it lacks.
#include "platform/com/text.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace com_test
