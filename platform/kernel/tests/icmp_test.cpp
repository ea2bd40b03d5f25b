/*
 * Tests ICMP echo in layers: address parsing, building and reading packets, then the IcmpSendEcho
 * calls on top. The packet tests work on byte strings assembled by the helpers here and need no
 * network. The IcmpEcho fixture installs a factory for a scripted transport before it opens a
 * handle, so each send takes a prepared answer and leaves its request behind for inspection. The
 * final loopback test uses a real socket and is skipped where none can be opened.
 */
#include "platform/kernel/icmp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/module.h"
#include "platform/kernel/pipe.h"

namespace icmp = platform::icmp;

namespace {

TEST(IcmpAddresses, OnlyFullDottedQuadsParse) {
  struct Case {
    const char* text;
    bool ok;
    // The parser yields network byte order; the checks convert with ntohl so that the table reads
    // the same on any host.
    uint32_t host_order;
  } cases[] = {
      {"1.2.3.4", true, 0x01020304},     {"0.0.0.0", true, 0},
      {"255.255.255.255", true, ~0u},    {"192.168.10.200", true, 0xC0A80AC8},
      {"1.2.3", false, 0},               {"1.2.3.4.5", false, 0},
      {"256.1.1.1", false, 0},           {"01.2.3.4", false, 0},
      {" 1.2.3.4", false, 0},            {"1.2.3.4 ", false, 0},
      {"1..2.3", false, 0},              {"1.2.3.1234", false, 0},
      {"update.example", false, 0},      {"", false, 0},
      {"0x7f.0.0.1", false, 0},          {"-1.2.3.4", false, 0},
  };
  for (const Case& c : cases) {
    IPAddr address = 12345;
    EXPECT_EQ(icmp::ParseIpv4(c.text, &address), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ntohl(address), c.host_order) << c.text;
    }
  }
  EXPECT_EQ(icmp::InetAddr("10.0.0.1"), htonl(0x0A000001));
  // InetAddr signals failure with INADDR_NONE, the same bits as 255.255.255.255. ParseIpv4 returns
  // success separately and so keeps the two apart.
  EXPECT_EQ(icmp::InetAddr("1.2.3"), INADDR_NONE);
  EXPECT_EQ(icmp::InetAddr(nullptr), INADDR_NONE);
}

TEST(IcmpPackets, EchoRequestCarriesItsChecksum) {
  // The checksum adds 16-bit words, so an empty, an even and an odd length are tried; with 17
  // bytes the last one has no partner.
  for (const std::string& payload : {std::string(), std::string(16, 'z'), std::string(17, 'z')}) {
    std::string packet = icmp::BuildEchoRequest(0x1234, 0xABCD, payload);
    ASSERT_EQ(packet.size(), 8 + payload.size());
    EXPECT_EQ(static_cast<uint8_t>(packet[0]), 8);
    // Identifier and sequence number are stored high byte first, whatever the byte order of the
    // host.
    EXPECT_EQ(packet.substr(4, 4), "\x12\x34\xAB\xCD");
    // A packet with a correct checksum sums to zero.
    EXPECT_EQ(icmp::InternetChecksum(reinterpret_cast<const uint8_t*>(packet.data()), packet.size()), 0);
  }
}

TEST(IcmpPackets, ErrorStatuses) {
  // Code 13 of type 3 has no row of its own in the status codes and falls back to host
  // unreachable; a type that is no error of the echo, such as 5, gives the general failure.
  struct Case {
    uint8_t type, code;
    ULONG status;
  } cases[] = {
      {3, 0, IP_DEST_NET_UNREACHABLE},  {3, 1, IP_DEST_HOST_UNREACHABLE}, {3, 2, IP_DEST_PROT_UNREACHABLE},
      {3, 3, IP_DEST_PORT_UNREACHABLE}, {3, 4, IP_PACKET_TOO_BIG},         {3, 13, IP_DEST_HOST_UNREACHABLE},
      {11, 0, IP_TTL_EXPIRED_TRANSIT},  {11, 1, IP_TTL_EXPIRED_REASSEM},   {12, 0, IP_PARAM_PROBLEM},
      {4, 0, IP_SOURCE_QUENCH},         {5, 1, IP_GENERAL_FAILURE},
  };
  for (const Case& c : cases) EXPECT_EQ(icmp::StatusOfIcmpError(c.type, c.code), c.status) << int(c.type) << "/" << int(c.code);
}

