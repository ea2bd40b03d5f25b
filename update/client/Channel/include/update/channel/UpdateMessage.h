// The nine update messages between the lobby and the update program: fixed
// blocks of a size and an id (little-endian) and the fields at their
// offsets, each block the one field of one channel data message. Texts are
// GBK arrays zero-filled behind the text; one that fills its array has no
// terminator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace update {

template <size_t N>
struct FixedText {
  std::array<char, N> bytes{};

  // A bounded copy, zero-filled behind it.
  void Set(std::string_view text) {
    bytes.fill(0);
    for (size_t i = 0; i < text.size() && i < N; ++i) bytes[i] = text[i];
  }
  // At most N characters, also without a terminator.
  std::string Get() const {
    size_t length = 0;
    while (length < N && bytes[length] != 0) ++length;
    return std::string(bytes.data(), length);
  }
};

struct AddServerMessage {
  static constexpr int32_t kId = 12817;
  static constexpr int32_t kSize = 1040;
  FixedText<1024> address;
  int32_t type = 0;
  int32_t ping = 0;
  template <class Codec, class Self>
  static void Fields(Codec& c, Self& m) {
    c.Text(8, m.address);
    c.I32(1032, m.type);
    c.I32(1036, m.ping);
  }
};

struct UpdatePackageMessage {
  static constexpr int32_t kId = 12818;
  static constexpr int32_t kSize = 3596;
  int32_t serverType = 0;
  FixedText<256> title;
  FixedText<256> key;
  FixedText<1024> installFolder;
  FixedText<1024> netPath;
  FixedText<1024> localFolder;
  template <class Codec, class Self>
  static void Fields(Codec& c, Self& m) {
    c.I32(8, m.serverType);
    c.Text(12, m.title);
    c.Text(268, m.key);
    c.Text(524, m.installFolder);
    c.Text(1548, m.netPath);
    c.Text(2572, m.localFolder);
  }
};

struct PackageResultMessage {
  static constexpr int32_t kId = 12819;
  static constexpr int32_t kSize = 1548;
  FixedText<256> key;
  FixedText<256> title;
  int32_t outcome = 0;  // 0 success, 1 failed, 2 cancelled
  FixedText<1024> text;
  template <class Codec, class Self>
  static void Fields(Codec& c, Self& m) {
    c.Text(8, m.key);
    c.Text(264, m.title);
    c.I32(520, m.outcome);
    c.Text(524, m.text);
  }
};

struct InstallLobbyMessage {
  static constexpr int32_t kId = 12820;
  static constexpr int32_t kSize = 4128;
  int32_t serverType = 0;
  FixedText<256> title;
  FixedText<256> key;
  FixedText<1024> installFolder;
  FixedText<1024> netPath;
  FixedText<1024> localFolder;
  int32_t kind = 0;
  int32_t mode = 0;  // 1 download only, 2 install only
  int32_t stayOpen = 0;
  FixedText<260> packageName;
  FixedText<260> lobbyPath;
  template <class Codec, class Self>
  static void Fields(Codec& c, Self& m) {
    c.I32(8, m.serverType);
    c.Text(12, m.title);
    c.Text(268, m.key);
    c.Text(524, m.installFolder);
    c.Text(1548, m.netPath);
    c.Text(2572, m.localFolder);
    c.I32(3596, m.kind);
    c.I32(3600, m.mode);
    c.I32(3604, m.stayOpen);
    c.Text(3608, m.packageName);
    c.Text(3868, m.lobbyPath);
  }
};

struct LobbyStatusMessage {
  static constexpr int32_t kId = 12821;
  static constexpr int32_t kSize = 1036;
  int32_t outcome = 0;
  FixedText<1024> text;
  template <class Codec, class Self>
  static void Fields(Codec& c, Self& m) {
    c.I32(8, m.outcome);
    c.Text(12, m.text);
  }
};

