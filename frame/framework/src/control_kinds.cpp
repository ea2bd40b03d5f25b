/*
 * Keeps, for each control kind with a class of its own, the functions a panel uses to make and
 * drive it, so the panel code can work through adapter::Element alone. The table is filled from
 * DefaultControlKindEntry on first use, read through ControlKindEntryOf and changed with
 * SetControlKindEntry. Kinds outside IsEntryKind share one empty entry, so a caller has to test a
 * function before calling it.
 */
#include "frame/framework/control_kinds.h"

#include "frame/framework/rich_view.h"
#include "frame/framework/window_chat_view.h"
#include "frame/framework/title_bar.h"
#include "frame/framework/user_list.h"
#include "frame/framework/web_chat_view.h"
#include "frame/framework/web_control.h"

#include <utility>

#include "frame/framework/item_view.h"

namespace frame {

namespace {

ControlKindEntry* Entries() {
  // Made once and never destroyed: the panels may ask for an entry while
  // the process ends.
  static ControlKindEntry* entries = [] {
    // Indexed directly by kind, with one slot more than the highest kind it covers. Slots of kinds
    // without an entry stay empty and are not reached, since both accessors ask IsEntryKind first.
    auto* all = new ControlKindEntry[kKindCfgChatPanel + 1];
    // DefaultControlKindEntry must not call back into Entries, whose static is still being
    // initialized at this point.
    for (int kind = 0; kind <= kKindCfgChatPanel; ++kind) all[kind] = DefaultControlKindEntry(kind);
    return all;
  }();
  return entries;
}

// A view with a native window of its own: made, and shown with its panel.
template <class View>
ControlKindEntry HostedViewEntry() {
  ControlKindEntry entry;
  entry.make = [] { return new View; };
  // The cast holds because the same entry's make created the view as this type. Replacing make
  // alone would break that pairing.
  entry.show_hosted = [](adapter::Element* view, BOOL visible) { static_cast<View*>(view)->ShowHosted(visible); };
  return entry;
}

const ControlKindEntry& Empty() {
  static const ControlKindEntry* empty = new ControlKindEntry;
  return *empty;
}

}  // namespace

// Guards the index into the table, so a negative or too large kind ends at the empty entry. A new
// kind needs a case here as well as in DefaultControlKindEntry, or its functions are never found.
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

// Builds a fresh entry on each call and leaves the table alone, so its result can be passed to
// SetControlKindEntry to restore a kind.
ControlKindEntry DefaultControlKindEntry(int kind) {
  ControlKindEntry entry;
  switch (kind) {
    case kKindCfgItemCase:
      entry.make = [] { return new ItemCase; };
      break;
    case kKindCfgItemView:
      entry.make = [] { return new ItemView; };
      break;
    case kKindRichView:
      // This is no template, so both branches must compile in every build even though one is
      // discarded.
      if constexpr (adapter::kWebShellViews)
        entry = HostedViewEntry<WebChatView>();
      else
        entry = HostedViewEntry<ChatRichView>();
      break;
    case kKindHtmlView:
      if constexpr (adapter::kWebShellViews)
        entry = HostedViewEntry<TWBWebControl>();
      else
        entry = HostedViewEntry<HtmlView>();
      // The type chosen here has to match the one chosen for make just above.
      entry.navigate = [](adapter::Element* view, const char* url) {
        if constexpr (adapter::kWebShellViews)
          return static_cast<TWBWebControl*>(view)->Navigate(url);
        else
          return static_cast<HtmlView*>(view)->Navigate(url);
      };
      break;
    case kKindUserList:
      entry.make = [] { return new UserList; };
      entry.set_config = [](adapter::Element* list, const ControlConfig* config) {
        // The list reports success as 1; any other value becomes false and BuildChild refuses the
        // control.
        return static_cast<UserList*>(list)->SetConfig(config) == 1;
      };
      entry.create_children = [](adapter::Element* list) { return static_cast<UserList*>(list)->CreateChildren() == 1; };
      entry.destroy_children = [](adapter::Element* list) { static_cast<UserList*>(list)->DestroyChildren(); };
      entry.set_skin = [](adapter::Element* list, bool skin) { static_cast<UserList*>(list)->SetSkin(skin); };
      break;
    case kKindCfgTitleBar:
      entry.make = [] { return new TitleBar; };
      entry.is_maximized = [](adapter::Element* bar) { return static_cast<TitleBar*>(bar)->IsMaximized(); };
      entry.set_maximized = [](adapter::Element* bar, int m) { return static_cast<TitleBar*>(bar)->SetMaximized(m); };
      break;
    case kKindCfgAni:
      entry.make = [] { return new AnimationPanel; };
      break;
    default:
      break;
  }
  return entry;
}

// Gives a reference to the live entry, so a later SetControlKindEntry shows through a reference
// already held.
const ControlKindEntry& ControlKindEntryOf(int kind) { return IsEntryKind(kind) ? Entries()[kind] : Empty(); }

// Returns the entry that was in place, so the caller can put it back later. For a kind without an
// entry nothing is stored and an empty one comes back.
ControlKindEntry SetControlKindEntry(int kind, ControlKindEntry entry) {
  if (!IsEntryKind(kind)) return {};
  return std::exchange(Entries()[kind], std::move(entry));
}

}  // namespace frame
