// The lobby's XML files from outside (the area folder): the same bytes as
// the area's AppConfig.xml and as the toolbar's ToolBar.xml, whose buttons
// are made on a toolbar of their own.
#include <string>
#include <vector>

#include "lobby/LobbyStartup.h"
#include "lobby/Toolbar.h"
#include "platform/fuzz/scratch.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzz_check::ScratchFolder("lobby_config_fuzz") / "AppConfig.xml";
  fuzz_check::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string path = platform::ToSystemPath(file.string());
  lobby::AreaConfig area;
  lobby::ReadAreaConfig(path.c_str(), &area);
  lobby::Toolbar toolbar;
  if (toolbar.Create("工具条", 400, lobby::Toolbar::kHeight, nullptr, 0)) toolbar.LoadButtons(path.c_str());
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      R"(<?xml version="1.0" encoding="GBK"?><App areaid="0" area="7" areatypeid="2" areaname="华东" areatypename="电信">)"
      R"(<LobbyServer><Server id="1" name="a" ip="h1" port="10"/></LobbyServer></App>)",
      R"(<ToolBar><Button Name="大厅" Animation="Tb.A" Command="20000" ReConfirm="1" Tips="回到大厅"/>)"
      R"(<Button Name="隐藏" Animation="Tb.C" Command="20001" ReConfirm="0" Tips="不显示"/>)"
      R"(<Button Name="缺少" Animation="Tb.E" Command="20003"/></ToolBar>)",
      R"(<ToolBar><!-- first --><Button Name="x" Animation="" Command="-1" ReConfirm="x" Tips=""/></ToolBar>)",
  };
}
