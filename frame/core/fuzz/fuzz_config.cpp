// The framework's XML configurations from outside (a game's folder): the
// controls' configuration, its groups looked up and every control placed
// walking the tree; and the props catalogue read from the same bytes as a
// file.
#include <functional>
#include <string>
#include <vector>

#include "frame/core/control_config.h"
#include "frame/core/props.h"
#include "platform/fuzz/scratch.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"

namespace {

using namespace frame;

// The same input feeds two readers: ParseFrameworkConfig takes it from memory, and the catalogue's
// LoadXml takes it from a scratch file. Look-ups and placement run only on what a reader accepted,
// and their results are dropped, so a run exercises these calls without judging their answers.
// Config and catalogue are built anew for each input. FuzzSeeds gives one document for each
// reader.
class Catalogue final : public PropsCatalogue {
 public:
  void OnHoldingsChanged(const PropsHoldings&) override {}
};

// A child is placed twice: here against the size its parent got, then by its own call against the
// fixed 800 by 600, which also yields the size its children see.
void PlaceAll(const ControlConfig& config, int depth) {
  const ControlRect placed = PlaceControl(config, 800, 600, ControlRect{1, 2, 30, 40});
  // Bounds the recursion on deeply nested input. The group is depth 0, so a control at depth 65 is
  // still placed but its children are not visited.
  if (depth > 64) return;
  for (const ControlConfig& child : config.children) {
    PlaceControl(child, placed.width, placed.height, placed);
    PlaceAll(child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The explicit size keeps zero bytes: for "a", 0, "b" the string holds three bytes, while the
  // parser, given only a pointer, sees "a".
  const std::string text(reinterpret_cast<const char*>(data), size);
  FrameworkConfig config;
  if (ParseFrameworkConfig(text.c_str(), &config)) {
    for (const ControlConfig& group : config.groups) {
      PlaceAll(group, 0);
      // Id 0 and the null caption only fill their places, since their flag bits are not set; the
      // next call leaves out kind and keyword likewise.
      FindControlConfig(&group, kMatchKeyword | kMatchKind, ParseControlKind("UserList"), 0, "KW_USER_LIST", nullptr);
      FindControlConfig(&group, kMatchId | kMatchCaption, 0, 520, nullptr, "玩家列表");
    }
    config.FindGroupConfig(0);
    config.FindGroupConfig(1);
  }
  const std::filesystem::path file = fuzz_check::ScratchFolder("frame_config_fuzz") / "Props.xml";
  fuzz_check::WriteFile(file, text);
  Catalogue props;
  if (props.LoadXml(platform::ToSystemPath(file.string()).c_str())) {
    // The keys come from the second seed, where propsid 50 appears twice and id 7 carries propsid
    // 51.
    props.FindByPropsId(50);
    props.FindById(7);
    props.GetOwnedCount(51);
  }
  return 0;
}

// The second document also holds an entry without a propsid and spreads its entries over two
// differently named lists.
std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<Framework>\n  <GUI Type=\"CfgFramework\" ID=\"0\">\n"
      "    <GUI Type=\"CfgTitleBar\" ID=\"500\" Caption=\"标题栏\" Keyword=\"KW_TITLE_BAR\" Offset=\"0,0\" "
      "EndHorAlign=\"RIGHT\" EndVerAlign=\"TOP\" EndOffset=\"0,24\">\n"
      "      <GUI Type=\"Gui\" ID=\"509\" Caption=\"标题栏背景\" Res=\"FW.TitleBack\" Filling=\"TRUE\" Capture=\"FALSE\" "
      "Offset=\"0,0\" EndHorAlign=\"RIGHT\" EndVerAlign=\"TOP\" EndOffset=\"0,24\"/>\n"
      "      <GUI Type=\"TextCtrl\" ID=\"510\" Caption=\"标题\" Text=\"16球\" Color=\"0xFFFFFFFF\" Capture=\"FALSE\" "
      "Offset=\"10,5\" Size=\"60,16\"/>\n"
      "      <GUI Type=\"Button\" ID=\"511\" Caption=\"上一步\" Keyword=\"TitleBarBtnLastStep\" Res=\"FW.BtnLastStep\" "
      "HorAlign=\"RIGHT\" Offset=\"-248,2\" Size=\"34,20\"/>\n    </GUI>\n"
      "    <GUI Type=\"CfgGui\" ID=\"1\" Caption=\"玩家面板\" Keyword=\"UserListPanel\" VerAlign=\"BOTTOM\" "
      "Offset=\"4,-104\" Size=\"348,100\" Render=\"FALSE\">\n"
      "      <GUI Type=\"UserList\" ID=\"520\" Caption=\"玩家列表\" Keyword=\"KW_USER_LIST\" Offset=\"0,0\" Size=\"348,100\">\n"
      "        <Header ResLeft=\"FW.Head\" ResMiddle=\"FW.Head\" ResRight=\"FW.Head\" TextColor=\"0xFFFFFFFF\"/>\n"
      "        <ScrollBar ResHor=\"FW.BarHor\" ResVer=\"FW.BarVer\" AutoHideHor=\"1\" AutoHideVer=\"1\"/>\n"
      "        <Item Color=\"0xFF000000\" SelectColor=\"0xFFFFFFFF\"/>\n      </GUI>\n    </GUI>\n  </GUI>\n"
      "  <GUI Type=\"CfgFramework\" ID=\"1\"/>\n</Framework>\n",
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<anything>\n  <propslist>\n"
      "    <props id=\"1\" name=\"玫瑰\" propsid=\"50\" pricetype=\"1\" price=\"10\" awardsr=\"2\" awarddou=\"3\"/>\n"
      "    <props id=\"2\" name=\"second rose\" propsid=\"50\" price=\"99\"/>\n    <props id=\"3\" name=\"no key\"/>\n"
      "  </propslist>\n  <propses>\n"
      "    <props id=\"7\" name=\"set\" propsid=\"51\" pricetype=\"2\" price=\"20\" awardsr=\"4\"/>\n"
      "  </propses>\n</anything>\n",
  };
}
