// Replaces the settings in force for one test and restores them afterwards.
#pragma once

#include "common/settings.h"

namespace common::testing {

class SettingsScope {
 public:
  explicit SettingsScope(const ProtocolSettings& s) : saved_(Settings()) { UseSettings(s); }
  ~SettingsScope() { UseSettings(saved_); }
  SettingsScope(const SettingsScope&) = delete;
  SettingsScope& operator=(const SettingsScope&) = delete;

 private:
  ProtocolSettings saved_;
};

}  // namespace common::testing
