// The kit's locks and signals. Built with QRKIT_UPDATE_BUILD=1 (the update
// program) every Lockable is a recursive lock, and signals and receivers
// change and walk their lists under it, so connections can be made and
// dropped from other threads while a signal emits. Built with 0 (the
// contacts module) the locks do nothing, as the room module's signals.
#pragma once

#include "engine/signal/signal.h"

#ifndef QRKIT_UPDATE_BUILD
#error "QRKIT_UPDATE_BUILD comes from the kit library a target links"
#endif

#if QRKIT_UPDATE_BUILD
#include <mutex>
#endif

namespace update::qrlib {

class Lockable {
 public:
#if QRKIT_UPDATE_BUILD
  void Lock() { mutex_.lock(); }
  void Unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
#else
  void Lock() {}
  void Unlock() {}
#endif
};

// A receiver of the kit's signals (host windows, controllers).
class SlotReceiver : public engine::SlotReceiver {
 public:
  SlotReceiver() = default;
  SlotReceiver(const SlotReceiver& other) = delete;
  SlotReceiver& operator=(const SlotReceiver&) = delete;
  // Disconnects while this object's lock is still the real one.
  ~SlotReceiver() override { DisconnectAll(); }
  void Lock() override { lock_.Lock(); }
  void Unlock() override { lock_.Unlock(); }

 private:
  Lockable lock_;
};

template <class... Args>
class Signal : public engine::Signal<Args...> {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() override { this->DisconnectAll(); }
  void Lock() override { lock_.Lock(); }
  void Unlock() override { lock_.Unlock(); }

 private:
  Lockable lock_;
};

class ButtonWidget;

// The listeners of a button's click: Notify calls them with the button.
class ClickListenerList : public Signal<ButtonWidget*> {
 public:
  void Notify(ButtonWidget* button) { this->Emit(button); }
};

}  // namespace update::qrlib