// IPv4 header (20 bytes) with protocol ICMP, the given TTL and source.
std::string IpHeader(uint8_t ttl, uint32_t source_host_order) {
  std::string h(20, '\0');
  // Version 4 and a header length of 5 words, which is 20 bytes. Byte 8 is the TTL, byte 9 the
  // protocol and bytes 12 to 15 the source; the total length and checksum stay 0, so the reader
  // cannot depend on them.
  h[0] = 0x45;
  h[8] = static_cast<char>(ttl);
  h[9] = 1;
  uint32_t source = htonl(source_host_order);
  std::memcpy(h.data() + 12, &source, 4);
  return h;
}

std::string EchoReply(uint16_t id, uint16_t seq, const std::string& payload) {
  std::string p = icmp::BuildEchoRequest(id, seq, payload);
  // Turns the request into a reply by changing type 8 to 0. The checksum stays that of the
  // request, so a reader that verified it would need it recomputed here.
  p[0] = 0;
  return p;
}

std::string IcmpError(uint8_t type, uint8_t code, uint16_t id, uint16_t seq) {
  std::string p(8, '\0');
  p[0] = static_cast<char>(type);
  p[1] = static_cast<char>(code);
  // An error quotes the IP header and the first 8 bytes of the packet that caused it. Those 8
  // bytes hold the identifier and sequence number, the only link back to our request.
  return p + IpHeader(64, 0x0A000001) + icmp::BuildEchoRequest(id, seq, "zzzzzzzz").substr(0, 8);
}

icmp::Answer Read(const std::string& packet, bool with_ip, uint16_t id, uint16_t seq, bool match_id,
                  icmp::EchoReply* reply) {
  return icmp::ReadAnswer(reinterpret_cast<const uint8_t*>(packet.data()), packet.size(), with_ip, id, seq, match_id,
                          reply);
}

TEST(IcmpPackets, AnswersAreMatchedToOurRequest) {
  using icmp::Answer;
  const std::string ip = IpHeader(57, 0x7F000001);
  // Every row is read as an answer to identifier 7, sequence 3. Without match_id only the sequence
  // number has to agree, so the datagram reply is accepted although its identifier is 999.
  struct Case {
    const char* what;
    std::string packet;
    bool with_ip;
    bool match_id;
    Answer answer;
    ULONG status;
  } cases[] = {
      {"raw reply", ip + EchoReply(7, 3, "zzzz"), true, true, Answer::Reply, IP_SUCCESS},
      {"datagram reply, id rewritten", EchoReply(999, 3, "zzzz"), false, false, Answer::Reply, IP_SUCCESS},
      {"reply of another echo", ip + EchoReply(7, 2, "zzzz"), true, true, Answer::Unrelated, 0},
      {"reply of another process", ip + EchoReply(8, 3, "zzzz"), true, true, Answer::Unrelated, 0},
      {"our own request on loopback", ip + icmp::BuildEchoRequest(7, 3, "zzzz"), true, true, Answer::Unrelated, 0},
      {"host unreachable", ip + IcmpError(3, 1, 7, 3), true, true, Answer::Error, IP_DEST_HOST_UNREACHABLE},
      {"fragmentation needed", ip + IcmpError(3, 4, 7, 3), true, true, Answer::Error, IP_PACKET_TOO_BIG},
      {"time exceeded", ip + IcmpError(11, 0, 7, 3), true, true, Answer::Error, IP_TTL_EXPIRED_TRANSIT},
      {"error about another echo", ip + IcmpError(3, 1, 7, 4), true, true, Answer::Unrelated, 0},
      {"not ICMP", std::string("\x45") + std::string(8, '\0') + "\x06" + std::string(10, '\0') + EchoReply(7, 3, ""),
       true, true, Answer::Unrelated, 0},
  };
  for (const Case& c : cases) {
    icmp::EchoReply reply;
    EXPECT_EQ(Read(c.packet, c.with_ip, 7, 3, c.match_id, &reply), c.answer) << c.what;
    if (c.answer == Answer::Unrelated) continue;
    EXPECT_EQ(reply.status, c.status) << c.what;
    if (c.answer == Answer::Reply) {
      EXPECT_EQ(reply.payload, "zzzz") << c.what;
    }
    // TTL and sender come from the outer IP header. Error rows prove it is not the quoted one,
    // which has TTL 64 and another source address.
    if (c.with_ip) {
      EXPECT_EQ(reply.ttl, 57) << c.what;
      EXPECT_EQ(ntohl(reply.from), 0x7F000001u) << c.what;
    }
  }
}

