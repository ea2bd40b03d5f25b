#include "webshell/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WebShellText, WideToAnsiGlobalGivesTheGbkTextInABlock) {
  const OLECHAR chinese[] = {0x4E2D, u'a', 0};  // 中a
  HGLOBAL block = TLN::WideToAnsiGlobal(chinese);
  ASSERT_NE(block, 0u);
  const char* text = static_cast<const char*>(GlobalLock(block));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), "\xD6\xD0" "a");
  EXPECT_EQ(GlobalSize(block), 4u);
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), 0u);

  EXPECT_EQ(TLN::WideToAnsiGlobal(nullptr), 0u);
  const OLECHAR empty[] = {0};
  block = TLN::WideToAnsiGlobal(empty);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(*static_cast<const char*>(GlobalLock(block)), '\0');
  GlobalUnlock(block);
  GlobalFree(block);
}

}  // namespace
