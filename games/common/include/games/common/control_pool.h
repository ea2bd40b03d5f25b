// The recycling pool of one control type of a game table: released controls
// wait here (detached from any parent) and the oldest is handed out first,
// so a table that re-lays its rows reuses the same objects. Header only: the
// control types come from the table's engine profile, which this library
// never links.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace games {

template <typename T>
class ControlPool {
 public:
  // `new_name` is the control name of a control made when the pool is empty.
  explicit ControlPool(const char* new_name) : new_name_(new_name) {}
  ControlPool(const ControlPool&) = delete;
  ControlPool& operator=(const ControlPool&) = delete;

  // The oldest pooled control, or a new one (`new_name`, 1 x 1); its event
  // target becomes `owner`. Null when a new control cannot be created.
  template <typename Owner>
  T* Take(Owner* owner) {
    return Take(owner, [this] {
      auto control = std::make_unique<T>();
      if (!control->Create(new_name_.c_str(), 1, 1, nullptr, 0)) control.reset();
      return control;
    });
  }
  // The same with the new control made by `make` (a std::unique_ptr<T>,
  // empty when it could not be made).
  template <typename Owner, typename Make>
  T* Take(Owner* owner, Make&& make) {
    std::unique_ptr<T> control;
    if (!pool_.empty()) {
      control = std::move(pool_.front());
      pool_.pop_front();
    } else {
      control = make();
      if (!control) return nullptr;
    }
    control->SetEventTarget(owner);
    return control.release();
  }
  // Keeps a released control until it is taken or the pool is drained; a
  // null control is ignored.
  void Put(T* control) {
    if (control) pool_.emplace_back(control);
  }
  // Deletes every kept control.
  void Drain() { pool_.clear(); }
  size_t Size() const { return pool_.size(); }
  bool Holds(const T* control) const {
    for (const auto& kept : pool_)
      if (kept.get() == control) return true;
    return false;
  }

 private:
  std::string new_name_;
  std::deque<std::unique_ptr<T>> pool_;
};

}  // namespace games
