// The catalogue module in the host program, on a desktop of the test's
// own: a work tree made for the run, the host started as a child process,
// commands to it (WM_COPYDATA) and the lines of its record file.
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace catalog_panel_test {

struct TreeOptions {
  std::string online_xml = "<o type='0'><totallevel show='1'/><gamelevel show='1'/></o>";
  std::string config_ini = {};  // the area's Config\Config.ini; none when empty
  std::string favorites = "<Favorites Version='1.0'><Game date='2026-01-01' id='11' treeid='1' weight='3' areaid='1'/></Favorites>";
};

// Once per test process, before its first window: a desktop of its own.
void UseOwnDesktop();

class PanelHost {
 public:
  explicit PanelHost(const TreeOptions& options = {});
  ~PanelHost();
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  bool started() const { return host_ != 0; }
  HWND host() const { return host_; }
  DWORD process_id() const { return process_id_; }
  // Runs one command in the host; its result.
  LRESULT Command(const std::string& text) const;
  std::vector<std::string> Lines() const;
  // The record's lines beginning with `prefix`.
  std::vector<std::string> LinesWith(const std::string& prefix) const;
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  const std::string& root() const { return root_; }
  void Write(const std::string& relative, const std::string& bytes) const;
  // Creates the panel, sizes it (300 x 500 at 0, 0) and shows it; its window.
  HWND CreateShown();

 private:
  void MakeTree(const TreeOptions& options);

  std::string root_;
  std::string record_;
  HANDLE process_ = 0;
  DWORD process_id_ = 0;
  HWND host_ = 0;
};

// The fixture list: tree "全部游戏" > "棋牌" > games "象棋" (id 101, content
// 10, sub-tree of rooms), "麻将" (102, content 11) and the site "官网" (103).
extern const char* const kFixtureList;

}  // namespace catalog_panel_test
