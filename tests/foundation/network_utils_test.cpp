/*
 * Checks which addresses count as private, which own address is offered to others, and how a typed
 * address becomes a host and port or an error key. ParseEndpoint serves two tests: one feeds it a
 * table of typed text, the other uses it to confirm that the machine's own address is well formed.
 */
#include "foundation/network_utils.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(NetworkUtils, PrivateAddresses) {
  // The 172 addresses are private from 172.16 to 172.31, hence the values on both sides of the
  // limits. "10..0.1" passes although malformed: the range is judged here, not the form.
  for (const char* address : {"10.1.2.3", "192.168.0.7", "172.16.0.1", "172.31.255.255", "10..0.1"})
    EXPECT_TRUE(NetworkUtils::IsPrivateIP(address)) << address;
  for (const char* address : {"172.15.0.1", "172.32.0.1", "192.169.0.1", "8.8.8.8", "", "192", "x.168.0.1"})
    EXPECT_FALSE(NetworkUtils::IsPrivateIP(address)) << address;
}

TEST(NetworkUtils, OwnAddressIsOneOthersCanReach) {
  std::string address = NetworkUtils::GetIP();
  if (address.empty()) GTEST_SKIP() << "this machine has no network";
  EXPECT_TRUE(NetworkUtils::ParseEndpoint(address)) << address;
  EXPECT_FALSE(address.starts_with("127.")) << address;
}

TEST(NetworkUtils, TypedAddresses) {
  struct Case {
    const char* text;
    Endpoint endpoint;  // empty host: refused with `error`
    const char* error;
  };
  for (const Case& c : {
           // No port means 8888, and blanks around the text are trimmed. Numbers and dots that
           // form no full address, such as "192.168.1", are refused rather than taken as a host
           // name. A port must lie between 1 and 65535.
           Case{"192.168.1.20", {"192.168.1.20", 8888}, ""},
           Case{" 192.168.1.20:9000 ", {"192.168.1.20", 9000}, ""},
           Case{"tanks.example:1", {"tanks.example", 1}, ""},
           Case{"my-phone", {"my-phone", 8888}, ""},
           Case{"192.168.1.300", {}, "Messages.InvalidAddress"},
           Case{"192.168.1", {}, "Messages.InvalidAddress"},
           Case{"", {}, "Messages.InvalidAddress"},
           Case{":9000", {}, "Messages.InvalidAddress"},
           Case{"-phone", {}, "Messages.InvalidAddress"},
           Case{"a..b", {}, "Messages.InvalidAddress"},
           Case{"bad host", {}, "Messages.InvalidAddress"},
           Case{"192.168.1.20:", {}, "Messages.InvalidPort"},
           Case{"192.168.1.20:0", {}, "Messages.InvalidPort"},
           Case{"192.168.1.20:65536", {}, "Messages.InvalidPort"},
           Case{"192.168.1.20:88x", {}, "Messages.InvalidPort"},
       }) {
    net::Result<Endpoint> result = NetworkUtils::ParseEndpoint(c.text);
    if (c.endpoint.host.empty()) {
      ASSERT_FALSE(result) << c.text;
      EXPECT_EQ(result.Error(), c.error) << c.text;
    } else {
      ASSERT_TRUE(result) << c.text << " " << result.Error();
      EXPECT_EQ(*result, c.endpoint) << c.text;
    }
  }
}

}  // namespace
}  // namespace foundation
