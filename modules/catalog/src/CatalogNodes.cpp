/*
 * Holds the tree structure of the catalogue: it counts players, fills tree controls, copies
 * branches and finds content. A tree owns its root and a node owns its children, so deleting a
 * root frees the whole tree. Content and icons are only borrowed from the catalogue object. A
 * favourite copy and its source know each other through source and favoriteCopies, and whichever
 * goes first removes itself from the other. Tree control items carry plain node pointers, so the
 * items must go before the nodes do.
 */
#include "CatalogObject.h"

#include <algorithm>

namespace catalog {

ListNode::~ListNode() {
  for (CatalogNode* child : children) delete child;
  // Copies and sources may outlive each other (trees go in key order).
  for (CatalogNode* copy : favoriteCopies) copy->source = nullptr;
  if (source) std::erase(source->favoriteCopies, this);
}

// Works from the bottom up: nodes of leafKind keep their own count, and the others get the sum of
// their children, so leaves with 12 and 30 make 42. A web node is not recounted, but the count it
// holds is still added. A node of another kind without children gets 0.
void ListNode::SumPlayerCounts(int32_t leafKind) {
  if (kind == leafKind) return;
  int32_t sum = 0;
  for (CatalogNode* child : children) {
    if (child->kind != catalog_kind::kWeb) child->SumPlayerCounts(leafKind);
    sum += child->playerCount;
  }
  playerCount = sum;
}

int32_t ListNode::HasChildren() { return children.empty() ? 0 : 1; }

// Nodes of stopKind are inserted, but what lies below them is not. With insert 0 the walk adds
// nothing and returns null; otherwise the result is the last item of this level, not of the
// deepest one.
HTREEITEM ListNode::InsertChildren(CTreeCtrl* control, HTREEITEM parentItem, int32_t stopKind, int32_t insert) {
  HTREEITEM last = 0;
  for (CatalogNode* child : children) {
    if (!insert) {
      if (child->kind != stopKind) child->InsertChildren(control, parentItem, stopKind, insert);
      continue;
    }
    std::string text = !child->nodeName.empty() ? child->nodeName
                       : child->content         ? child->content->name
                                                : std::string("普通树结点");
    TVINSERTSTRUCTA item{};
    item.hParent = parentItem;
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // The control copies the text while inserting, so a string that lives for one round is enough.
    item.item.pszText = text.data();
    item.item.iImage = 0;
    item.item.iSelectedImage = 0;
    item.item.lParam = reinterpret_cast<LPARAM>(child);
    last = control->InsertItem(&item);
    if (child->kind != stopKind) child->InsertChildren(control, last, stopKind, insert);
    // Has to follow the insertion of the children, because a tree control does not expand an item
    // that has none.
    if (child->expand) control->Expand(last, TVE_EXPAND);
  }
  return last;
}

// Makes a deep copy with new nodes that share content and icons with the originals. These copies
// are not registered with their sources; only the top node is, through BecomeCopyOf. The target
// must lie outside this branch, or the loop would walk a list that it is growing.
void ListNode::CloneChildrenInto(CatalogNode* target) {
  for (CatalogNode* child : children) {
    auto* copy = new ListNode;
    copy->tree = target->tree;
    copy->parent = target;
    copy->favoriteCopy = 1;
    copy->contentId = child->contentId;
    copy->expand = child->expand;
    copy->icon = child->icon;
    copy->content = child->content;
    copy->id = child->id;
    copy->kind = child->kind;
    copy->hasSubTree = child->hasSubTree;
    copy->subTreeLoaded = child->subTreeLoaded;
    copy->playerCount = child->playerCount;
    copy->url = child->url;
    copy->nodeName = child->nodeName;
    target->children.push_back(copy);
    child->CloneChildrenInto(copy);
  }
}

void ListNode::RemoveChild(CatalogNode* child) {
  auto it = std::find(children.begin(), children.end(), child);
  // A node that is not a direct child is neither removed nor deleted.
  if (it == children.end()) return;
  children.erase(it);
  delete child;
}

// Meant for one call on a fresh node: a second one would register it twice and append the children
// again. Kind, content, name and icon are not taken over, so the caller sets what it needs.
void ListNode::BecomeCopyOf(CatalogNode* from) {
  favoriteCopy = 1;
  source = from;
  from->favoriteCopies.push_back(this);
  id = from->id;
  expand = from->expand;
  url = from->url;
  playerCount = from->playerCount;
  hasSubTree = from->hasSubTree;
  subTreeLoaded = from->subTreeLoaded;
  if (from->tree) {
    archive = from->tree->archive;
    sourceTreeId = from->tree->id;
  }
  from->CloneChildrenInto(this);
}

ListTree::~ListTree() { delete root; }

// Without a root item the children go to the top level and the last of them is returned; with one,
// the root item is returned.
HTREEITEM ListTree::InsertInto(CTreeCtrl* control, int32_t stopKind, int32_t withRoot, int32_t insert) {
  HTREEITEM at = TVI_ROOT;
  if (withRoot) {
    TVINSERTSTRUCTA item{};
    item.hParent = TVI_ROOT;
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT | TVIF_PARAM;
    item.item.pszText = name.data();
    item.item.lParam = reinterpret_cast<LPARAM>(root);
    at = control->InsertItem(&item);
  }
  HTREEITEM last = root ? root->InsertChildren(control, at, stopKind, insert) : 0;
  if (withRoot) control->Expand(at, TVE_EXPAND);
  return withRoot ? at : last;
}

void ListTree::CloneInto(CatalogNode* node) {
  if (root && node) root->CloneChildrenInto(node);
}

// Searches depth first, the start node included, and compares the kind and id of the content, not
// the node's own id. Nodes without content never match, and of several nodes for one game the
// first in tree order is found.
CatalogNode* ListTree::FindNodeFrom(int32_t contentId, int32_t contentKind, CatalogNode* start) {
  if (!start) return nullptr;
  if (start->content && start->content->kind == contentKind && start->content->id == contentId) return start;
  for (CatalogNode* child : start->children) {
    if (CatalogNode* found = FindNodeFrom(contentId, contentKind, child)) return found;
  }
  return nullptr;
}

CatalogNode* ListTree::FindNode(int32_t contentId, int32_t contentKind) { return FindNodeFrom(contentId, contentKind, root); }

}  // namespace catalog
