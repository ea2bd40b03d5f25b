/*
 * Builds a throwaway work tree on disk, starts the host program as a child process against it and
 * lets a test drive that process. The constructor works in a fixed order: desktop settings, tree,
 * environment block, process, then a wait for the host's window. Commands go to that window as
 * WM_COPYDATA, and what the host wrote is read back from the record file at record_. The
 * destructor asks the host to release, ends the process and removes the tree.
 */
#include "panel_host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/image/image_codecs.h"
#include "platform/automation/automation.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/user/winuser.h"
#include "utility/ListContainer.h"

namespace catalog_panel_test {

namespace fs = std::filesystem;
namespace automation = platform::automation;

// Each contentid of 10 or 11 points at a g entry and each 20 or 21 at an r entry, so the ids must
// be changed together. SubTree 101 belongs to the node marked havesubtree.
const char* const kFixtureList = R"(<Root>
<Games>
  <g id="10" keyword="chess" name="象棋" tableroom="TableRoom"/>
  <g id="11" keyword="mahjong" name="麻将" tableroom="TableRoom"/>
</Games>
<TableRooms><r id="20" name="一号房" ip="127.0.0.1" port="9000"/><r id="21" name="二号房" ip="127.0.0.1" port="9001"/></TableRooms>
<GameTrees>
  <t nodename="全部游戏" id="1" nodetypeid="1">
    <n id="100" nodetypeid="3" nodename="棋牌" expand="1">
      <n id="101" nodetypeid="4" contentid="10" havesubtree="1"/>
      <n id="102" nodetypeid="4" contentid="11"/>
      <n id="103" nodetypeid="6" nodename="官网" url="http://site/"/>
    </n>
  </t>
</GameTrees>
<SubTree id="101"><n id="300" nodetypeid="7" contentid="20"/><n id="301" nodetypeid="7" contentid="21"/></SubTree>
</Root>)";

namespace {

// Fills the whole picture with one colour; width is passed twice, the first time as the row
// stride. A file that can't be opened is skipped silently, so a missing picture shows up later, in
// the host.
void WritePng(const std::string& path, int width, int height, uint32_t argb) {
  fs::create_directories(fs::path(path).parent_path());
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  engine::WritePngFile(f, pixels.data(), width, width, height, true);
  std::fclose(f);
}

}  // namespace

// Makes the parent folders first, since ofstream does not create them. Binary mode keeps the bytes
// as given, which the zip contents and the explicit \r\n need.
void PanelHost::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void PanelHost::MakeTree(const TreeOptions& options) {
  // The process id separates test programs running at once, and the counter separates several
  // hosts within one program. A second PanelHost in process 77 gets a folder ending in 77_2.
  static int runs = 0;
  root_ = std::string(CATALOG_TEST_WORK_DIR) + "/Temp/catalog_panel_" + std::to_string(getpid()) + "_" +
          std::to_string(++runs);
  // A folder left by an earlier process with the same id would mix old files into this run.
  fs::remove_all(root_);
  fs::create_directories(root_);
  Write("BOOT.INI", "[INSIDE]\r\nbuild=1\r\n");
  // Each list is a pair, a 4 x 4 grey picture and an XML naming that picture by the same base
  // name, with one image covering it whole.
  for (const char* list : {"TreeView", "ScrollBar", "ScrollBar_1", "TipBackground"}) {
    WritePng(Path(std::string("Theme/Mics/") + list + ".png"), 4, 4, 0xFF808080);
    Write(std::string("Theme/Mics/") + list + ".xml",
          std::string("<List Name=\"") + list + "\" Imagefile=\"" + list +
              ".png\" RelativePath=\"1\"><Image Name=\"Whole\" XPos=\"0\" YPos=\"0\" Width=\"4\" Height=\"4\"/></List>");
  }
  // The background: a 9-piece frame of one dark texture.
  WritePng(Path("Skins/GameCatalog/Tree.png"), 12, 12, 0xFF203040);
  std::string frames = "<animation>";
  // Walks the 12 x 12 texture in 4 x 4 cells, row by row. For i = 5 the column is 5 % 3 * 4 = 8
  // and the row 5 / 3 * 4 = 4, giving the rectangle "8,4,4,4".
  for (int i = 0; i < 9; ++i) {
    frames += "<aniframe texture=\"Default.TreeTex\" rectangle=\"" + std::to_string(i % 3 * 4) + "," +
              std::to_string(i / 3 * 4) + ",4,4\" alpha=\"255\"/>";
  }
  Write("Skins/GameCatalog/TreeStyle.xml", frames + "</animation>");
  Write("Skins/GameCatalog/Index.xml",
        "<?xml version=\"1.0\"?>\n<resources name=\"Default\">\n"
        "  <texture filename=\"Tree.png\" resname=\"TreeTex\"/>\n"
        "  <animation filename=\"TreeStyle.xml\" resname=\"TreeStyle\"/>\n</resources>\n");
  Write("Area/Config/online.xml", options.online_xml);
  if (!options.config_ini.empty()) Write("Area/Config/Config.ini", options.config_ini);
  Write("Users/Favorite.xml", options.favorites);
  // Both archives hold the same list, so a test sees equal content whichever of the two is read.
  Write("Users/gamecatalog_1.zip", utility::EncodeListContainer(kFixtureList));
  Write("Users/gamecatalog_2.zip", utility::EncodeListContainer(kFixtureList));
  fs::create_directories(Path("Games"));
}

