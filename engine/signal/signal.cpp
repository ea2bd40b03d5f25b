/*
 * Keeps both ends of signal connections in step: a signal lists its connections, and a receiver
 * holds the set of signals that point at it. Append fills both sides, and whichever end goes first
 * tells the other, so neither keeps a dangling pointer. Removal marks an entry as not live, and
 * Purge erases it once no emission is running.
 */
#include "engine/signal/signal.h"

namespace engine {

// ---- SlotReceiver -----------------------------------------------------------

SlotReceiver::SlotReceiver(const SlotReceiver& other) {
  // Each sender appends copies for this receiver and registers itself.
  const std::set<SignalBase*> senders = other.senders_;
  for (SignalBase* signal : senders) signal->SlotDuplicate(&other, this);
}

SlotReceiver::~SlotReceiver() { DisconnectAll(); }

void SlotReceiver::AddSender(SignalBase* signal) {
  Lock();
  senders_.insert(signal);
  Unlock();
}

void SlotReceiver::RemoveSender(SignalBase* signal) {
  Lock();
  senders_.erase(signal);
  Unlock();
}

void SlotReceiver::DisconnectAll() {
  Lock();
  // A sender's SlotDisconnect never calls back into this set.
  const std::set<SignalBase*> senders = std::move(senders_);
  senders_.clear();
  for (SignalBase* signal : senders) signal->SlotDisconnect(this);
  Unlock();
}

// ---- SignalBase -------------------------------------------------------------

SignalBase::SignalBase() : alive_(std::make_shared<bool>(true)) {}

SignalBase::~SignalBase() {
  DisconnectAll();
  *alive_ = false;
}

// Takes ownership of the connection. Several connections to one receiver still make a single entry
// in its sender set.
void SignalBase::Append(SlotConnection* connection) {
  SlotReceiver* receiver = connection->GetReceiver();
  connections_.push_back(Entry{std::unique_ptr<SlotConnection>(connection)});
  receiver->AddSender(this);
}

void SignalBase::CopyConnections(const SignalBase& other) {
  Lock();
  for (const Entry& entry : other.connections_) {
    if (entry.live) Append(entry.connection->Clone());
  }
  Unlock();
}

void SignalBase::SlotDisconnect(SlotReceiver* receiver) {
  Lock();
  RemoveMatching(receiver, false);
  Unlock();
}

void SignalBase::SlotDuplicate(const SlotReceiver* from, SlotReceiver* to) {
  Lock();
  // Only the entries present now: the copies appended below are not copied.
  const size_t count = connections_.size();
  // Appending to the list leaves this iterator valid, so the walk can go on while copies are added
  // behind it.
  auto it = connections_.begin();
  for (size_t i = 0; i < count; ++i, ++it) {
    if (it->live && it->connection->GetReceiver() == from) Append(it->connection->Duplicate(to));
  }
  Unlock();
}

void SignalBase::DisconnectAll() {
  Lock();
  for (Entry& entry : connections_) {
    if (!entry.live) continue;
    entry.live = false;
    entry.connection->GetReceiver()->RemoveSender(this);
  }
  Purge();
  Unlock();
}

void SignalBase::Disconnect(SlotReceiver* receiver) {
  Lock();
  RemoveMatching(receiver, true);
  Unlock();
}

size_t SignalBase::ConnectionCount() const {
  size_t count = 0;
  for (const Entry& entry : connections_) count += entry.live ? 1 : 0;
  return count;
}

// Drops every live connection to the receiver. tell_receiver is false when the receiver itself
// started the removal, as it has already emptied its sender set.
void SignalBase::RemoveMatching(SlotReceiver* receiver, bool tell_receiver) {
  bool removed = false;
  for (Entry& entry : connections_) {
    if (entry.live && entry.connection->GetReceiver() == receiver) {
      entry.live = false;
      removed = true;
    }
  }
  if (removed && tell_receiver) receiver->RemoveSender(this);
  Purge();
}

// While emitting_ is above zero the dead entries stay in the list, so an emission's place in it is
// not erased; a later Purge takes them out. Code that walks the list must therefore check live.
void SignalBase::Purge() {
  if (emitting_ > 0) return;
  connections_.remove_if([](const Entry& entry) { return !entry.live; });
}

}  // namespace engine
