/*
 * Opens addresses through the engine's AddressOpener and checks three traces of each call: the
 * returned bool, the list of opened addresses and the log. A lambda set as the backend plays the
 * device, and its result tells whether the device took the address. An address that fails
 * check_address() reaches neither the backend nor the list. Each test starts its own engine, so
 * list and log begin empty.
 */
#include "wf/device/address_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace wf::device {
namespace {

class OpenerTest : public test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
};

TEST_F(OpenerTest, WebAndStoreAddressesAreLoggedKeptAndHandedToTheDevice) {
  AddressOpener& opener = engine->system<wf::device::AddressOpener>();
  EXPECT_EQ(&engine->system<wf::device::AddressOpener>(), &opener) << "one per engine";
  std::vector<std::string> device;
  // Captures `device` by reference, so the vector has to live as long as the opener may call this.
  opener.set_backend([&](const std::string& address) {
    device.push_back(address);
    return true;
  });
  const std::vector<std::string> addresses{"market://details?id=org.wildfight.game",
                                           "https://example.org/wildfight",
                                           "itms-apps://itunes.apple.com/app/id0000000000"};
  for (const std::string& address : addresses) EXPECT_TRUE(opener.open(address));
  EXPECT_EQ(opener.opened(), addresses);
  EXPECT_EQ(device, addresses);
  EXPECT_EQ(log.count("open market://details?id=org.wildfight.game"), 1);
}

TEST_F(OpenerTest, WithoutADeviceTheAddressIsOnlyRecorded) {
  // No backend is set here, and open() still reports success.
  EXPECT_TRUE(engine->system<wf::device::AddressOpener>().open("http://example.org"));
  EXPECT_EQ(engine->system<wf::device::AddressOpener>().opened(),
            std::vector<std::string>{"http://example.org"});
  EXPECT_EQ(log.count("open http://example.org"), 1);
}

TEST_F(OpenerTest, UnsafeAddressesAreRefused) {
  AddressOpener& opener = engine->system<wf::device::AddressOpener>();
  bool reached_device = false;
  // The assignment is also the returned value, so one expression notes the call and reports
  // success.
  opener.set_backend([&](const std::string&) { return reached_device = true; });
  // The rows cover other schemes, a missing scheme, a space, a line break, nothing after the
  // scheme, an empty string and a leading dash.
  for (const char* address :
       {"file:///etc/passwd", "javascript:alert(1)", "no scheme at all", "https://example.org/a b",
        "https://example.org/\n--flag", "https:", "", "-https://x"}) {
    EXPECT_FALSE(opener.open(address)) << address;
    // A non-empty result is the reason for refusing.
    EXPECT_FALSE(check_address(address).empty()) << address;
  }
  EXPECT_FALSE(reached_device);
  EXPECT_TRUE(opener.opened().empty());
  EXPECT_EQ(log.count("not opening \"file:///etc/passwd\": only http, https, market and itms-apps "
                      "addresses are opened"),
            1);
}

TEST_F(OpenerTest, ADeviceThatFailsIsReported) {
  AddressOpener& opener = engine->system<wf::device::AddressOpener>();
  opener.set_backend([](const std::string&) { return false; });
  EXPECT_FALSE(opener.open("https://example.org"));
  EXPECT_EQ(log.count("the device could not open https://example.org"), 1);
}

}  // namespace
}  // namespace wf::device
