#include "engine/signal/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Signal;
using engine::SignalBase;
using engine::SlotReceiver;

// A receiver that logs every call as "<name>:<value>".
struct Recorder : SlotReceiver {
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
  void OnOther(int value) { log->push_back(name + "/other:" + std::to_string(value)); }
  void OnPair(int id, const char* text) { log->push_back(name + ":" + std::to_string(id) + text); }
  std::string name;
  std::vector<std::string>* log;
};

bool HasSender(const SlotReceiver& receiver, const SignalBase* signal) {
  return receiver.Senders().count(const_cast<SignalBase*>(signal)) != 0;
}

TEST(SignalSlot, EmitCallsConnectionsInOrderWithTheArguments) {
  std::vector<std::string> log;
  Recorder a("a", &log), b("b", &log);
  Signal<int, const char*> signal;
  signal.Connect(&b, &Recorder::OnPair);
  signal.Connect(&a, &Recorder::OnPair);
  signal.Emit(11050, "x");
  EXPECT_EQ(log, (std::vector<std::string>{"b:11050x", "a:11050x"}));
  EXPECT_TRUE(HasSender(a, &signal));
  EXPECT_TRUE(HasSender(b, &signal));
}

TEST(SignalSlot, ConnectingOneReceiverTwiceGivesTwoCallsPerEmit) {
  std::vector<std::string> log;
  Recorder a("a", &log);
  Signal<int> signal;
  signal.Connect(&a, &Recorder::OnValue);
  signal.Connect(&a, &Recorder::OnValue);
  signal.Emit(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1"}));
  EXPECT_EQ(signal.ConnectionCount(), 2u);
  EXPECT_EQ(a.Senders().size(), 1u);
}

TEST(SignalSlot, DestroyingAReceiverRemovesItsConnectionsFromEverySignal) {
  std::vector<std::string> log;
  Recorder keep("keep", &log);
  Signal<int> first, second;
  {
    Recorder gone("gone", &log);
    first.Connect(&gone, &Recorder::OnValue);
    first.Connect(&keep, &Recorder::OnValue);
    second.Connect(&gone, &Recorder::OnOther);
    second.Connect(&gone, &Recorder::OnValue);
  }
  EXPECT_EQ(first.ConnectionCount(), 1u);
  EXPECT_EQ(second.ConnectionCount(), 0u);
  first.Emit(2);
  second.Emit(3);
  EXPECT_EQ(log, (std::vector<std::string>{"keep:2"}));
}

TEST(SignalSlot, DestroyingASignalRemovesItFromEveryReceiversSet) {
  std::vector<std::string> log;
  Recorder a("a", &log), b("b", &log);
  Signal<int> stays;
  stays.Connect(&a, &Recorder::OnValue);
  {
    Signal<int> gone;
    gone.Connect(&a, &Recorder::OnValue);
    gone.Connect(&b, &Recorder::OnValue);
    EXPECT_EQ(a.Senders().size(), 2u);
  }
  EXPECT_EQ(a.Senders(), (std::set<SignalBase*>{&stays}));
  EXPECT_TRUE(b.Senders().empty());
}

TEST(SignalSlot, DisconnectAllClearsBothSides) {
  std::vector<std::string> log;
  Recorder a("a", &log), b("b", &log);
  Signal<int> s1, s2;
  s1.Connect(&a, &Recorder::OnValue);
  s1.Connect(&b, &Recorder::OnValue);
  s2.Connect(&a, &Recorder::OnValue);

  s1.DisconnectAll();  // the signal side
  EXPECT_EQ(s1.ConnectionCount(), 0u);
  EXPECT_FALSE(HasSender(a, &s1));
  EXPECT_TRUE(b.Senders().empty());

  a.DisconnectAll();  // the receiver side
  EXPECT_TRUE(a.Senders().empty());
  EXPECT_EQ(s2.ConnectionCount(), 0u);
  s1.Emit(1);
  s2.Emit(2);
  EXPECT_TRUE(log.empty());

  // A cleared signal takes new connections (the room re-binds this way).
  s1.Connect(&b, &Recorder::OnValue);
  s1.Emit(3);
  EXPECT_EQ(log, (std::vector<std::string>{"b:3"}));
}

TEST(SignalSlot, CopiesOfReceiversAndSignalsHoldTheSameConnections) {
  std::vector<std::string> log;
  Recorder a("a", &log);
  Signal<int> signal;
  signal.Connect(&a, &Recorder::OnValue);
  signal.Connect(&a, &Recorder::OnOther);

  Recorder copy(a);  // SlotDuplicate: one copy per connection of the original
  copy.name = "copy";
  EXPECT_TRUE(HasSender(copy, &signal));
  Signal<int> cloned(signal);
  EXPECT_TRUE(HasSender(a, &cloned));

  signal.Emit(1);
  cloned.Emit(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a/other:1", "copy:1", "copy/other:1",  //
                                           "a:2", "a/other:2", "copy:2", "copy/other:2"}));
}

// Slots that change the connections while a signal is being emitted.
struct Mutator : SlotReceiver {
  std::vector<std::string>* log = nullptr;
  std::unique_ptr<Recorder> victim;            // destroyed by OnKill
  std::unique_ptr<Signal<int>> owned_signal;   // destroyed by OnDestroySignal
  Signal<int>* watched = nullptr;
  void OnKill(int) {
    log->push_back("kill");
    victim.reset();
  }
  void OnDestroySignal(int) {
    log->push_back("destroy");
    owned_signal.reset();
  }
  void OnLeave(int) {
    log->push_back("leave");
    watched->Disconnect(this);
  }
};

TEST(SignalSlot, EmitSurvivesSlotsThatDestroyReceiversOrTheSignal) {
  std::vector<std::string> log;
  Mutator m;
  m.log = &log;
  m.victim = std::make_unique<Recorder>("victim", &log);
  Recorder after("after", &log);

  Signal<int> signal;
  m.watched = &signal;
  signal.Connect(&m, &Mutator::OnKill);
  signal.Connect(m.victim.get(), &Recorder::OnValue);  // destroyed before its turn
  signal.Connect(&m, &Mutator::OnLeave);
  signal.Connect(&after, &Recorder::OnValue);
  signal.Emit(5);
  EXPECT_EQ(log, (std::vector<std::string>{"kill", "leave", "after:5"}));
  EXPECT_EQ(signal.ConnectionCount(), 1u);  // only "after" is left
  EXPECT_TRUE(m.Senders().empty());

  log.clear();
  m.owned_signal = std::make_unique<Signal<int>>();
  m.owned_signal->Connect(&m, &Mutator::OnDestroySignal);
  m.owned_signal->Connect(&after, &Recorder::OnValue);  // never reached
  m.owned_signal->Emit(6);
  EXPECT_EQ(log, (std::vector<std::string>{"destroy"}));
  EXPECT_EQ(after.Senders(), (std::set<SignalBase*>{&signal}));
}

}  // namespace
