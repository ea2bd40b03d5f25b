// A small catalogue tree made in the test: nodes that own nothing and
// record their refreshes, with game and room entries.
#pragma once

#include "panel/GameCatalogObject.h"

#include <memory>
#include <string>
#include <vector>

namespace lobby_test {

class TestNode : public CatalogNode {
 public:
  TestNode(int32_t node_id, int32_t node_kind, TestNode* parent_node = nullptr, std::string display = "") {
    id = node_id;
    kind = node_kind;
    parent = parent_node;
    nodeName = std::move(display);
    // The parent keeps a plain pointer to this node, so the test must keep the node alive, at the
    // same address, while the tree is in use.
    if (parent_node != nullptr) parent_node->children.push_back(this);
  }
  // Only notes the argument, so a test can check how often, in which order and with which value
  // refreshes came.
  void SumPlayerCounts(int32_t leaf) override { refreshes.push_back(leaf); }
  int32_t HasChildren() override { return children.empty() ? 0 : 1; }
  HTREEITEM InsertChildren(CTreeCtrl*, HTREEITEM, int32_t, int32_t) override { return 0; }
  void CloneChildrenInto(CatalogNode*) override {}
  void RemoveChild(CatalogNode*) override {}
  std::vector<int32_t> refreshes;
};

// The caller owns the entry. It is not linked to a parent, so a test that needs a tree has to do
// that itself.
inline std::unique_ptr<GameEntry> Game(int32_t id, const std::string& keyword, const std::string& name,
                                       const std::string& module) {
  auto game = std::make_unique<GameEntry>();
  game->id = id;
  game->kind = catalog_kind::kGame;
  game->keyword = keyword;
  game->name = name;
  game->roomModule = module;
  return game;
}

// The server id stays 0 unless given, so tests that do not depend on it can leave it out.
inline std::unique_ptr<RoomEntry> Room(int32_t id, const std::string& name, const std::string& host, int32_t port,
                                       int32_t tables, int32_t chairs, int32_t serverId = 0) {
  auto room = std::make_unique<RoomEntry>();
  room->id = id;
  room->kind = catalog_kind::kRoom;
  room->name = name;
  room->host = host;
  room->port = port;
  room->tableCount = tables;
  room->tableChairCount = chairs;
  room->serverId = serverId;
  return room;
}

}  // namespace lobby_test
