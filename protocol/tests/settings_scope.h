// Replaces the protocol settings for one test and restores them afterwards.
#pragma once

#include "common/settings.h"

class SettingsScope {
 public:
  explicit SettingsScope(const common::ProtocolSettings& s) : saved_(common::Settings()) { common::UseSettings(s); }
  ~SettingsScope() { common::UseSettings(saved_); }

 private:
  common::ProtocolSettings saved_;
};

// The NIST SP 800-38A vector 000102...0f as the protocol vector.
inline common::ProtocolSettings NistVectorSettings() {
  common::ProtocolSettings s = common::DefaultSettings();
  for (int i = 0; i < 16; ++i) s.init_vector[i] = static_cast<uint8_t>(i);
  return s;
}
