// The main of the component test programs. Unless the caller named one, the
// program and every process it starts get a desktop folder of their own, so
// test programs run side by side never share a foreground window, the cursor,
// window slots or named objects. The folder goes when the program ends, also
// through exit(), after the exit handlers the tests left (which stop the
// layer's service threads, whose next look would make it again); forked
// children leave it to the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_own_desktop;
pid_t g_owner = 0;

void RemoveOwnDesktop() {
  if (g_own_desktop.empty() || getpid() != g_owner) return;
  std::error_code ignored;
  std::filesystem::remove_all(g_own_desktop, ignored);
  g_own_desktop.clear();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* given = std::getenv("PLATFORM_DESKTOP");
  if (given == nullptr || *given == '\0') {
    char folder[] = "/tmp/test-desktop-XXXXXX";
    if (mkdtemp(folder) != nullptr) {
      g_own_desktop = folder;
      g_owner = getpid();
      setenv("PLATFORM_DESKTOP", folder, 1);
      std::atexit(RemoveOwnDesktop);
    }
  }
  return RUN_ALL_TESTS();
}
