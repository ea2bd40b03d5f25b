// Configured edits of the 1.0.928.0 build take their greatest length from
// "TextLimit" (256 without it).
#include "frame/framework/config_panel.h"
#include "frame/framework/control_kinds.h"
#include "panel_window.h"

#include <gtest/gtest.h>

namespace frame {
namespace {

// Builds two edits from one layout, one with a text limit and one without, and types the same six
// characters into both to see where each stops.
const char kEditConfig[] = R"(<?xml version="1.0" encoding="GBK"?>
<Layouts>
  <GUI Type="CfgFramework" ID="0" Size="600,400">
    <GUI Type="EditCtrl" ID="542" Caption="short" Keyword="KW_SHORT" Offset="10,10" Size="120,16" TextLimit="5"/>
    <GUI Type="EditCtrl" ID="543" Caption="plain" Keyword="KW_PLAIN" Offset="10,40" Size="120,16"/>
  </GUI>
</Layouts>
)";

class EditLimit : public test::PanelWindow {};

TEST_F(EditLimit, TextLimitRefusesTheCharacterBeyondIt) {
  LoadConfig(kEditConfig);
  BuildRoot();
  struct Case {
    const char* keyword;
    int32_t limit;
  };
  for (const Case& c : {Case{"KW_SHORT", 5}, Case{"KW_PLAIN", 256}}) {
    auto* edit = static_cast<adapter::EditCtrl*>(Find(kKindEditCtrl, c.keyword));
    ASSERT_NE(edit, nullptr) << c.keyword;
    EXPECT_EQ(edit->GetMaxLength(), c.limit) << c.keyword;
    // Characters go in one by one, as from the keyboard. With limit 5 the "6" is refused and
    // "12345" stays; with 256 all six fit.
    for (char ch : std::string("123456")) edit->OnChar(static_cast<UINT>(ch), 0);
    EXPECT_STREQ(edit->GetText(), c.limit == 5 ? "12345" : "123456") << c.keyword;
  }
}

}  // namespace
}  // namespace frame