TEST(IcmpPackets, TruncatedPacketsAreNeverAnAnswer) {
  const std::string ip = IpHeader(64, 0x7F000001);
  // The reply has no payload on purpose: a cut inside a payload would still leave a complete
  // reply. As built, the packets are 28 and 56 bytes long and no shorter prefix is whole.
  for (const std::string& full : {ip + EchoReply(7, 3, ""), ip + IcmpError(3, 1, 7, 3)}) {
    for (size_t cut = 0; cut < full.size(); ++cut) {
      std::string part = full.substr(0, cut);
      std::vector<uint8_t> exact(part.begin(), part.end());  // no bytes to read past
      icmp::EchoReply reply;
      EXPECT_EQ(icmp::ReadAnswer(exact.data(), exact.size(), true, 7, 3, true, &reply), icmp::Answer::Unrelated)
          << cut;
    }
  }
}

// A transport that records requests and answers from a script.
struct ScriptedTransport : icmp::EchoTransport {
  // The transport is handed over as a unique_ptr, so the test keeps this shared part to fill in
  // answers and read requests.
  struct Shared {
    std::vector<icmp::EchoRequest> requests;
    std::vector<icmp::EchoReply> answers;
  };
  explicit ScriptedTransport(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}
  icmp::EchoReply Echo(const icmp::EchoRequest& request) override {
    shared->requests.push_back(request);
    // Answers are used in order, one per request. front() on an empty vector is undefined, so a
    // test must queue an answer for each send that gets this far.
    icmp::EchoReply next = shared->answers.front();
    shared->answers.erase(shared->answers.begin());
    return next;
  }
  std::shared_ptr<Shared> shared;
};

struct IcmpEcho : ::testing::Test {
  void SetUp() override {
    // Must come before IcmpCreateFile, which asks the factory for a transport and fails if it gets
    // none.
    icmp::SetTransportFactory([this] { return std::make_unique<ScriptedTransport>(script); });
    handle = IcmpCreateFile();
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    IcmpCloseHandle(handle);
    // The factory captured this fixture and must not be called after it is destroyed.
    icmp::SetTransportFactory(nullptr);
  }
  DWORD Send(DWORD reply_size, UCHAR flags = IP_FLAG_DF) {
    IP_OPTION_INFORMATION options{255, 0, flags, 0, nullptr};
    // The nonzero filler keeps bytes that were never written from passing as zeros.
    buffer.assign(reply_size, 0x55);
    return IcmpSendEcho(handle, icmp::InetAddr("10.1.2.3"), data, sizeof(data), &options, buffer.data(), reply_size,
                        1000);
  }
  // Points into buffer, so the next Send, which refills it, ends its validity.
  ICMP_ECHO_REPLY* Record() { return reinterpret_cast<ICMP_ECHO_REPLY*>(buffer.data()); }

