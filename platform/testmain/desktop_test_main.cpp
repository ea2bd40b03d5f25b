// The main of the component test programs. Unless the caller named one, the
// program and every process it starts get a desktop folder of their own, so
// test programs run side by side never share a foreground window, the cursor,
// window slots or named objects. The folder goes when the program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string own_desktop;
  const char* given = std::getenv("PLATFORM_DESKTOP");
  if (given == nullptr || *given == '\0') {
    char folder[] = "/tmp/test-desktop-XXXXXX";
    if (mkdtemp(folder) != nullptr) {
      own_desktop = folder;
      setenv("PLATFORM_DESKTOP", folder, 1);
    }
  }
  const int result = RUN_ALL_TESTS();
  if (!own_desktop.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(own_desktop, ignored);
  }
  return result;
}
