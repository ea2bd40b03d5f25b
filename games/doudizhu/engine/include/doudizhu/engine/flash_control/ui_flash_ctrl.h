// uiFlashCtrl: an element that shows a Flash movie over the scene for a
// limited time. Hidden and inactive after creation; Play shows it until the
// deadline passes, Stop is called or the movie sends a command; the next
// paint then stops the movie and hides the element. The Flash host is made
// on the first Play that can load the control and kept for later ones.
#pragma once

#include "doudizhu/engine/gui/gui.h"

#include <cstdint>
#include <memory>

namespace doudizhu::engine {

class FlashHost;

class uiFlashCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kDefaultTimeoutSeconds = 10;

  uiFlashCtrl();
  const EngineTypeInfo* GetTypeInfo() const override;
  ~uiFlashCtrl() override;
  int OnCreate(int32_t width, int32_t height) override;
  int OnUpdate(float seconds) override;
  int OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // 35: by default any command ends the show.
  virtual void OnFlashCommand(const char* command, const char* arguments);

  // Quality (low byte) 0 "Low", 1 "Medium", any other "High"; `rewind` 1
  // plays from the first frame. 0 when the control cannot be loaded.
  int Play(const char* path, int32_t quality, int32_t rewind, int32_t loop);
  int Stop();
  int IsPlaying() const;
  // 0 means the default of 10 seconds.
  int SetTimeout(int32_t seconds);
  int32_t GetTimeout() const { return timeout_seconds_; }
  DWORD GetDeadline() const { return deadline_; }
  FlashHost* GetPlayer() const { return player_.get(); }

 private:
  std::unique_ptr<FlashHost> player_;
  int32_t timeout_seconds_ = kDefaultTimeoutSeconds;
  DWORD deadline_ = 0;
};

}  // namespace doudizhu::engine
