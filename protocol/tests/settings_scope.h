// Replaces the protocol settings for one test and restores them afterwards.
#pragma once

#include "protocol/settings.h"

class SettingsScope {
 public:
  explicit SettingsScope(const protocol::ProtocolSettings& s) : saved_(protocol::Settings()) { protocol::UseSettings(s); }
  ~SettingsScope() { protocol::UseSettings(saved_); }

 private:
  protocol::ProtocolSettings saved_;
};

// The NIST SP 800-38A vector 000102...0f as the protocol vector.
inline protocol::ProtocolSettings NistVectorSettings() {
  protocol::ProtocolSettings s = protocol::DefaultSettings();
  for (int i = 0; i < 16; ++i) s.init_vector[i] = static_cast<uint8_t>(i);
  return s;
}
