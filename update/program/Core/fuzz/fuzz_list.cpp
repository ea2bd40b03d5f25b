// Arbitrary update lists (XML bytes) through Parser::Load over a fixed
// installed tree: every name that reaches a path must be a plain component,
// so nothing outside the install folder is ever looked at or written.
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "update/core/UpdateTask.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

struct Fixture {
  std::string root;  // Linux path
  std::shared_ptr<update::UpdateTask> task;

  Fixture() {
    char folder[] = "/tmp/update-fuzz-list-XXXXXX";
    root = mkdtemp(folder);
    std::filesystem::create_directories(root + "/prog/Games/F/sub");
    std::filesystem::create_directories(root + "/prog/Update/F");
    std::ofstream(root + "/prog/Games/F/a.txt") << "alpha";
    std::ofstream(root + "/prog/Games/F/sub/b.txt") << "bravo";
    std::ofstream(root + "/outside") << "sentinel";
    update::TaskSettings settings{"F", "f", 0, "F.xml", "Update/F/", "Games\\F\\", "Update\\F\\", 3};
    task = std::make_shared<update::UpdateTask>(1, settings, platform::ToSystemPath(root + "/prog") + "\\",
                                                std::vector<update::DownloadServer>{},
                                                std::make_shared<update::NotifyLink>());
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& fixture = Shared();
  {
    std::ofstream out(fixture.root + "/prog/Update/F/F.xml", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const int result = fixture.task->parser().Load("Update\\F\\F.xml");
  if (result != 0 && result != 1) std::abort();
  for (const update::FileEntry& entry : fixture.task->file_entries()) {
    if (entry.name.empty() || entry.name == "..") std::abort();
  }
  update::TaskEvent event;
  while (fixture.task->PopEvent(&event)) {
  }
  std::ifstream sentinel(fixture.root + "/outside");
  std::string text;
  sentinel >> text;
  if (text != "sentinel") std::abort();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<Package Version=\"3\"><Directory>"
      "<File Name=\"a.txt\" Size=\"5\" ZipSize=\"9\" MD5=\"2c1743a391305fbf367df8e4f069f9f9\" ZipMD5=\"x\"/>"
      "<Directory Name=\"sub\"><File Name=\"b.txt\" Size=\"5\" MD5=\"0\"/></Directory>"
      "<ZipPackages><Package Name=\"p\" Size=\"3\" MD5=\"m\"><File MD5=\"0\"/></Package></ZipPackages>"
      "</Directory></Package>",
      "<P><Directory><!-- c --><File Name=\"a.txt\"/><Directory Name=\"..\"/></Directory></P>",
      "<P Version=\"1\"><Directory>text<Directory><Directory Name=\"x\"><File Name=\"c\"/></Directory></Directory>"
      "</Directory></P>",
  };
}
