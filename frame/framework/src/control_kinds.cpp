#include "frame/framework/control_kinds.h"

#include <utility>

namespace frame {

namespace {

ControlKindEntry* Entries() {
  // Made once and never destroyed: the panels may ask for an entry while
  // the process ends.
  static ControlKindEntry* entries = [] {
    auto* all = new ControlKindEntry[kKindCfgChatPanel + 1];
    for (int kind = 0; kind <= kKindCfgChatPanel; ++kind) all[kind] = DefaultControlKindEntry(kind);
    return all;
  }();
  return entries;
}

const ControlKindEntry& Empty() {
  static const ControlKindEntry* empty = new ControlKindEntry;
  return *empty;
}

}  // namespace

bool IsEntryKind(int kind) {
  switch (kind) {
    case kKindHtmlView:
    case kKindUserList:
    case kKindRichView:
    case kKindCfgTitleBar:
    case kKindCfgAni:
    case kKindCfgItemCase:
    case kKindCfgItemView:
      return true;
    default:
      return false;
  }
}

ControlKindEntry DefaultControlKindEntry(int kind) {
  switch (kind) {
    // The classes of these kinds come with the browser host, chat view,
    // title bar, HTML view and player list work (3, 6, 8, 12, 13) and the
    // props work (14, 15); each fills in its kind here.
    case kKindHtmlView:
    case kKindUserList:
    case kKindRichView:
    case kKindCfgTitleBar:
    case kKindCfgAni:
    case kKindCfgItemCase:
    case kKindCfgItemView:
    default:
      return {};
  }
}

const ControlKindEntry& ControlKindEntryOf(int kind) { return IsEntryKind(kind) ? Entries()[kind] : Empty(); }

ControlKindEntry SetControlKindEntry(int kind, ControlKindEntry entry) {
  if (!IsEntryKind(kind)) return {};
  return std::exchange(Entries()[kind], std::move(entry));
}

}  // namespace frame
