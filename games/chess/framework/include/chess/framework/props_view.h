// The own player's props in the props view "KW_PROP_VIEW": the props
// catalogue of the framework core, whose holdings are rebuilt into the
// 940-byte record the view control reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/core/props.h"

namespace chess::framework {

class uiGameFramework;

inline constexpr size_t kPropsViewRecordBytes = 940;
using PropsViewRecord = std::array<uint8_t, kPropsViewRecordBytes>;

// The record of a holdings entry: ingots at 4, charm at 8, the third value
// at 12, the entries' ids at 64 and counts at 460 (at most 99), the pair
// count at 856.
PropsViewRecord BuildPropsViewRecord(const frame::PropsHoldings& holdings);

class PropsList : public frame::PropsCatalogue {
 public:
  int SetOwner(uiGameFramework* owner) {
    owner_ = owner;
    return 1;
  }
  // Builds the record of the entry, keeps it and shows it; 0 for null.
  int Rebuild(const frame::PlayerPropsRecord* entry);
  // Into "KW_PROP_VIEW" of any framework window; nothing without an owner
  // or the control.
  virtual void ShowInView(const PropsViewRecord& record);
  const PropsViewRecord& GetRecord() const { return record_; }
  frame::PlayerPropsTable& table() { return table_; }
  // Reads the catalogue file once; whether it was read.
  bool LoadCatalogueOnce(const std::string& path);

 protected:
  void OnHoldingsChanged(const frame::PropsHoldings& holdings) override;

 private:
  uiGameFramework* owner_ = nullptr;
  PropsViewRecord record_{};
  bool catalogueTried_ = false, catalogueRead_ = false;
  frame::PlayerPropsTable table_;
};

}  // namespace chess::framework
