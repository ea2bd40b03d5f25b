// Desktop automation's view of an engine window: its element tree.
#include <gtest/gtest.h>

#include <string>

#include "doudizhu/engine/app/base_frame.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "platform/user/automation.h"
#include "test_window.h"

namespace doudizhu::engine {
namespace {

TEST(WindowDescribe, TheElementTreeOfARegisteredWindow) {
  test::UseTestWindowClass("OlderDescribeTest");
  const HWND window = CreateWindowExA(0, "OlderDescribeTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  GUI root;
  ASSERT_TRUE(root.Create("root", 200, 100, nullptr, nullptr));
  // The children are on the heap and end with RemoveAllChildren and the flush below, while the
  // root is a local.
  auto* close = new GUI;
  ASSERT_TRUE(close->Create("关闭按钮", 20, 10, nullptr, nullptr));
  ASSERT_TRUE(root.AddChild(close, 150, 3));
  auto* line = new uiTextCtrl;
  ASSERT_TRUE(line->Create("TextItem", 50, 12, nullptr, nullptr));
  line->SetText("网络连接成功!", 0);
  ASSERT_TRUE(root.AddChild(line, 10, 40));
  std::string json;
  // Before registration the call may fail or answer; either passes, as long as the element's name
  // is not in the text.
  EXPECT_FALSE(platform::user::DescribeWindow(window, &json, 1000) && json.find("关闭按钮") != std::string::npos);
  // Hands over the address of a local, so the registration has to be taken back before the root
  // goes out of scope.
  AddWindowDescribe(window, &root);
  ASSERT_TRUE(platform::user::DescribeWindow(window, &json, 5000));
  // The answer is UTF-8.
  EXPECT_NE(json.find("\xE5\x85\xB3\xE9\x97\xAD\xE6\x8C\x89\xE9\x92\xAE"), std::string::npos) << json;  // 关闭按钮
  EXPECT_NE(json.find("uiTextCtrl"), std::string::npos) << json;
  EXPECT_NE(json.find("\xE7\xBD\x91\xE7\xBB\x9C\xE8\xBF\x9E\xE6\x8E\xA5\xE6\x88\x90\xE5\x8A\x9F"), std::string::npos)
      << json;  // 网络连接成功
  RemoveWindowDescribe(window);
  // The window can still be described after the removal; only its elements are gone from the
  // answer.
  ASSERT_TRUE(platform::user::DescribeWindow(window, &json, 5000));
  EXPECT_EQ(json.find("uiTextCtrl"), std::string::npos);
  // Children are removed first and then flushed, so none is left waiting for deletion when the
  // test ends.
  root.RemoveAllChildren(1);
  FlushDeletedElements();  // what the next frame does with removed children
  DestroyWindow(window);
}

}  // namespace
}  // namespace doudizhu::engine
