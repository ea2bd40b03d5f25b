#include "frame/framework/control_kinds.h"

#include <utility>

#include "frame/framework/item_view.h"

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
  // The browser host, chat view, title bar, HTML view and player list work
  // adds a case for 3, 6, 8, 12 and 13.
  ControlKindEntry entry;
  switch (kind) {
    case kKindCfgItemCase:
      entry.make = [] { return new ItemCase; };
      break;
    case kKindCfgItemView:
      entry.make = [] { return new ItemView; };
      break;
    default:
      break;
  }
  return entry;
}

const ControlKindEntry& ControlKindEntryOf(int kind) { return IsEntryKind(kind) ? Entries()[kind] : Empty(); }

ControlKindEntry SetControlKindEntry(int kind, ControlKindEntry entry) {
  if (!IsEntryKind(kind)) return {};
  return std::exchange(Entries()[kind], std::move(entry));
}

}  // namespace frame
