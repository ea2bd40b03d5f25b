// The props panel: the own gold and charm, a row of props cases in
// ascending ID order, and PREV and NEXT paging one props at a time (no
// partial last page). It owns the props catalogue and redraws on every
// change of the own holdings.
#pragma once

#include <cstdint>

#include "frame/core/props.h"
#include "frame/framework/config_panel.h"

namespace frame {

// One case: the props icon ("KW_ITEM_CASE_IMG") and the number owned
// ("KW_ITEM_CASE_COUNT").
class ItemCase : public ConfigPanel {
 public:
  // The icon is the texture "Items.Icons_%d", else "Res\Items\%d.png" of
  // the base directory loaded under that name once; 0 when neither can be
  // had (the case is left as it was) or without a configuration.
  int SetItem(uint32_t props_id, int32_t count);
  uint32_t props_id() const { return props_id_; }

 private:
  uint32_t props_id_ = 0;
};

class ItemView : public ConfigPanel {
 public:
  ItemView() : catalogue_(this) {}

  PropsCatalogue& catalogue() { return catalogue_; }
  // Shows the owned props from that index when a full row can be shown.
  void ShowFrom(uint32_t first);
  // The case at a position in ascending ID order, or null.
  ItemCase* GetCase(size_t index) const;
  uint32_t first_shown() const { return first_shown_; }

  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  class Catalogue : public PropsCatalogue {
   public:
    explicit Catalogue(ItemView* view) : view_(view) {}
    void OnHoldingsChanged(const PropsHoldings& holdings) override { view_->OnHoldingsChanged(holdings); }

   private:
    ItemView* view_;
  };

  void OnHoldingsChanged(const PropsHoldings& holdings);
  // Fills the cases from the owned props at `first`; the number filled.
  size_t FillCases(size_t first);
  size_t CaseCount() const { return CountRecorded(kKindCfgItemCase); }
  adapter::Element* Child(int kind, const char* keyword);

  Catalogue catalogue_;
  uint32_t first_shown_ = 0;
};

}  // namespace frame
