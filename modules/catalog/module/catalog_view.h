// The catalogue panel's content: CatalogFrame (background, online label and
// tree panel) and CatalogTreePanel with its game tree controls.
#pragma once

#include <cstdint>

#include "gametree/QrGameTree.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "panel/LoginRecord.h"
#include "platform/mfc/afxcmn.h"
#include "widgets/NinePartFrame.h"

namespace catalog_module {

class CatalogTreePanel : public engine::GUI {
 public:
  static constexpr int32_t kModeFirst = 0x2034;   // first tree shown, second hidden
  static constexpr int32_t kModeSecond = 0x2035;  // the reverse
  static constexpr DWORD kTreeStyle = 0x50001027;
  static constexpr int kItemHeight = 22;
  static constexpr int kIconResource = 3008;

  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  void OnDetach(BOOL deleting) override;

  // The main tree (archive 1) when the record's second word is not
  // negative; then both trees scroll to the top.
  void ShowMainTree(const uint8_t* login_record);
  // The favourites tree again, as the last root item, expanded.
  void RefreshFavorites();
  // Both trees emptied; no item keeps a node afterwards.
  void ClearTrees();
  // Each tree with a window places its scroll bar again.
  void LayoutScrollBars();

  QrLib::QrGameTree& FirstTree() { return first_; }
  QrLib::QrGameTree& SecondTree() { return second_; }

 private:
  int32_t mode_ = kModeFirst;
  HTREEITEM main_root_ = nullptr;
  HTREEITEM favorite_root_ = nullptr;
  CImageList images_;
  QrLib::QrGameTree first_;
  QrLib::QrGameTree second_;
  QrLib::QrGameTree third_;  // gets the catalogue, never a window
};

class CatalogFrame : public widgets::NinePartFrame {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  ~CatalogFrame() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  // "同时在线人数：<text>" with the count's online text, or nothing when
  // that text is empty.
  void ShowOnlineCount(int32_t count);
  void SetLoginRecord(const void* record);
  const uint8_t* LoginRecordBytes() const { return login_; }
  CatalogTreePanel* TreePanel() const { return tree_panel_; }
  engine::uiTextCtrl* OnlineLabel() const { return label_; }

 private:
  engine::uiStyleCtrl* background_ = nullptr;
  engine::uiTextCtrl* label_ = nullptr;
  CatalogTreePanel* tree_panel_ = nullptr;
  uint8_t login_[LoginRecord::kSize] = {};
};

}  // namespace catalog_module