void UseOwnDesktop() {
  // The static's initialiser runs once however many hosts a test makes, so the folder is made once
  // and one exit handler is registered.
  static const bool desktop = [] {
    // Static because mkdtemp rewrites the X characters in place and the exit handler reads the
    // finished name long after this lambda has returned.
    static char folder[] = "/tmp/catalog-desktop-XXXXXX";
    setenv(platform::kEnvDesktop, mkdtemp(folder), 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    std::atexit([] { std::system(("rm -rf '" + std::string(folder) + "'").c_str()); });
    return true;
  }();
  (void)desktop;
}

PanelHost::PanelHost(const TreeOptions& options) {
  UseOwnDesktop();
  MakeTree(options);
  record_ = Path("record.txt");
  // CreateProcess takes the environment as NAME=value strings, each closed by a NUL, with one more
  // NUL closing the block. The '\0' is added as a char because a string literal would lose it.
  std::string block;
  for (const auto& [name, relative] : {std::pair{"ZK_ENVAR_DIR_WORK", ""}, std::pair{"ZK_ENVAR_DIR_AREA", "/Area"},
                                       std::pair{"ZK_ENVAR_DIR_USER", "/Users"}, std::pair{"ZK_ENVAR_DIR_GAME", "/Games"},
                                       std::pair{"ZK_ENVAR_DIR_SKIN", "/Skins"}, std::pair{"ZK_ENVAR_DIR_THEME", "/Theme"}}) {
    block += std::string(name) + "=" + root_ + relative + '\0';
  }
  block += std::string("ZK_ENVAR_DIR_BINARY=") + CATALOG_TEST_WORK_DIR + "/Bin" + '\0';
  block += '\0';
  std::string command = std::string("\"") + CATALOG_HOST_PROGRAM + "\" \"" + CATALOG_TEST_WORK_DIR +
                        "/Modules/GameCatalog.so\" \"" + record_ + "\"";
  STARTUPINFOA start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION info{};
  // On failure host_ stays 0 and started() reports false; the destructor still removes the tree.
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, block.data(), nullptr, &start, &info)) return;
  process_ = info.hProcess;
  process_id_ = info.dwProcessId;
  CloseHandle(info.hThread);
  // Looks for the window class within the child's process id, so the window of another host
  // running at the same time is not picked up. After 15 seconds without one, host_ stays 0.
  auto window = automation::WaitForWindow(automation::WindowOfClass("CatalogHost", process_id_), 15000);
  if (window) host_ = window->hwnd;
}

// Asks first and forces later: the release command lets the host finish by itself, and it is
// terminated after five seconds without an exit. The tree goes last, once the process no longer
// uses it.
PanelHost::~PanelHost() {
  if (host_ && IsWindow(host_)) Command("release");
  if (process_) {
    if (WaitForSingleObject(process_, 5000) != WAIT_OBJECT_0) {
      TerminateProcess(process_, 9);
      WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
  }
  // The error_code overload keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

// SendMessage returns after the host has handled the command, so the text needs to live no longer
// than this call. The size leaves out the terminating NUL.
LRESULT PanelHost::Command(const std::string& text) const {
  COPYDATASTRUCT data{1, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
  return SendMessageA(host_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

std::vector<std::string> PanelHost::Lines() const {
  std::vector<std::string> out;
  // Reads the file afresh at each call, so lines written since the last one appear. A file that
  // does not exist yet gives an empty list.
  std::ifstream in(record_);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> PanelHost::LinesWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : Lines()) {
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

HWND PanelHost::CreateShown() {
  // The host answers "create" with the panel's window handle, and 0 means it made none.
  const HWND panel = static_cast<HWND>(Command("create"));
  if (!panel) return 0;
  Command("move 0 0 300 500");
  Command("show 1");
  return panel;
}

}  // namespace catalog_panel_test
