// The room's side of the start record for the tests, as a process of its
// own: publishes a sample record under the key, makes entries of 659 and
// 661 bytes beside it, says "ready" and then answers "find <key>" with the
// entry's size, size field and session ("none" when there is no entry)
// until "quit" or the end of its input. Its entries live while it does.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "protocol/shared_store_client.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  protocol::SharedStoreClient room;
  if (room.Load(argv[1]) != 1) return 3;
  const std::string key = argv[2];
  protocol::LaunchBlock block;
  std::strcpy(block.host, "127.0.0.1");
  std::strcpy(block.port, "40123");
  block.room_id = 7, block.area_id = 2, block.number_id = 4242;
  std::strcpy(block.session, "fedcba9876543210fedcba9876543210");
  std::strcpy(block.game_title, "斗地主");
  std::strcpy(block.room_title, "新手房");
  room.SetLaunchBlock(block);
  if (room.PublishLaunchBlock(key.c_str()) != 1) return 4;
  for (int size : {659, 661}) {
    const int entry = room.store()->Create((key + "." + std::to_string(size)).c_str(), size, 0);
    if (entry < 0) return 5;
    std::memset(room.store()->GetData(entry), 'x', static_cast<size_t>(size));
  }
  std::cout << "ready" << std::endl;
  std::string command, name;
  while (std::cin >> command && command == "find" && std::cin >> name) {
    SharedStore* store = room.store();
    const int entry = store->Find(name.c_str());
    if (entry < 0) {
      std::cout << "none" << std::endl;
      continue;
    }
    protocol::LaunchBlock found;
    const int size = store->GetSize(entry);
    if (size == static_cast<int>(protocol::kLaunchBlockSize) &&
        protocol::ReadLaunchBlock(store->GetData(entry), protocol::kLaunchBlockSize, &found)) {
      std::cout << size << " " << found.size << " " << found.session << std::endl;
    } else {
      std::cout << size << std::endl;
    }
  }
  return 0;
}