// A block of one i32 after the header.
template <int32_t Id>
struct ValueMessage {
  static constexpr int32_t kId = Id;
  static constexpr int32_t kSize = 12;
  int32_t value = 0;
  template <class Codec, class Self>
  static void Fields(Codec& c, Self& m) {
    c.I32(8, m.value);
  }
};
using CloseMessage = ValueMessage<12822>;
using KeyCaseMessage = ValueMessage<12824>;  // non-zero: keys in lower case
using SendValueMessage = ValueMessage<12825>;

struct WindowPosMessage {
  static constexpr int32_t kId = 12823;
  static constexpr int32_t kSize = 32;
  int32_t insertAfter = 0;  // a window or a special handle of SetWindowPos
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t flags = 0;
  template <class Codec, class Self>
  static void Fields(Codec& c, Self& m) {
    c.I32(8, m.insertAfter);
    c.I32(12, m.x);
    c.I32(16, m.y);
    c.I32(20, m.width);
    c.I32(24, m.height);
    c.U32(28, m.flags);
  }
};

// Each block's fields fill it exactly behind the 8-byte header.
static_assert(8 + sizeof(AddServerMessage) == AddServerMessage::kSize);
static_assert(8 + sizeof(UpdatePackageMessage) == UpdatePackageMessage::kSize);
static_assert(8 + sizeof(PackageResultMessage) == PackageResultMessage::kSize);
static_assert(8 + sizeof(InstallLobbyMessage) == InstallLobbyMessage::kSize);
static_assert(8 + sizeof(LobbyStatusMessage) == LobbyStatusMessage::kSize);
static_assert(8 + sizeof(CloseMessage) == CloseMessage::kSize);
static_assert(8 + sizeof(WindowPosMessage) == WindowPosMessage::kSize);
static_assert(8 + sizeof(KeyCaseMessage) == KeyCaseMessage::kSize);
static_assert(8 + sizeof(SendValueMessage) == SendValueMessage::kSize);

// The id at offset 4 of a block, 0 when it is shorter than its header.
int32_t UpdateMessageId(const void* data, size_t size);

namespace detail {

void PutI32(uint8_t* block, size_t offset, uint32_t value);
uint32_t GetI32(const uint8_t* block, size_t offset);

struct Encoder {
  uint8_t* out;
  void I32(size_t offset, int32_t value) { PutI32(out, offset, static_cast<uint32_t>(value)); }
  void U32(size_t offset, uint32_t value) { PutI32(out, offset, value); }
  template <size_t N>
  void Text(size_t offset, const FixedText<N>& text) {
    for (size_t i = 0; i < N; ++i) out[offset + i] = static_cast<uint8_t>(text.bytes[i]);
  }
};

struct Decoder {
  const uint8_t* in;
  void I32(size_t offset, int32_t& value) { value = static_cast<int32_t>(GetI32(in, offset)); }
  void U32(size_t offset, uint32_t& value) { value = GetI32(in, offset); }
  template <size_t N>
  void Text(size_t offset, FixedText<N>& text) {
    for (size_t i = 0; i < N; ++i) text.bytes[i] = static_cast<char>(in[offset + i]);
  }
};

}  // namespace detail

// The block's bytes: size, id, then the fields at their offsets.
template <class Block>
std::vector<uint8_t> EncodeUpdateMessage(const Block& block) {
  std::vector<uint8_t> bytes(Block::kSize, 0);
  detail::PutI32(bytes.data(), 0, Block::kSize);
  detail::PutI32(bytes.data(), 4, static_cast<uint32_t>(Block::kId));
  detail::Encoder encoder{bytes.data()};
  Block::Fields(encoder, block);
  return bytes;
}

// Only a block of exactly its id's size, whose size field says so too.
template <class Block>
bool DecodeUpdateMessage(const void* data, size_t size, Block* block) {
  const auto* in = static_cast<const uint8_t*>(data);
  if (size != static_cast<size_t>(Block::kSize) || detail::GetI32(in, 0) != static_cast<uint32_t>(Block::kSize) ||
      detail::GetI32(in, 4) != static_cast<uint32_t>(Block::kId)) {
    return false;
  }
  detail::Decoder decoder{in};
  Block::Fields(decoder, *block);
  return true;
}

}  // namespace update
