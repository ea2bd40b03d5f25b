#include "frame/core/control_config.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/path.h"
#include "utility/XmlDepth.h"

namespace frame {

namespace {

struct KindName {
  const char* english;
  const char* chinese;
};
const KindName kKindNames[] = {
    {"Gui", "GUI控件"},           {"Button", "按钮控件"},         {"HtmlView", "网页控件"},
    {"StyleCtrl", "背景控件"},    {"TextCtrl", "文本控件"},       {"UserList", "用户列表控件"},
    {"EditCtrl", "编辑框控件"},   {"RichView", "聊天框控件"},     {"GameArea", "游戏区控件"},
    {"CfgGui", "基础面版控件"},   {"CfgFramework", "外框架控件"}, {"CfgTitleBar", "标题栏控件"},
    {"CfgAni", "动画控件"},       {"CfgItemCase", "道具控件"},    {"CfgItemView", "道具面版控件"},
    {"CfgChatPanel", "聊天面版控件"},
};

bool ParseAlign(const char* text, const char* const (&names)[4][3], int* out) {
  if (!text) return false;
  for (int v = 0; v < 4; ++v) {
    for (const char* name : names[v]) {
      if (std::strcmp(text, name) == 0) {
        *out = v;
        return true;
      }
    }
  }
  return false;
}

// Reads an attribute by its English name, else by its Chinese one (when the
// English one is absent or invalid).
template <class T, class Parse>
void ReadAttribute(const TiXmlElement* e, const char* english, const char* chinese, T* value, Parse parse) {
  if (parse(e->Attribute(english), value)) return;
  if (chinese) parse(e->Attribute(chinese), value);
}

bool ParseText(const char* text, std::string* out) {
  if (!text) return false;
  *out = text;
  return true;
}

bool ParseKind(const char* text, int* out) {
  int kind = text ? ParseControlKind(text) : 0;
  if (kind == 0) return false;
  *out = kind;
  return true;
}

bool ParseId(const char* text, int* out) {
  if (!text) return false;
  *out = std::atoi(text);
  return true;
}

bool ParseCount(const char* text, int* out) { return ParseId(text, out); }

void ReadUserList(const TiXmlElement* e, UserListConfig* out) {
  if (const TiXmlElement* h = e->FirstChildElement("Header")) {
    ReadAttribute(h, "ResLeft", "左资源", &out->header_left, ParseText);
    ReadAttribute(h, "ResRight", "右资源", &out->header_right, ParseText);
    ReadAttribute(h, "ResMiddle", "中资源", &out->header_middle, ParseText);
    ReadAttribute(h, "TextColor", nullptr, &out->header_text_colour, ParseConfigInt);
    ReadAttribute(h, "BorderColor", nullptr, &out->header_border_colour, ParseConfigInt);
  }
  if (const TiXmlElement* s = e->FirstChildElement("ScrollBar")) {
    ReadAttribute(s, "ResHor", "横向资源", &out->scroll_hor, ParseText);
    ReadAttribute(s, "ResVer", "纵向资源", &out->scroll_ver, ParseText);
    ReadAttribute(s, "DisHor", nullptr, &out->scroll_dis_hor, ParseCount);
    ReadAttribute(s, "DisVer", nullptr, &out->scroll_dis_ver, ParseCount);
    ReadAttribute(s, "StartXHor", nullptr, &out->scroll_start_x_hor, ParseCount);
    ReadAttribute(s, "StartYVer", nullptr, &out->scroll_start_y_ver, ParseCount);
    ReadAttribute(s, "AutoHideHor", nullptr, &out->scroll_auto_hide_hor, ParseCount);
    ReadAttribute(s, "AutoHideVer", nullptr, &out->scroll_auto_hide_ver, ParseCount);
  }
  if (const TiXmlElement* i = e->FirstChildElement("Item")) {
    ReadAttribute(i, "Color", "颜色", &out->item_colour, ParseConfigInt);
    ReadAttribute(i, "SelectColor", "选中颜色", &out->item_select_colour, ParseConfigInt);
    ReadAttribute(i, "SelectBkColor", "背景颜色", &out->item_select_bk_colour, ParseConfigInt);
  }
}

}  // namespace

int ParseControlKind(const char* name) {
  if (!name) return 0;
  for (int i = 0; i < 16; ++i) {
    if (std::strcmp(name, kKindNames[i].english) == 0 || std::strcmp(name, kKindNames[i].chinese) == 0) return i + 1;
  }
  return 0;
}

const char* ControlKindName(int kind) { return kind >= 1 && kind <= 16 ? kKindNames[kind - 1].english : ""; }

bool ParseConfigBool(const char* text, bool* out) {
  if (!text) return false;
  *out = !(std::strcmp(text, "FALSE") == 0 || std::strcmp(text, "0") == 0 || std::strcmp(text, "否") == 0);
  return true;
}

bool ParseConfigInt(const char* text, uint32_t* out) {
  if (!text || !*text) return false;
  unsigned value = 0;
  if (std::strncmp(text, "0x", 2) == 0) {
    if (std::sscanf(text, "%x", &value) != 1) return false;
  } else {
    int v = 0;
    if (std::sscanf(text, "%d", &v) != 1) return false;
    value = static_cast<unsigned>(v);
  }
  *out = value;
  return true;
}

bool ParseConfigHorizontalAlign(const char* text, int* out) {
  static const char* const names[4][3] = {
      {"LEFT", "0", "左"}, {"CENTER", "1", "中"}, {"CENTEREX", "2", "居中"}, {"RIGHT", "3", "右"}};
  return ParseAlign(text, names, out);
}

bool ParseConfigVerticalAlign(const char* text, int* out) {
  static const char* const names[4][3] = {
      {"TOP", "0", "上"}, {"CENTER", "1", "中"}, {"CENTEREX", "2", "居中"}, {"BOTTOM", "3", "下"}};
  return ParseAlign(text, names, out);
}

bool ParseConfigPoint(const char* text, ConfigPoint* out) {
  if (!text) return false;
  const char* comma = std::strchr(text, ',');
  if (!comma) return false;
  out->x = std::atol(text);
  out->y = std::atol(comma + 1);
  return true;
}

bool ReadControlConfig(const TiXmlElement* e, ControlConfig* out) {
  if (!e || !out) return false;
  ControlConfig c;
  ReadAttribute(e, "Type", "类别", &c.kind, ParseKind);
  ReadAttribute(e, "ID", "编号", &c.id, ParseId);
  ReadAttribute(e, "Keyword", "关键字", &c.keyword, ParseText);
  ReadAttribute(e, "Caption", "标题", &c.caption, ParseText);
  ReadAttribute(e, "Render", "是否显示", &c.shown, ParseConfigBool);
  ReadAttribute(e, "Capture", "是否响应鼠标", &c.capture, ParseConfigBool);
  ReadAttribute(e, "DragDrop", "是否可拖动", &c.drag_drop, ParseConfigBool);
  ReadAttribute(e, "Filling", "是否填充", &c.filled, ParseConfigBool);
  ReadAttribute(e, "HorAlign", "横向对齐", &c.hor_align, ParseConfigHorizontalAlign);
  ReadAttribute(e, "VerAlign", "纵向对齐", &c.ver_align, ParseConfigVerticalAlign);
  ReadAttribute(e, "Offset", "偏移量", &c.offset, ParseConfigPoint);
  if (e->Attribute("Size") || e->Attribute("尺寸")) {
    c.size_mode = 0;
    ReadAttribute(e, "Size", "尺寸", &c.size, ParseConfigPoint);
  } else {
    c.size_mode = 1;
    ReadAttribute(e, "EndHorAlign", "结束点的横向对齐", &c.end_hor_align, ParseConfigHorizontalAlign);
    ReadAttribute(e, "EndVerAlign", "结束点的纵向对齐", &c.end_ver_align, ParseConfigVerticalAlign);
    ReadAttribute(e, "EndOffset", "结束点的偏移量", &c.end_offset, ParseConfigPoint);
  }
  ReadAttribute(e, "Res", "资源", &c.resource, ParseText);
  switch (c.kind) {
    case kKindHtmlView:
      ReadAttribute(e, "URL", "链接", &c.link, ParseText);
      break;
    case kKindStyleCtrl:
      ReadAttribute(e, "Vertical", "是否纵向", &c.vertical, ParseConfigBool);
      break;
    case kKindButton:
      ReadAttribute(e, "Enabled", "是否可用", &c.enabled, ParseConfigBool);
      break;
    case kKindTextCtrl:
      ReadAttribute(e, "Color", "颜色", &c.colour, ParseConfigInt);
      ReadAttribute(e, "Text", "文本", &c.text, ParseText);
      break;
    case kKindEditCtrl:
      ReadAttribute(e, "CursorColor", "光标颜色", &c.cursor_colour, ParseConfigInt);
      ReadAttribute(e, "ContentColor", "内容颜色", &c.content_colour, ParseConfigInt);
      ReadAttribute(e, "ChatColor", nullptr, &c.chat_colour, ParseConfigInt);
      ReadAttribute(e, "TextLimit", nullptr, &c.text_limit, ParseCount);
      break;
    case kKindUserList:
      ReadUserList(e, &c.user_list);
      break;
    default:
      break;
  }
  for (const TiXmlElement* child = e->FirstChildElement("GUI"); child; child = child->NextSiblingElement("GUI")) {
    ControlConfig record;
    if (ReadControlConfig(child, &record)) c.children.push_back(std::move(record));
  }
  *out = std::move(c);
  return true;
}

bool MatchControlConfig(const ControlConfig& c, int flags, int kind, int id, const char* keyword,
                        const char* caption) {
  if ((flags & (kMatchKind | kMatchId | kMatchKeyword | kMatchCaption)) == 0) return false;
  if ((flags & kMatchKind) && c.kind != kind) return false;
  if ((flags & kMatchId) && c.id != id) return false;
  if ((flags & kMatchKeyword) && c.keyword != (keyword ? keyword : "")) return false;
  if ((flags & kMatchCaption) && c.caption != (caption ? caption : "")) return false;
  return true;
}

const ControlConfig* FindControlConfig(const ControlConfig* root, int flags, int kind, int id, const char* keyword,
                                       const char* caption) {
  if (!root) return nullptr;
  if (MatchControlConfig(*root, flags, kind, id, keyword, caption)) return root;
  for (const ControlConfig& child : root->children) {
    if (const ControlConfig* found = FindControlConfig(&child, flags, kind, id, keyword, caption)) return found;
  }
  return nullptr;
}

ControlRect PlaceControl(const ControlConfig& c, int pw, int ph, ControlRect r) {
  auto start = [](int align, long offset, int parent, int size, int* at) {
    switch (align) {
      case 0: *at = static_cast<int>(offset); break;
      case 1: *at = static_cast<int>(offset + parent / 2); break;
      case 2: *at = static_cast<int>(offset + (parent - size) / 2); break;
      case 3: *at = static_cast<int>(offset + parent); break;
      default: break;  // left where it is
    }
  };
  if (c.size_mode == 0) {
    // A configured dimension of 0 or less keeps the control's.
    if (c.size.x > 0) r.width = static_cast<int>(c.size.x);
    if (c.size.y > 0) r.height = static_cast<int>(c.size.y);
  }
  // Centring takes the control's size, so the size comes first.
  start(c.hor_align, c.offset.x, pw, r.width, &r.x);
  start(c.ver_align, c.offset.y, ph, r.height, &r.y);
  if (c.size_mode == 1) {
    auto end = [](int align, long offset, int parent, int at, int* size) {
      switch (align) {
        case 0: *size = static_cast<int>(offset) - at; break;
        case 1: *size = static_cast<int>(offset + parent / 2) - at; break;
        case 3: *size = static_cast<int>(offset + parent) - at; break;
        default: break;  // not supported: the size stays
      }
    };
    end(c.end_hor_align, c.end_offset.x, pw, r.x, &r.width);
    end(c.end_ver_align, c.end_offset.y, ph, r.y, &r.height);
  }
  return r;
}

const ControlConfig* FrameworkConfig::FindGroupConfig(int id) const {
  for (const ControlConfig& g : groups) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

namespace {

bool ReadGroups(TiXmlDocument& doc, FrameworkConfig* out) {
  const TiXmlElement* root = doc.RootElement();
  if (!root) return false;
  out->groups.clear();
  for (const TiXmlElement* e = root->FirstChildElement("GUI"); e; e = e->NextSiblingElement("GUI")) {
    ControlConfig group;
    if (!ReadControlConfig(e, &group)) continue;
    // A group's record is the base record whatever its kind.
    out->groups.push_back(std::move(group));
  }
  return true;
}

}  // namespace

bool ParseFrameworkConfig(const char* xml, FrameworkConfig* out) {
  TiXmlDocument doc;
  utility::ParseXmlWithinDepth(&doc, xml ? xml : "", TIXML_ENCODING_LEGACY);
  if (doc.Error()) return false;
  return ReadGroups(doc, out);
}

bool LoadFrameworkConfig(const LayoutReader& layout, const std::string& base_directory, FrameworkConfig* out) {
  std::string file = "FrameworkConfig.xml";
  std::string value;
  if (layout && layout("FRAMEWORKCONFIG", "CfgFrameworkFile", &value) && !value.empty()) file = value;
  out->group_id = 0;
  if (layout && layout("FRAMEWORKCONFIG", "FWGroupID", &value)) out->group_id = std::atoi(value.c_str());
  out->groups.clear();
  std::string path = base_directory;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += file;
  TiXmlDocument doc;
  if (!utility::LoadXmlFileWithinDepth(&doc, platform::ToLinuxPath(path).c_str(), TIXML_ENCODING_LEGACY)) return false;
  return ReadGroups(doc, out);
}

}  // namespace frame
