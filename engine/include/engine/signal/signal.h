// Single-threaded signals and slots. A signal keeps a list of connections,
// each naming a receiver object and one of its member functions; a receiver
// keeps the set of signals connected to it. Destroying either side removes
// the connections from both. Lock and Unlock are empty here; a subclass may
// make them real.
//
//   struct Owner : engine::SlotReceiver { void OnRequest(int id); };
//   engine::Signal<int> request;
//   request.Connect(&owner, &Owner::OnRequest);
//   request.Emit(7);
//
// Emitting is safe against slots that disconnect, connect or destroy
// receivers, or destroy the signal itself: connections removed during an
// emit are not called any more, and are freed when the outermost emit ends.
#pragma once

#include <list>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>

namespace engine {

class SignalBase;

// The receiving side: a base class of every object signals connect to.
class SlotReceiver {
 public:
  SlotReceiver() = default;
  // A copy is connected to every signal the original is connected to, with
  // the same member functions.
  SlotReceiver(const SlotReceiver& other);
  // Assignment keeps this receiver's own connections.
  SlotReceiver& operator=(const SlotReceiver&) { return *this; }
  virtual ~SlotReceiver();
  virtual void Lock() {}
  virtual void Unlock() {}

  // Records a signal that holds a connection to this receiver.
  void AddSender(SignalBase* signal);
  // Forgets a signal (it dropped its connections to this receiver).
  void RemoveSender(SignalBase* signal);
  // Every sender drops its connections to this receiver; the set empties.
  void DisconnectAll();

  const std::set<SignalBase*>& Senders() const { return senders_; }

 private:
  std::set<SignalBase*> senders_;
};

// One connection of a signal to a receiver.
class SlotConnection {
 public:
  virtual ~SlotConnection() = default;
  virtual SlotReceiver* GetReceiver() const = 0;
  virtual SlotConnection* Clone() const = 0;
  // The same member function on another receiver.
  virtual SlotConnection* Duplicate(SlotReceiver* receiver) const = 0;
};

// The sending side, without the argument list.
class SignalBase {
 public:
  SignalBase();
  SignalBase(const SignalBase&) = delete;
  SignalBase& operator=(const SignalBase&) = delete;
  virtual ~SignalBase();
  virtual void Lock() {}
  virtual void Unlock() {}
  // Removes every connection to the receiver (the receiver is not told).
  virtual void SlotDisconnect(SlotReceiver* receiver);
  // Appends, for every connection to `from`, a copy for `to`.
  virtual void SlotDuplicate(const SlotReceiver* from, SlotReceiver* to);

  // Removes every connection; each receiver forgets this signal.
  void DisconnectAll();
  // Removes the connections to one receiver from both sides.
  void Disconnect(SlotReceiver* receiver);
  // Live connections, in connection order.
  size_t ConnectionCount() const;

 protected:
  // Appends a connection (owned from now on) and registers the signal with
  // its receiver.
  void Append(SlotConnection* connection);
  // Copies another signal's connections (used by copying signals).
  void CopyConnections(const SignalBase& other);

  // Calls `call` with each live connection in list order. The next entry is
  // taken before each call; entries removed meanwhile are skipped. False
  // when a call destroyed the signal (nothing of it may be touched then).
  template <class Call>
  bool ForEachConnection(Call&& call);

 private:
  struct Entry {
    std::unique_ptr<SlotConnection> connection;
    bool live = true;  // false once removed; freed by Purge
  };
  // Frees removed entries when no emit is running.
  void Purge();
  void RemoveMatching(SlotReceiver* receiver, bool tell_receiver);

  std::list<Entry> connections_;
  int emitting_ = 0;
  std::shared_ptr<bool> alive_;
};

// A connection that calls a member function with the signal's arguments.
template <class... Args>
class SlotConnectionOf : public SlotConnection {
 public:
  virtual void Invoke(Args... args) = 0;
};

// The receiver is kept as its SlotReceiver base and reached as a Receiver
// only when called: a receiver's copy is connected while only its base is
// made (SlotReceiver's copy constructor), and is whole by the time a signal
// calls it.
template <class Receiver, class... Args>
class MemberConnection final : public SlotConnectionOf<Args...> {
 public:
  using Member = void (Receiver::*)(Args...);
  MemberConnection(SlotReceiver* receiver, Member member) : receiver_(receiver), member_(member) {}
  SlotReceiver* GetReceiver() const override { return receiver_; }
  void Invoke(Args... args) override { (static_cast<Receiver*>(receiver_)->*member_)(args...); }
  SlotConnection* Clone() const override { return new MemberConnection(receiver_, member_); }
  SlotConnection* Duplicate(SlotReceiver* receiver) const override { return new MemberConnection(receiver, member_); }

 private:
  SlotReceiver* receiver_;
  Member member_;
};

// A signal with its argument list.
template <class... Args>
class Signal : public SignalBase {
 public:
  Signal() = default;
  // A copy holds the same connections.
  Signal(const Signal& other) : SignalBase() { CopyConnections(other); }
  Signal& operator=(const Signal& other) {
    if (this != &other) {
      DisconnectAll();
      CopyConnections(other);
    }
    return *this;
  }

  // Appends a connection; the same receiver and member twice gives two.
  template <class Receiver>
  void Connect(Receiver* receiver, void (Receiver::*member)(Args...)) {
    static_assert(std::is_base_of_v<SlotReceiver, Receiver>, "receivers derive from SlotReceiver");
    if (!receiver || !member) return;
    Lock();
    Append(new MemberConnection<Receiver, Args...>(receiver, member));
    Unlock();
  }

  // Calls every connection in connection order.
  void Emit(Args... args) {
    Lock();
    const bool alive = ForEachConnection([&](SlotConnection* connection) {
      static_cast<SlotConnectionOf<Args...>*>(connection)->Invoke(args...);
    });
    if (alive) Unlock();
  }
  void operator()(Args... args) { Emit(args...); }
};

// ---- implementation of the template part -----------------------------------

template <class Call>
bool SignalBase::ForEachConnection(Call&& call) {
  const std::shared_ptr<bool> alive = alive_;
  ++emitting_;
  for (auto it = connections_.begin(); it != connections_.end();) {
    auto current = it++;
    if (!current->live) continue;
    call(current->connection.get());
    if (!*alive) return false;
  }
  --emitting_;
  Purge();
  return true;
}

}  // namespace engine
