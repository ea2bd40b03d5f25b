#include "protocol/shared_store_client.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(SharedStoreClient, LoadsTheStoreAndRefusesOtherLibraries) {
  const std::string bin = outside_test::WorkDir() + "/Bin/";
  protocol::SharedStoreClient client;
  EXPECT_EQ(client.Load((bin + "NoSuchLibrary.so").c_str()), 0);
  EXPECT_EQ(client.Load(nullptr), 0);
  EXPECT_FALSE(client.loaded());
  // A library without RMQInterface is of no use.
  EXPECT_EQ(client.Load((bin + "Network.so").c_str()), 0);
  EXPECT_FALSE(client.loaded());
  ASSERT_EQ(client.Load((bin + "Shared.so").c_str()), 1);
  ASSERT_NE(client.store(), nullptr);
  const int entry = client.store()->Create("shared-store-client-test", 660, 0);
  ASSERT_GE(entry, 0);
  EXPECT_EQ(client.store()->GetSize(entry), 660);
  client.store()->Delete(entry);
  client.Unload();
  EXPECT_FALSE(client.loaded());
  EXPECT_EQ(client.store(), nullptr);
}

}  // namespace