  std::shared_ptr<ScriptedTransport::Shared> script = std::make_shared<ScriptedTransport::Shared>();
  HANDLE handle = INVALID_HANDLE_VALUE;
  char data[16] = {'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
  std::vector<uint8_t> buffer;
};

TEST_F(IcmpEcho, AReplyFillsTheRecord) {
  // The fields are status, sender, round trip time, TTL and payload; 40 and 52 must reappear in
  // the record.
  script->answers.push_back({IP_SUCCESS, icmp::InetAddr("10.1.2.3"), 40, 52, std::string(16, 'z')});
  ASSERT_EQ(Send(sizeof(ICMP_ECHO_REPLY) + 16 + 8), 1u);
  ASSERT_EQ(script->requests.size(), 1u);
  const icmp::EchoRequest& sent = script->requests[0];
  EXPECT_EQ(sent.destination, icmp::InetAddr("10.1.2.3"));
  EXPECT_EQ(sent.payload, std::string(16, 'z'));
  EXPECT_EQ(sent.ttl, 255);
  EXPECT_TRUE(sent.dont_fragment);
  EXPECT_EQ(sent.timeout_ms, 1000u);

  ICMP_ECHO_REPLY* record = Record();
  EXPECT_EQ(record->Status, IP_SUCCESS);
  EXPECT_EQ(record->Address, icmp::InetAddr("10.1.2.3"));
  EXPECT_EQ(record->RoundTripTime, 40u);
  EXPECT_EQ(record->Options.Ttl, 52);
  ASSERT_EQ(record->DataSize, 16);
  // Data points into the caller's own buffer, directly behind the record.
  EXPECT_EQ(record->Data, buffer.data() + sizeof(ICMP_ECHO_REPLY));
  EXPECT_EQ(std::memcmp(record->Data, data, 16), 0);
}

TEST_F(IcmpEcho, FailuresAreReportedThroughTheLastError) {
  for (ULONG status : {IP_REQ_TIMED_OUT, IP_PACKET_TOO_BIG, IP_DEST_HOST_UNREACHABLE}) {
    script->answers.push_back({status, 0, 0, 0, ""});
    SetLastError(0);
    // The count returned is 0, yet the record is still filled in, so the status can be read there
    // as well as from the last error.
    EXPECT_EQ(Send(sizeof(ICMP_ECHO_REPLY) + 24, 0), 0u);
    EXPECT_EQ(GetLastError(), status);
    EXPECT_EQ(Record()->Status, status);
    EXPECT_FALSE(script->requests.back().dont_fragment);
  }
}

TEST_F(IcmpEcho, SmallReplyBuffers) {
  // Echoed data is cut to what fits behind the record.
  script->answers.push_back({IP_SUCCESS, 0, 1, 64, std::string(16, 'z')});
  ASSERT_EQ(Send(sizeof(ICMP_ECHO_REPLY) + 4), 1u);
  // 16 bytes came back but only 4 fit, and DataSize gives the shortened length.
  EXPECT_EQ(Record()->DataSize, 4);
  // A buffer without room for the record is refused before anything is sent.
  EXPECT_EQ(Send(sizeof(ICMP_ECHO_REPLY) - 1), 0u);
  EXPECT_EQ(GetLastError(), IP_BUF_TOO_SMALL);
  // Still one request, the one from the first send. No second answer is queued, so reaching the
  // transport would have been an error.
  EXPECT_EQ(script->requests.size(), 1u);
}

TEST_F(IcmpEcho, HandlesAreChecked) {
  char reply[sizeof(ICMP_ECHO_REPLY) + 32];
  EXPECT_EQ(IcmpSendEcho(0x7FFFFFF0, 0, data, sizeof(data), nullptr, reply, sizeof(reply), 10), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A live handle of another kind: being in the handle table is not enough, the kind must fit too.
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, 0, 0, 1);
  EXPECT_EQ(IcmpSendEcho(port, 0, data, sizeof(data), nullptr, reply, sizeof(reply), 10), 0u);
  EXPECT_FALSE(IcmpCloseHandle(port));
  // The refused IcmpCloseHandle left the port open.
  CloseHandle(port);

  // The fixture's own handle got its transport earlier and is not affected, so TearDown can still
  // close it.
  icmp::SetTransportFactory([] { return std::unique_ptr<icmp::EchoTransport>(); });
  EXPECT_EQ(IcmpCreateFile(), INVALID_HANDLE_VALUE);  // not ready
}

TEST(IcmpSockets, FoundByNameInTheSystemLibrary) {
  HMODULE library = LoadLibraryA("icmp.dll");
  ASSERT_NE(library, 0u);
  // Comparing addresses shows that lookup by name leads to the same functions that are called
  // directly elsewhere.
  EXPECT_EQ(GetProcAddress(library, "IcmpCreateFile"), reinterpret_cast<FARPROC>(&IcmpCreateFile));
  EXPECT_EQ(GetProcAddress(library, "IcmpCloseHandle"), reinterpret_cast<FARPROC>(&IcmpCloseHandle));
  EXPECT_EQ(GetProcAddress(library, "IcmpSendEcho"), reinterpret_cast<FARPROC>(&IcmpSendEcho));
  FreeLibrary(library);
}

TEST(IcmpSockets, EchoToLoopback) {
  HANDLE handle = IcmpCreateFile();
  // Hosts may deny ICMP sockets to ordinary processes, which says nothing about this code.
  if (handle == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no ICMP socket allowed here";
  char data[16];
  std::memset(data, 'z', sizeof(data));
  IP_OPTION_INFORMATION options{255, 0, IP_FLAG_DF, 0, nullptr};
  std::vector<uint8_t> reply(sizeof(ICMP_ECHO_REPLY) + 64);
  ASSERT_EQ(IcmpSendEcho(handle, icmp::InetAddr("127.0.0.1"), data, sizeof(data), &options, reply.data(),
                         static_cast<DWORD>(reply.size()), 1000),
            1u)
      << GetLastError();
  auto* record = reinterpret_cast<ICMP_ECHO_REPLY*>(reply.data());
  EXPECT_EQ(record->Address, icmp::InetAddr("127.0.0.1"));
  EXPECT_EQ(record->DataSize, 16);
  EXPECT_EQ(std::memcmp(record->Data, data, 16), 0);
  EXPECT_GT(record->Options.Ttl, 0);

  // More than an IP packet can carry with "do not fragment" set.
  std::vector<char> huge(65535, 'z');
  // 65535 bytes of data plus 8 of ICMP and 20 of IP header make 65563, above the 65535 an IPv4
  // packet can hold.
  EXPECT_EQ(IcmpSendEcho(handle, icmp::InetAddr("127.0.0.1"), huge.data(), 65535, &options, reply.data(),
                         static_cast<DWORD>(reply.size()), 1000),
            0u);
  EXPECT_EQ(GetLastError(), IP_PACKET_TOO_BIG);
  EXPECT_TRUE(IcmpCloseHandle(handle));
}

}  // namespace
