#include "login_peer_setup.h"

#include <zlib.h>

#include <cstring>

#include "platform/user/winuser.h"
#include "signin/HardwareText.h"
#include "signin/PushedFiles.h"

namespace signin_test {

peers::LoginPeerConfig PlayerLoginConfig() {
  peers::LoginPeerConfig c;
  c.agents = {{1, "http://127.0.0.1/one/"}, {2, "http://127.0.0.1/two/"}};
  c.player.number_id = 4242;
  c.player.account = "Player1";
  c.player.pt_id = "pt-7";
  c.player.nickname = "昵称";
  c.player.sex = 1;
  c.player.flags = 0x30;
  c.player.session = peers::Bytes(16, 0xAB);
  c.player.values[0] = 41, c.player.values[4] = 45;
  c.player.result_word = "NewPlayer";
  c.player.vip_level = 6;
  c.player.area_type_id = 4;
  c.player.further = "more";
  c.player.vip_time = 99;
  c.props[0] = 11, c.props[1] = 12, c.props[2] = 13;
  std::string machine;
  AppendHardwareTextWithMac(machine);
  c.expect.account = "player1";
  c.expect.password = "secret1";
  c.expect.machine_text = machine;
  c.expect.login_type = 1, c.expect.area_id = 3, c.expect.area_type_id = 4;
  c.expect.system = 100;
  c.expect.screen_width = static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN));
  c.expect.screen_height = static_cast<uint32_t>(GetSystemMetrics(SM_CYSCREEN));
  c.expect.ad = 0;
  return c;
}

peers::LoginFile ListFile(uint16_t id, const std::string& name, const std::string& xml, uint8_t digest) {
  uLongf size = compressBound(xml.size());
  peers::Bytes data(size);
  compress(data.data(), &size, reinterpret_cast<const Bytef*>(xml.data()), xml.size());
  data.resize(size);
  return peers::LoginFile{id, name, data, peers::Bytes(16, digest), static_cast<uint32_t>(size),
                          static_cast<uint32_t>(xml.size())};
}

std::string HeaderAndBytes(const peers::LoginFile& file) {
  Protocol::V10::FileVersionEntry e{};
  std::memcpy(e.md5, file.md5.data(), 16);
  e.compressed_size = file.compressed_size;
  e.size = file.size;
  e.file_id = file.id;
  std::strncpy(e.name, file.name.c_str(), sizeof e.name - 1);
  const auto header = signin::FileHeaderImage(e);
  return std::string(header.begin(), header.end()) + std::string(file.data.begin(), file.data.end());
}

std::string CatalogXml(int port) {
  const std::string p = std::to_string(port);
  return "<Catalog><WebURL/><LobbyServer><Server id=\"9\" name=\"新区\" ip=\"127.0.0.1\" port=\"" + p +
         "\" areaid=\"3\" areatypeid=\"4\"/></LobbyServer><TestServer><Server id=\"1\" ip=\"127.0.0.1\" port=\"" + p +
         "\" name=\"t\"/></TestServer><Servers><Server id=\"5\" ip=\"g5\" port=\"9\"/></Servers></Catalog>";
}

}  // namespace signin_test
