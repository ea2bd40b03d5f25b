#include "command_line.h"

#include "platform/kernel/codepage.h"

#include <cstdio>

#include "settings.h"
#include "web_viewer_app.h"

#include "platform/kernel/env.h"

#include <string>
#include <vector>

namespace webviewer {

namespace {

constexpr char kExample[] =
    "complete a b -f --list 1,2,3 --list 4,5,6,7,8 -s string -int -2147483648,2147483647 -ulong "
    "9223372036854775807 -float 3.40282e+038 -double 1.79769e+308 f1 f2 f3 f4 f5 f6 fout\n\n";

// Options whose value goes to a variable as given.
struct TextOption {
  const char* name;
  const char* variable;
};
constexpr TextOption kTextOptions[] = {
    {"-url", kEnvUrl},
    {"-appname", kEnvAppName},
    {"-title", kEnvTitle},
};
constexpr TextOption kSwitches[] = {
    {"-top", kEnvWindowTop},
    {"-topmost", kEnvWindowTopmost},
    {"-scrollno", kEnvScrollNo},
};

}  // namespace

void BuildViewerOptions(ezOptionParser& parser) {
  parser.overview = "Demo of parser's features.";
  parser.syntax = "complete first second [OPTIONS] in1 [... inN] out";
  parser.example = kExample;
  parser.footer = "Every option given is written to the viewer's ZK_ENVAR_WEBVIEWER_* variable.\n";

  parser.Add("URL Address", false, 1, 0, "网页地址.", {"-u", "-url", "--url"});
  parser.Add("在线浏览器", false, 1, 0, "应用名称", {"-appname", "--appname"});
  parser.Add("", false, 1, 0, "窗口标题", {"-title", "--title"});
  parser.Add("0,0", false, 2, ',', "窗口大小.", {"-size", "--size"});
  parser.Add("", false, 0, 0, "窗口置前.", {"-top", "--top"});
  parser.Add("", false, 0, 0, "窗口永久置前.", {"-topmost", "--topmost"});
  parser.Add("", false, 0, 0, "禁止滚动.", {"-scrollno", "--scrollno"});
  parser.Add("", false, 0, 0, "显示用法.", {"-help", "--help"});
}

int WebViewerApp::ParseCommandLine(int argc, const char* const argv[]) {
  ezOptionParser parser;
  BuildViewerOptions(parser);
  parser.Parse(argc, argv);
  if (parser.IsSet("-help")) {
    // The terminal reads UTF-8.
    std::string usage;
    parser.GetUsage(usage, 80, 0);
    const std::string shown = platform::GbkToUtf8(usage);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fflush(stdout);
    return 1;
  }
  std::string text;
  for (const TextOption& option : kTextOptions) {
    if (!parser.IsSet(option.name)) continue;
    parser.Get(option.name)->GetString(text);
    SetEnvironmentVariableA(option.variable, text.c_str());
  }
  if (parser.IsSet("-size")) {
    std::vector<int> size;
    parser.Get("-size")->GetInts(size);
    if (size.size() >= 1) SetEnvironmentVariableA(kEnvWindowCx, std::to_string(size[0]).c_str());
    if (size.size() >= 2) SetEnvironmentVariableA(kEnvWindowCy, std::to_string(size[1]).c_str());
  }
  for (const TextOption& option : kSwitches) {
    if (parser.IsSet(option.name)) SetEnvironmentVariableA(option.variable, "TRUE");
  }
  return 0;
}

}  // namespace webviewer
