// Elements driven as the window procedure drives them: a listener of
// notifications, a mouse message sent to the element under its point, and
// the four-frame 8 x 6 look "widget.button".
#pragma once

#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "image_fixture.h"
#include "platform/user/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doudizhu::engine::test {

// Records the notifications it receives as "code wparam".
class Listener : public GUI {
 public:
  void OnNotify(GUI*, int32_t code, WPARAM wparam, LPARAM) override {
    seen.push_back(std::to_string(code) + " " + std::to_string(static_cast<int32_t>(wparam)));
  }
  int Count(int32_t code) const {
    int n = 0;
    for (const std::string& s : seen) n += s.rfind(std::to_string(code) + " ", 0) == 0;
    return n;
  }
  std::vector<std::string> seen;
};

inline void Send(UINT message, int x, int y) {
  SetCurrentMessage(message, 0, static_cast<LPARAM>((y << 16) | (x & 0xFFFF)));
  GUI* target = FindElementAtPoint(nullptr);
  ASSERT_NE(target, nullptr);
  target->DispatchMouse();
}

inline void LoadButtonLook() {
  ResourceManager* manager = GetResourceManager();
  ASSERT_NE(manager, nullptr);
  if (manager->GetAnimation("widget.button") != nullptr) return;
  ::engine::test::BmpSpec spec;
  spec.width = 32, spec.height = 6, spec.bits = 24;
  spec.rows.assign(6 * 96, 0x80);
  std::string bytes = ::engine::test::EncodeBmp(spec);
  ASSERT_EQ(manager->LoadResource(kResourceTexture, "widget.faces", bytes.data(), static_cast<DWORD>(bytes.size())), 1);
  std::string script = "<animation size=\"8,6\">";
  for (int i = 0; i < 4; ++i)
    script += "<aniframe texresname=\"widget.faces\" texrange=\"" + std::to_string(i * 8) + ",0,8,6\"/>";
  script += "</animation>";
  ASSERT_EQ(
      manager->LoadResource(kResourceAnimation, "widget.button", script.data(), static_cast<DWORD>(script.size())), 1);
}

}  // namespace doudizhu::engine::test
