/*
 * Builds the temporary folder tree that each catalogue test runs in and removes it afterwards.
 * SetUp creates the folders and points the environment variables and the engine's base directory
 * at them, and the file helpers then take paths relative to that root. The remaining functions
 * turn trees and bitmaps into plain values that a test can compare. A separate desktop folder is
 * set up once per process, before the tests start.
 */
#include "catalog_fixture.h"

#include "engine/file/paths.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "utility/ListContainer.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace catalog_test {
namespace {

// Initialised before main, so the variable is in place when the first test runs. The value itself
// carries no result: it is true even if no folder could be made.
const bool kDesktopReady = [] {
  char folder[] = "/tmp/catalog-desktop-XXXXXX";
  if (mkdtemp(folder)) {
    setenv(platform::kEnvDesktop, folder, 1);
    // Static because atexit takes a plain function, so its lambda cannot capture anything. It is
    // constructed before the handler is registered and therefore still exists when the handler
    // runs.
    static std::string kept = folder;
    std::atexit([] { std::filesystem::remove_all(kept); });
  }
  return true;
}();

}  // namespace

void CatalogTest::SetUp() {
  char folder[] = "/tmp/catalog-test-XXXXXX";
  // Rewrites the X characters in the array, which must be writable. On failure the assertion
  // leaves SetUp, so nothing below runs without a root.
  ASSERT_NE(mkdtemp(folder), nullptr);
  root_ = folder;
  for (const char* sub : {"User", "Base", "Area", "Area/Icon", "Area/Config"}) std::filesystem::create_directories(Linux(sub));
  // catalog_ is a member built before SetUp, so these folders are not yet set while the catalogue
  // is being constructed.
  SetEnvironmentVariableA("ZK_ENVAR_DIR_USER", System("User").c_str());
  SetEnvironmentVariableA("ZK_ENVAR_DIR_AREA", System("Area").c_str());
  ASSERT_TRUE(engine::SetBaseDirectory(System("Base").c_str()));
}

void CatalogTest::TearDown() {
  // Destroyed while its folders still exist. The error_code overload below reports a failed
  // removal without throwing.
  catalog_.reset();
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

std::string CatalogTest::Linux(const std::string& relative) const { return root_ + "/" + relative; }

std::string CatalogTest::System(const std::string& relative) const { return platform::ToSystemPath(Linux(relative)); }

void CatalogTest::WriteFile(const std::string& relative, const std::string& content) const {
  std::filesystem::create_directories(std::filesystem::path(Linux(relative)).parent_path());
  std::ofstream out(Linux(relative), std::ios::binary);
  out << content;
}

std::string CatalogTest::ReadFile(const std::string& relative) const {
  std::ifstream in(Linux(relative), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void CatalogTest::WriteList(const std::string& relative, const std::string& xml) const {
  WriteFile(relative, utility::EncodeListContainer(xml));
}

void CatalogTest::CopyFile(const std::string& from_linux, const std::string& relative) const {
  std::filesystem::create_directories(std::filesystem::path(Linux(relative)).parent_path());
  std::filesystem::copy_file(from_linux, Linux(relative), std::filesystem::copy_options::overwrite_existing);
}

// Prints each child before its own children, two spaces deeper per level. The starting node is
// left out, and a null node gives an empty string.
std::string Dump(const CatalogNode* node, int depth) {
  std::string out;
  if (!node) return out;
  for (const CatalogNode* child : node->children) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + std::to_string(child->kind) + " " + std::to_string(child->id) +
           " c" + std::to_string(child->contentId) + " '" + child->nodeName + "' " +
           (child->content ? child->content->name : std::string("-"));
    if (child->expand) out += " expand";
    if (child->hasSubTree) out += " sub";
    if (child->favoriteCopy) out += " copy";
    if (!child->url.empty()) out += " " + child->url;
    out += "\n" + Dump(child, depth + 1);
  }
  return out;
}

std::string SolidBitmap(uint8_t r, uint8_t g, uint8_t b) {
  // 54 bytes of headers, then 16 rows of 16 * 3 = 48 bytes. 48 is a multiple of 4, so the rows
  // need no padding; the file has 822 bytes.
  std::string file(54 + 16 * 16 * 3, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 16);
  put32(22, 16);
  file[26] = 1;
  file[28] = 24;
  // Pixels are stored as blue, green, red.
  for (size_t i = 54; i + 2 < file.size(); i += 3) {
    file[i] = static_cast<char>(b);
    file[i + 1] = static_cast<char>(g);
    file[i + 2] = static_cast<char>(r);
  }
  return file;
}

int64_t PixelOf(HBITMAP bitmap, int x, int y) {
  if (!bitmap) return -1;
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF c = GetPixel(dc, x, y);
  // The bitmap has to be out of the device context before that is deleted, as it still belongs to
  // the caller.
  SelectObject(dc, old);
  DeleteDC(dc);
  // A COLORREF has red in its lowest byte, so the channels are put together anew: red 9, green 8,
  // blue 7 gives 0x090807.
  return (int64_t{GetRValue(c)} << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

}  // namespace catalog_test
